// The headless backend: scripts, the virtual clock, dumps and the end of a script.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/recording.h"
#include "test_game.h"

namespace tanglefin {
namespace {

TEST(Headless, ScriptCommands) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  std::string error;
  ASSERT_TRUE(
      p.LoadScript("# a comment\nkey Enter\ntext Bob\nkeys 1 Esc F1 Alt+S PgDn 65\n"
                   "adapter 0\ntime 23:59:59.50\n",
                   error))
      << error;
  const std::vector<uint8_t> expected = {13, 'B', 'o', 'b', '1', 27, 0, 59, 0, 31, 0, 81, 65};
  for (uint8_t k : expected) EXPECT_EQ(p.ReadKey(), k);
  EXPECT_EQ(p.DetectAdapter(), 0);
  EXPECT_THROW(p.ReadKey(), ScriptEnded);
  const DosTime t = p.TimeOfDay();
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.hundredths, 50);
}

TEST(Headless, BadScriptsNameTheLine) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  std::string error;
  EXPECT_FALSE(p.LoadScript("key Enter\nkey Banana\n", error));
  EXPECT_EQ(error, "script line 2: unknown key \"Banana\"");
  EXPECT_FALSE(p.LoadScript("wait soon\n", error));
  EXPECT_FALSE(p.LoadScript("time 25:00:00\n", error));
  EXPECT_FALSE(p.LoadScript("jump\n", error));
}

