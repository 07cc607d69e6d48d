// The recording seam: what a rule shows, sounds, waits and asks becomes a transcript in order.
#include <gtest/gtest.h>

#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

// A rule written the usual way: message, sound, wait, question.
bool AskToFish(Seam& seam) {
  seam.Message(73, 22, 14, "Do you want to fish here now (Y/N):");
  seam.Error();
  seam.Wait(500);
  return seam.AskYesNo();
}

TEST(RecordingSeam, KeepsTheOrderOfWhatARuleDoes) {
  RecordingSeam seam;
  seam.answers = {true};
  EXPECT_TRUE(AskToFish(seam));
  EXPECT_EQ(seam.Transcript(),
            "msg 73 row 22 colour 14 \"Do you want to fish here now (Y/N):\"\n"
            "sound SoundError\n"
            "wait 500\n"
            "ask Y\n");
  EXPECT_EQ(seam.waitedMs, 500);
}

TEST(RecordingSeam, AnUsedUpScriptAnswersNoAndEscapeAndSaysSoOnce) {
  RecordingSeam seam;
  EXPECT_FALSE(seam.AskYesNo());
  EXPECT_EQ(seam.ReadKey(), PlainKey(27));
  EXPECT_EQ(seam.ReadSmallNumber(), 0);
  EXPECT_EQ(seam.Transcript(), "(script ended)\nask N\nkey 27\nnumber 0\n");
}

TEST(RecordingSeam, RecordsKeysSoundArgumentsAndDrawings) {
  RecordingSeam seam;
  seam.keys = {ExtendedKey(72), PlainKey(' ')};
  EXPECT_TRUE(seam.KeyWaiting());
  EXPECT_EQ(seam.ReadKey(), ExtendedKey(72));
  EXPECT_EQ(seam.ReadKey(), PlainKey(' '));
  EXPECT_FALSE(seam.KeyWaiting());
  seam.Play(SoundId::kSplash, 192);
  seam.Draw(mapdraw::MapAt{3, 4});
  seam.Draw(fishdraw::Fish{7, 2});
  seam.Draw(mapdraw::KeyHelpPage{});
  EXPECT_EQ(seam.Transcript(),
            "key 0 72\nkey 32\nsound SoundSplash 192 0 0\ndraw MapAt x 3 y 4\n"
            "draw Fish slot 7 frame 2\ndraw KeyHelpPage\n");
  EXPECT_TRUE(seam.Has("sound SoundSplash"));
  EXPECT_FALSE(seam.Has("sound SoundError"));
}

TEST(AutoSeam, TakesAnswersAndKeysFromItsPolicy) {
  AutoSeam seam;
  int messages = 0;
  seam.answer = [] { return true; };
  seam.key = [] { return PlainKey(' '); };
  seam.onMessage = [&](uint8_t n) { messages += n == 2; };
  seam.Message(2, 22, 14);
  seam.Message(2, 22, 0);  // erasing is not news to a policy
  EXPECT_TRUE(seam.AskYesNo());
  EXPECT_EQ(seam.ReadKey(), PlainKey(' '));
  EXPECT_EQ(messages, 1);
}

}  // namespace
}  // namespace tanglefin
