// Start-up, the title, the main menu loop and the exit screen, driven through keys.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "shell/console.h"
#include "shell/messages.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// Runs the whole program; the exit code, or -1 when the script ran out first.
int RunMain(TestGame& t) {
  try {
    Main(t.game);
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const ScriptEnded&) {
    return -1;
  }
}

TEST(Startup, TitleScreen) {
  TestGame t;
  EXPECT_EQ(RunMain(t), -1);  // waits on the title
  EXPECT_EQ(t.Text(29, 4, 22), "TANGLEFIN Version 2.31");
  EXPECT_EQ(t.Text(13, 6, 56), "An exciting, multi-species fishing game for 1-4 players!");
  EXPECT_EQ(t.Text(28, 13, 25), "Press any key to begin...");
  EXPECT_NE(t.Row(23).find(t.game.MakerLines[0].substr(0, 20)), std::string::npos);
  EXPECT_EQ(t.Attr(29, 4), 0x1B);  // light cyan on blue
}

TEST(Startup, TitleInBlackAndWhite) {
  TestGame t;
  t.dir.Write("brack23.cfg", {7, 1, 1, 1, 0, 1, 20});
  RunMain(t);
  EXPECT_EQ(t.Attr(29, 4), 0x07);
}

TEST(Startup, AfterTheKeyOneMomentAndMainMenu) {
  TestGame t;
  t.platform.PushKey(' ');
  EXPECT_EQ(RunMain(t), -1);  // waits in the main menu
  EXPECT_EQ(t.Text(23, 3, 25), t.game.MakerLines[0]);
  EXPECT_EQ(t.Text(23, 4, 11), "presents...");
  EXPECT_EQ(t.Text(23, 6, 20), "TANGLEFIN Version II");
  EXPECT_EQ(t.Attr(23, 6) & 15, 15);
  const char* rows[] = {"1. Go Fishin'",         "2. Instructions",  "3. Configuration Menu",
                        "4. Create New Character", "5. \"Screensaver\"", "6. View Records",
                        "8. Exit"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.Text(23, 11 + i, std::string(rows[i]).size()), rows[i]);
  EXPECT_EQ(t.Attr(23, 11), 0x30);  // row 1 highlighted: black on cyan
  EXPECT_EQ(t.Attr(23, 12), 0x0B);
}

TEST(Startup, ExitByEightAndByEscape) {
  for (uint8_t key : {uint8_t{'8'}, uint8_t{27}}) {
    TestGame t;
    t.platform.PushKey(' ');
    t.platform.PushKey(key);
    if (key == '8') t.platform.PushKey(13);
    t.platform.PushWait(5000);  // the key at the exit screen comes after its splash
    t.platform.PushKey('x');
    EXPECT_EQ(RunMain(t), 0);
    EXPECT_EQ(t.Text(23, 1, 35), "Hope you enjoyed running TANGLEFIN!");
    EXPECT_EQ(t.Text(23, 25, 36), "Press any key to exit the program...");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Text(29, 22 + i, 25), t.game.MakerLines[static_cast<size_t>(i)]);
    EXPECT_EQ(t.platform.KeysLeft(), 0u);
    EXPECT_EQ(t.game.screen().CursorRow(), 25);
  }
}

TEST(Startup, ExitScreenFlushesTypedAheadKeys) {
  TestGame t;
  t.platform.PushKey(' ');
  t.platform.PushKey(27);
  t.platform.PushWait(10);  // typed during the splash: dropped
  t.platform.PushKey('a');
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(23, 25, 36), "Press any key to exit the program...");
}

TEST(Startup, MainMenuRemembersTheRow) {
  TestGame t;
  t.platform.PushKey(' ');
  t.platform.PushKey('3');
  t.platform.PushKey(13);   // configuration menu
  t.platform.PushKey('9');
  t.platform.PushKey(13);
  t.platform.PushKey('n');  // back in the main menu
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(23, 13, 21), "3. Configuration Menu");
  EXPECT_EQ(t.Attr(23, 13), 0x30);
  EXPECT_EQ(t.Attr(23, 11), 0x0B);
}

TEST(Startup, UnbuiltEntriesReturnToTheMenu) {
  for (char entry : {'1', '4', '5', '6'}) {
    TestGame t;
    t.platform.PushKey(' ');
    t.platform.PushKey(static_cast<uint8_t>(entry));
    t.platform.PushKey(13);
    EXPECT_EQ(RunMain(t), -1);
    EXPECT_EQ(t.Text(23, 11, 13), "1. Go Fishin'");
    EXPECT_EQ(t.game.MainMenuRow, entry - '0');
  }
}