TEST(Headless, ValuesOutOfRangeAndLongLinesAreRefused) {
  struct Case {
    std::string script, error;
  };
  const std::string longLine = "text " + std::string(5000, 'x') + "\n";
  const Case cases[] = {
      {"key Enter\nwait 2147483648\nkey a\n",
       "script line 2: wait needs milliseconds from 0 to 2147483647"},
      {"wait 99999999999999999999999\n",
       "script line 1: wait needs milliseconds from 0 to 2147483647"},
      {"wait -1\n", "script line 1: wait needs milliseconds from 0 to 2147483647"},
      {"wait 1e3\n", "script line 1: wait needs milliseconds from 0 to 2147483647"},
      {"wait 2147483647\nwait 1\n",
       "script line 2: the waits before a key add up to more than 2147483647 ms"},
      {"key 256\n", "script line 1: unknown key \"256\""},
      {"key 4294967361\n", "script line 1: unknown key \"4294967361\""},  // 2^32 + 65
      {"key 65x\n", "script line 1: unknown key \"65x\""},
      {"# fine\n" + longLine, "script line 2: longer than 4096 characters"},
      // A line of ten million characters on purpose: the reader stops at its bound.
      {std::string(3, '\n') + "# " +
           std::string(10000000, 'c'),  // NOLINT(bugprone-string-constructor)
       "script line 4: longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    TempDir d;
    HeadlessPlatform p(d.Path().string());
    std::string error;
    EXPECT_FALSE(p.LoadScript(c.script, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  // The largest values are taken as they stand.
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  std::string error;
  ASSERT_TRUE(
      p.LoadScript("wait 2147483647\nkey 255\ntext " + std::string(4091, 'y') + "\r\n", error))
      << error;
  EXPECT_TRUE(p.WaitKeyUntil(2147483647000LL));
  EXPECT_EQ(p.NowUs(), 2147483647000LL);
  EXPECT_EQ(p.ReadKey(), 255);
  EXPECT_EQ(p.KeysLeft(), 4091u);
}

TEST(Headless, AScriptHoldsABoundedNumberOfKeys) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  std::string line = "text " + std::string(4000, 'k') + "\n", script;
  for (size_t i = 0; i <= HeadlessPlatform::kMaxScriptKeys / 4000; ++i) script += line;
  std::string error;
  EXPECT_FALSE(p.LoadScript(script, error));
  EXPECT_EQ(error, "script line 251: more than 1000000 keys and dumps in the script");
}

TEST(Headless, VirtualClockJumpsToKeysAndDeadlines) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  p.PushWait(1500);
  p.PushKey('a');
  EXPECT_FALSE(p.KeyPressed());
  EXPECT_FALSE(p.WaitKeyUntil(1000000));
  EXPECT_EQ(p.NowUs(), 1000000);
  EXPECT_TRUE(p.WaitKeyUntil(5000000));
  EXPECT_EQ(p.NowUs(), 1500000);
  EXPECT_EQ(p.ReadKey(), 'a');
  p.Delay(250);
  EXPECT_EQ(p.NowUs(), 1750000);
  // The clock wraps at midnight.
  p.SetStartTime({23, 59, 59, 0});
  EXPECT_EQ(p.TimeOfDay().hours, 0);
}

TEST(Headless, DumpsTextAndPng) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  p.GetScreen().GotoXY(1, 1);
  p.GetScreen().WriteText("\xC9\xCD Hi", 0x1F);
  p.PushAction(HeadlessPlatform::Step::Kind::kDumpText, d.File("screen.txt"));
  p.PushAction(HeadlessPlatform::Step::Kind::kDumpPng, d.File("screen.png"));
  EXPECT_THROW(p.ReadKey(), ScriptEnded);
  const auto text = d.Read("screen.txt");
  const std::string s(text.begin(), text.end());
  EXPECT_EQ(s.substr(0, 9), "\xE2\x95\x94\xE2\x95\x90 Hi");
  EXPECT_NE(s.find("1F1F1F1F1F07"), std::string::npos);
  const auto png = d.Read("screen.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
}

TEST(Headless, DumpTextReadsWhatAPlayerSees) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  Screen& s = p.GetScreen();
  // A text erased by writing it again in its background colour is a blank in that colour.
  s.ClearText(0x07);
  s.GotoXY(1, 22);
  s.WriteText("You set the hook! He's on!", 0x0E);
  s.GotoXY(1, 22);
  s.WriteText("You set the hook!", 0x00);
  s.GotoXY(1, 23);
  s.WriteText("Motor On", 0x44);
  std::string text = p.DumpText();
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[21].substr(0, 27), "                  He's on! ");
  EXPECT_EQ(lines[22], std::string(80, ' '));
  EXPECT_EQ(lines[25 + 21].substr(0, 4), "0000");
  EXPECT_EQ(lines[25 + 21].substr(36, 4), "0E0E");
  EXPECT_EQ(lines[25 + 22].substr(0, 4), "4444");

  // On the graphics screen: the 40 x 25 grid of the texts written on the page shown.
  s.SetMode(ScreenMode::kVga350);
  s.SetBackgroundColour(1);
  s.OutTextXY(0, Screen::GridY(1, 350), "Time Left: 950", 15);
  s.OutTextXY(16 * 20, Screen::GridY(24, 350), "BITE", 12);
  s.OutTextXY(16 * 20, Screen::GridY(24, 350), "BITE", 0);
  s.SetActivePage(1);
  s.OutTextXY(0, Screen::GridY(2, 350), "the other page", 15);
  text = p.DumpText();
  lines.clear();
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "Time Left: 950" + std::string(26, ' '));
  EXPECT_EQ(lines[1], std::string(40, ' '));
  EXPECT_EQ(lines[23], std::string(40, ' '));
  EXPECT_EQ(lines[25].substr(0, 6), "1F1F1F");
  EXPECT_EQ(lines[25].substr(28, 4), "0000");
  s.SetVisualPage(1);
  EXPECT_EQ(p.DumpText().substr(41, 14), "the other page");
}

}  // namespace
}  // namespace tanglefin

