// The sound effects as the speaker hears them: tones, their lengths, and silence when off.
#include "extras/sound.h"

#include <gtest/gtest.h>

#include <set>

#include "test_game.h"

namespace tanglefin {
namespace {

// Runs the sound effects on the headless platform and reads back what reached the speaker. Log
// entries carry a frequency and a time in microseconds, with 0 Hz for silence, and the platform's
// clock tells how long an effect took. Pitches with a random part are checked against a range,
// fixed ones exactly.
const std::vector<SpeakerEvent>& Log(TestGame& t) { return t.platform.GetSpeaker().Log(); }

TEST(Sound, ErrorIs128TonesOf640To703ThreeMsEach) {
  TestGame t;
  SoundError(t.game);
  const auto& log = Log(t);
  ASSERT_EQ(log.size(), 129u);
  for (size_t i = 0; i < 128; ++i) {
    EXPECT_GE(log[i].hz, 640);
    EXPECT_LE(log[i].hz, 703);
    // Tone i must start exactly i x 3 ms after the first, so the stop comes at 384 ms.
    EXPECT_EQ(log[i].timeUs, log[0].timeUs + static_cast<int64_t>(i) * 3000);
  }
  EXPECT_EQ(log[128].hz, 0);
  EXPECT_EQ(log[128].timeUs - log[0].timeUs, 128 * 3000);
  EXPECT_EQ(t.platform.NowUs(), 128 * 3000);
}

TEST(Sound, OffMeansSilentAndNoTime) {
  TestGame t;
  t.game.config.SoundOn = 0;
  SoundError(t.game);
  SoundSplash(t.game, 192);
  SoundFanfare(t.game);
  SoundTumble(t.game, 255);
  SoundMotorStall(t.game);
  EXPECT_TRUE(Log(t).empty());
  EXPECT_EQ(t.platform.NowUs(), 0);
}

TEST(Sound, MotorStallStillDrawsItsRandomNumbersWhenOff) {
  TestGame t;
  t.game.config.SoundOn = 0;
  t.game.rng.seed = 77;
  SoundMotorStall(t.game);
  RandomGenerator r;
  r.seed = 77;
  // Repeats the stall's own draws: a count of 3 to 7, then one Random(150) for each. Equal seeds
  // show that switching the sound off does not shift the random numbers drawn afterwards.
  const uint32_t k = 3 + r.Random(5);
  for (uint32_t i = 0; i < k; ++i) r.Random(150);
  EXPECT_EQ(t.game.rng.seed, r.seed);
}

TEST(Sound, TumbleWithNoStepsOnlyStops) {
  TestGame t;
  SoundTumble(t.game, 0);
  ASSERT_EQ(Log(t).size(), 1u);
  EXPECT_EQ(Log(t)[0].hz, 0);
}

TEST(Sound, TumbleFallsInPitch) {
  TestGame t;
  SoundTumble(t.game, 100);
  const auto& log = Log(t);
  ASSERT_EQ(log.size(), 101u);
  // The pitch falls 297 Hz over 99 steps, 3 Hz a step (340 - 99 x 3 = 43), with a random 0 to 15
  // Hz on top.
  EXPECT_GE(log[0].hz, 340);
  EXPECT_LE(log[0].hz, 355);
  EXPECT_GE(log[99].hz, 43);
  EXPECT_LE(log[99].hz, 58);
  EXPECT_EQ(t.platform.NowUs(), 100 * 15000);
}

TEST(Sound, SplashSizes) {
  {
    TestGame t;
    SoundSplash(t.game, 255);  // every spread is 0: only 40 Hz
    std::set<int> tones;
    for (const auto& e : Log(t))
      if (e.hz != 0) tones.insert(e.hz);
    EXPECT_EQ(tones, std::set<int>{40});
    EXPECT_EQ(Log(t).size(), 20u * (16 * 255 + 1));
  }
  {
    TestGame t;
    SoundSplash(t.game, 0);  // no samples at all
    for (const auto& e : Log(t)) EXPECT_EQ(e.hz, 0);
  }
  {
    TestGame t;
    SoundSplash(t.game, 192);  // the exit screen's splash lasts about a second
    EXPECT_GT(t.platform.NowUs(), 800000);
    EXPECT_LT(t.platform.NowUs(), 1200000);
  }
}

TEST(Sound, FanfareAndMotorTones) {
  TestGame t;
  SoundFanfare(t.game);
  const auto& log = Log(t);
  ASSERT_EQ(log.size(), 60u);
  EXPECT_EQ(log[0].hz, 47);
  EXPECT_EQ(log[1].hz, 900);
  EXPECT_EQ(log[2].hz, 0);
  EXPECT_EQ(log[3].timeUs - log[1].timeUs, 94000);
  // The pitch is 300 x n - 50.
  EXPECT_EQ(MotorHz(1), 250);
  EXPECT_EQ(MotorHz(2), 550);
  EXPECT_EQ(MotorHz(3), 850);
  TestGame m;
  SoundMotorTick(m.game, 550);
  ASSERT_EQ(Log(m).size(), 3u);
  EXPECT_EQ(Log(m)[1].hz, 1100);
  EXPECT_EQ(m.platform.NowUs(), 30000);
}

TEST(Sound, RevUpAndDown) {
  TestGame t;
  SoundRevUp(t.game, 3);
  SoundRevDown(t.game, 2);
  std::vector<int> tones;
  for (const auto& e : Log(t)) tones.push_back(e.hz);
  // Step n sounds 50 + n Hz and then twice that. Up counts 1 to 3, down counts 2 to 1, and both
  // end with a stop.
  EXPECT_EQ(tones, (std::vector<int>{51, 102, 52, 104, 53, 106, 0, 52, 104, 51, 102, 0}));
}

}  // namespace
}  // namespace tanglefin