TEST(Startup, RandomSeededFromTheClockWithDiscardedDraws) {
  struct Case {
    DosTime time;
    int draws;
  };
  for (Case c : {Case{{0, 0, 0, 0}, 0}, Case{{12, 30, 15, 50}, 107}, Case{{23, 59, 59, 99}, 240}}) {
    TestGame t;
    t.platform.SetStartTime(c.time);
    SeedRandom(t.game);
    RandomGenerator expected;
    expected.seed = static_cast<uint32_t>(c.time.hours << 24 | c.time.minutes << 16 |
                                          c.time.seconds << 8 | c.time.hundredths);
    for (int i = 0; i < c.draws; ++i) expected.Random(47);
    EXPECT_EQ(t.game.rng.seed, expected.seed) << c.draws;
  }
}

TEST(Startup, StartGraphicsModes) {
  struct Case {
    uint8_t adapter, mode;
    ScreenMode screen;
    uint8_t displayMode, twoPages;
  };
  for (Case c : {Case{9, 1, ScreenMode::kVga350, 3, 1}, Case{9, 2, ScreenMode::kVga480, 9, 0},
                 Case{0, 1, ScreenMode::kText40, 0, 0}, Case{0, 2, ScreenMode::kText80, 0, 0}}) {
    TestGame t(c.adapter);
    StartGraphics(t.game, c.mode);
    EXPECT_EQ(t.game.screen().Mode(), c.screen);
    EXPECT_EQ(t.game.display.DisplayMode, c.displayMode);
    EXPECT_EQ(t.game.display.TwoPages, c.twoPages);
    if (c.adapter == 9) {
      EXPECT_EQ(t.game.display.DrawPage, 0);
      EXPECT_EQ(t.game.display.ShowPage, 1);
    }
    CloseGraphics(t.game);
    EXPECT_EQ(t.game.display.DisplayMode, 0);
    EXPECT_EQ(t.game.screen().Mode(), ScreenMode::kText80);
  }
}

TEST(Startup, GraphicsErrorEndsThroughTheExitScreen) {
  TestGame t;
  t.platform.SetGraphicsResult(-2);
  t.platform.PushKey(' ');
  t.platform.PushWait(5000);
  t.platform.PushKey(' ');
  int code = -1;
  try {
    StartGraphics(t.game, 2);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(t.game.FailureFlag, static_cast<uint16_t>(-2));
  EXPECT_EQ(t.Text(23, 1, 35), "Hope you enjoyed running TANGLEFIN!");
}

TEST(Startup, GraphicsErrorMessageWaitsForAKey) {
  TestGame t;
  t.platform.SetGraphicsResult(-3);
  EXPECT_THROW(StartGraphics(t.game, 1), ScriptEnded);
  EXPECT_EQ(t.Row(1), "Graphics error");
}

TEST(Startup, WithoutAdapterEverythingIsText) {
  TestGame t(0);
  t.platform.PushKey(' ');
  t.platform.PushKey(27);
  t.platform.PushWait(5000);
  t.platform.PushKey(' ');
  EXPECT_EQ(RunMain(t), 0);
  EXPECT_EQ(t.game.display.DisplayAdapter, 0);
  EXPECT_EQ(t.Text(23, 1, 35), "Hope you enjoyed running TANGLEFIN!");
}

TEST(Startup, MakerLinesAreStoredScrambled) {
  for (int i = 0; i < 3; ++i) {
    const std::string line = MakerLine(i);
    EXPECT_EQ(line.size(), 25u);
    EXPECT_NE(line.find_first_not_of(' '), std::string::npos);
  }
}

TEST(ExitPicture, HalfBlocksFromPixelRows) {
  // A 4x4 picture: pixel rows 1 and 2 make text row 1; row 3 with the missing row 4 makes
  // text row 2. Row 0 is not shown. Colour 13 is the key colour.
  //   row1: 2 2 C 9   row2: 2 4 C D   row3: 7 7 E E
  const uint8_t pixels[] = {0x00, 0x00, 0x22, 0xC9, 0x24, 0xCD, 0x77, 0xEE};
  TestGame t;
  TextPicture pic{pixels, 4, 4, 13};
  DrawTextPicture(t.game, pic, 10, 5);
  const Screen& s = t.game.screen();
  EXPECT_EQ(s.Cell(10, 6), (TextCell{219, 2}));            // same colour: full block
  EXPECT_EQ(s.Cell(11, 6), (TextCell{220, 0x24}));          // upper 2 < 9: lower half, fg 4 on 2
  EXPECT_EQ(s.Cell(12, 6), (TextCell{219, 12}));
  EXPECT_EQ(s.Cell(13, 6), (TextCell{223, 0x19}));          // bright upper 9 over the key (blue)
  EXPECT_EQ(s.Cell(10, 7), (TextCell{220, 0x71}));          // row 4 missing: lower is blue
  EXPECT_EQ(s.Cell(12, 7), (TextCell{223, 0x1E}));          // bright upper: upper half block
}

}  // namespace
}  // namespace tanglefin
