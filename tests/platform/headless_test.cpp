// The headless backend: scripts, the virtual clock, dumps and the end of a script.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include "test_game.h"

namespace tanglefin {
namespace {

TEST(Headless, ScriptCommands) {
  TempDir d;
  HeadlessPlatform p(d.Path().string());
  std::string error;
  ASSERT_TRUE(p.LoadScript("# a comment\nkey Enter\ntext Bob\nkeys 1 Esc F1 Alt+S PgDn 65\n"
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

}  // namespace
}  // namespace tanglefin
