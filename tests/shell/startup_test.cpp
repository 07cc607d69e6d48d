// Start-up, the title, the main menu loop and the exit screen, driven through keys.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "fixtures/catalogue_files.h"
#include "shell/console.h"
#include "shell/messages.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// The catalogue in the game directory, and the keys that pass the title and the screensaver.
void StartToMenu(TestGame& t) {
  InstallCatalogue(t.dir, FixtureCatalogue());
  t.platform.PushKey(' ');
  t.platform.PushKey(' ');
}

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
  EXPECT_NE(t.Row(23).find(t.game.shell.MakerLines[0].substr(0, 20)), std::string::npos);
  EXPECT_EQ(t.Attr(29, 4), 0x1B);  // light cyan on blue
}

TEST(Startup, TitleInBlackAndWhite) {
  TestGame t;
  t.dir.Write("brack23.cfg", {7, 1, 1, 1, 0, 1, 20});
  RunMain(t);
  EXPECT_EQ(t.Attr(29, 4), 0x07);
}

TEST(Startup, AfterTheKeyOneMomentThenTheScreensaver) {
  TestGame t;
  InstallCatalogue(t.dir, FixtureCatalogue());
  t.platform.PushKey(' ');
  EXPECT_EQ(RunMain(t), -1);  // the screensaver waits for a key
  EXPECT_EQ(t.game.screen().Mode(), ScreenMode::kVga480);
  EXPECT_EQ(t.game.display.DisplayMode, 9);
}

TEST(Startup, OneMomentBeforeTheCatalogueLoads) {
  TestGame t;
  t.platform.PushKey(' ');
  EXPECT_EQ(RunMain(t), 0);  // no catalogue files: the missing-file stop
  EXPECT_EQ(t.Row(1), "FILE01.TQ3 not found{; put in same directory as .EXE file}");
}

TEST(Startup, MainMenuScreen) {
  TestGame t;
  StartToMenu(t);
  EXPECT_EQ(RunMain(t), -1);  // waits in the main menu
  EXPECT_EQ(t.Text(23, 3, 25), t.game.shell.MakerLines[0]);
  EXPECT_EQ(t.Text(23, 4, 11), "presents...");
  EXPECT_EQ(t.Text(23, 6, 20), "TANGLEFIN Version II");
  EXPECT_EQ(t.Attr(23, 6) & 15, 15);
  const char* rows[] = {"1. Go Fishin'",
                        "2. Instructions",
                        "3. Configuration Menu",
                        "4. Create New Character",
                        "5. \"Screensaver\"",
                        "6. View Records",
                        "8. Exit"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.Text(23, 11 + i, std::string(rows[i]).size()), rows[i]);
  EXPECT_EQ(t.Attr(23, 11), 0x30);  // row 1 highlighted: black on cyan
  EXPECT_EQ(t.Attr(23, 12), 0x0B);
}

TEST(Startup, MainMenuClearsBeforeItSetsItsColours) {
  // The menu screen is cleared in the colours the last screen left (here light cyan on blue);
  // only then does the menu take light cyan on black for its own texts.
  struct Case {
    uint8_t mode, blank, text;
  };
  for (Case c : {Case{0, 0x1B, 0x0B}, Case{7, 0x07, 0x07}}) {
    TestGame t;
    t.game.config.TextColourMode = c.mode;
    InitialiseTables(t.game);
    ResetColours(t.game);
    EXPECT_THROW(MainMenu(t.game), ScriptEnded);
    EXPECT_EQ(t.Attr(1, 1), c.blank) << int(c.mode);
    EXPECT_EQ(t.Attr(70, 20), c.blank) << int(c.mode);
    EXPECT_EQ(t.Attr(23, 4), c.text) << int(c.mode);   // "presents..."
    EXPECT_EQ(t.Attr(23, 12), c.text) << int(c.mode);  // "2. Instructions"
  }
}