namespace tanglefin {
namespace {

TEST(HeadlessRecording, ARecordingOfAnotherVersionIsRefusedAtItsVersionLine) {
  struct Case {
    const char* script;
    bool loads;
  };
  const Case cases[] = {
      {"recording 1 TANGLEFIN 2.31\nlook 1 0\nkey a\n", true},
      {"# made later\nrecording 2 TANGLEFIN 2.40\nlook 1 0\nkey a\n", false},
      {"recording\n", false},
      {"recording 1\nlook 0 5\nkey a\n", false},  // looks count from 1
      {"recording 1\ncheck 12345\nkey a\n", false},
  };
  for (const Case& c : cases) {
    HeadlessPlatform p(".");
    std::string error;
    EXPECT_EQ(p.LoadScript(c.script, error), c.loads) << c.script << error;
    if (!c.loads) {
      EXPECT_EQ(error.rfind("script line ", 0), 0u) << error;
    }
  }
  HeadlessPlatform p(".");
  std::string error;
  EXPECT_FALSE(p.LoadScript("recording 2 TANGLEFIN 2.40\n", error));
  EXPECT_NE(error.find("this build replays version 1 only"), std::string::npos) << error;
}

TEST(HeadlessRecording, KeysComeAtTheLookAndTimeTheGameSawThem) {
  HeadlessPlatform p(".");
  std::string error;
  ASSERT_TRUE(p.LoadScript("recording 1\nlook 3 2500000\nkey a\nlook 1 0\nkey Up\n", error));
  EXPECT_FALSE(p.KeyPressed());           // look 1
  EXPECT_FALSE(p.WaitKeyUntil(1000000));  // look 2: the deadline passes without it
  EXPECT_EQ(p.NowUs(), 1000000);
  EXPECT_TRUE(p.WaitKeyUntil(5000000));  // look 3: the key, when it came
  EXPECT_EQ(p.NowUs(), 2500000);
  EXPECT_EQ(p.ReadKey(), 'a');
  EXPECT_EQ(p.ReadKey(), 0);
  EXPECT_EQ(p.ReadKey(), 72);
}

TEST(HeadlessRecording, AReplayThatGoesItsOwnWaySaysSo) {
  // The screen when the game reads the key is not the recorded one.
  HeadlessPlatform p(".");
  std::string error;
  const uint32_t wrong = ScreenDigest(p.GetScreen()) ^ 1;
  char check[32];
  std::snprintf(check, sizeof check, "check %08x\n", wrong);
  ASSERT_TRUE(p.LoadScript(
      std::string("recording 1 TANGLEFIN 2.31\n") + check + "look 1 0\nkey a\n", error));
  EXPECT_THROW(p.ReadKey(), HeadlessPlatform::Diverged);
  // The game waits for a key with no deadline before the look that saw it.
  HeadlessPlatform q(".");
  ASSERT_TRUE(q.LoadScript("recording 1\nlook 5 0\nkey a\n", error));
  EXPECT_THROW(q.ReadKey(), HeadlessPlatform::Diverged);
}

TEST(HeadlessRecording, ARecordingOfAScriptedRunReplaysItsKeys) {
  TempDir d;
  const struct { std::string path; } dir{d.File("run.rec")};
  HeadlessPlatform p(".");
  std::string error;
  ASSERT_TRUE(
      p.LoadScript("time 12:30:00.50\nadapter 0\nkey Space\nwait 1500\nkey Alt+S\n", error));
  Recorder r;
  ASSERT_TRUE(r.Open(dir.path, p.DetectAdapter(), p.StartTime(), error)) << error;
  p.SetRecorder(&r);
  EXPECT_EQ(p.ReadKey(), ' ');
  EXPECT_FALSE(p.WaitKeyUntil(1000000));
  EXPECT_TRUE(p.WaitKeyUntil(3000000));
  EXPECT_EQ(p.ReadKey(), 0);
  EXPECT_EQ(p.ReadKey(), 31);
  r.Close();
  std::ifstream in(dir.path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string expected =
      "recording 1 TANGLEFIN 2.31\n"
      "# A recording of TANGLEFIN: build/tanglefin --replay=FILE plays it "
      "back.\n"
      "adapter 0\ntime 12:30:00.50\n"
      "check ";
  EXPECT_EQ(text.str().substr(0, expected.size()), expected);
  EXPECT_NE(text.str().find("look 1 0\nkey Space\nlook 2 1500000\nkey Alt+S\n"), std::string::npos)
      << text.str();
  HeadlessPlatform replay(".");
  ASSERT_TRUE(replay.LoadScriptFile(dir.path, error)) << error;
  EXPECT_EQ(replay.StartTime().hundredths, 50);
  EXPECT_EQ(replay.DetectAdapter(), 0);
  EXPECT_EQ(replay.ReadKey(), ' ');
  EXPECT_FALSE(replay.WaitKeyUntil(1000000));
  EXPECT_TRUE(replay.WaitKeyUntil(3000000));
  EXPECT_EQ(replay.NowUs(), 1500000);
}

}  // namespace
}  // namespace tanglefin