TEST(Startup, ExitByEightAndByEscape) {
  for (uint8_t key : {uint8_t{'8'}, uint8_t{27}}) {
    TestGame t;
    StartToMenu(t);
    t.platform.PushKey(key);
    if (key == '8') t.platform.PushKey(13);
    t.platform.PushWait(5000);  // the key at the exit screen comes after its splash
    t.platform.PushKey('x');
    EXPECT_EQ(RunMain(t), 0);
    EXPECT_EQ(t.Text(23, 1, 35), "Hope you enjoyed running TANGLEFIN!");
    EXPECT_EQ(t.Text(23, 25, 36), "Press any key to exit the program...");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(t.Text(29, 22 + i, 25), t.game.shell.MakerLines[static_cast<size_t>(i)]);
    EXPECT_EQ(t.platform.KeysLeft(), 0u);
    EXPECT_EQ(t.game.screen().CursorRow(), 25);
  }
}

TEST(Startup, ExitScreenFlushesTypedAheadKeys) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey(27);
  t.platform.PushWait(10);  // typed during the splash: dropped
  t.platform.PushKey('a');
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(23, 25, 36), "Press any key to exit the program...");
}

TEST(Startup, MainMenuRemembersTheRow) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey('3');
  t.platform.PushKey(13);  // configuration menu
  t.platform.PushKey('9');
  t.platform.PushKey(13);
  t.platform.PushKey('n');  // back in the main menu
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(23, 13, 21), "3. Configuration Menu");
  EXPECT_EQ(t.Attr(23, 13), 0x30);
  EXPECT_EQ(t.Attr(23, 11), 0x0B);
}

TEST(Startup, PlayMenuAndBackWithTheRowRemembered) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey(13);  // "1. Go Fishin'"
  t.platform.PushKey(27);  // back from the play menu
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(23, 11, 13), "1. Go Fishin'");
  EXPECT_EQ(t.Attr(23, 11), 0x30);
}

TEST(Startup, PlayMenuScreen) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey(13);
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.Text(20, 3, 26), "1. Play in \"Relaxing\" Mode");
  EXPECT_EQ(t.Text(20, 4, 26), "2. Play in Tournament Mode");
  EXPECT_EQ(t.Text(20, 5, 24), "3. Cancel / Back To Main");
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
  StartToMenu(t);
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

}  // namespace
}  // namespace tanglefin

namespace tanglefin {
namespace {

TEST(Startup, ScreensaverFromTheMainMenuAndBack) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey('5');
  t.platform.PushKey(13);
  t.platform.PushKey('x');  // ends the screensaver
  EXPECT_EQ(RunMain(t), -1);
  EXPECT_EQ(t.game.screen().Mode(), ScreenMode::kText80);
  EXPECT_EQ(t.game.display.DisplayMode, 0);
  EXPECT_EQ(t.Text(23, 15, 16), "5. \"Screensaver\"");
  EXPECT_EQ(t.Attr(23, 15), 0x30);
}

TEST(Startup, ExitScreenShowsAFishInHalfBlocks) {
  TestGame t;
  StartToMenu(t);
  t.platform.PushKey(27);
  EXPECT_EQ(RunMain(t), -1);
  // The fixture's pictures are 40 x 4: left column 21, top row 6, one text row of half blocks.
  int blocks = 0;
  for (int col = 21; col < 61; ++col) {
    const uint8_t ch = t.game.screen().Cell(col, 7).ch;
    blocks += ch == 219 || ch == 220 || ch == 223;
  }
  EXPECT_EQ(blocks, 40);
}

TEST(Startup, ExitScreenWithoutAdapterShowsNoFish) {
  TestGame t(0);
  StartToMenu(t);
  t.platform.PushKey(27);
  EXPECT_EQ(RunMain(t), -1);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(t.game.screen().Cell(col, 7).ch, ' ');
}

}  // namespace
}  // namespace tanglefin
