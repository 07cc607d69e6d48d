// The configuration file's seven bytes and the configuration menu driven by keys.
#include "shell/config.h"

#include <gtest/gtest.h>

#include "test_game.h"

namespace tanglefin {
namespace {

// Checks how seven settings pass between brack23.cfg and the game's Config, and how the
// configuration menu changes them. Each test builds its own TestGame with a private directory,
// screen and key script. The load and save tests put bytes on one side and compare the other. The
// menu tests must queue their keys before calling ShowConfigMenu, which throws ScriptEnded once it
// wants a key and none is left.
TEST(Config, DefaultsWhenMissing) {
  TestGame t;
  LoadConfig(t.game);
  EXPECT_EQ(ConfigBytes(t.game.config), (std::vector<uint8_t>{0, 1, 1, 1, 0, 1, 20}));
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST(Config, FileCases) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint8_t> settings;
  };
  // The first byte counts only if it is a known colour mode, and the next three only if they are 0
  // or 1; otherwise the default stays. The last three are taken unchecked, even 255. Bytes past
  // the end of the file read as 26, so {7, 0, 1} leaves the fourth setting at its default 1 and
  // puts 26 in the last three.
  const Case cases[] = {
      {"exact", {7, 0, 0, 1, 3, 10, 0}, {7, 0, 0, 1, 3, 10, 0}},
      {"mode16Ignored", {16, 0, 1, 0, 6, 5, 32}, {0, 0, 1, 0, 6, 5, 32}},
      {"sound2Ignored", {15, 2, 2, 2, 1, 60, 1}, {15, 1, 1, 1, 1, 60, 1}},
      {"empty", {}, {0, 1, 1, 1, 26, 26, 26}},
      {"short", {7, 0, 1}, {7, 0, 1, 1, 26, 26, 26}},
      {"long", {0, 0, 0, 0, 1, 2, 3, 99, 99}, {0, 0, 0, 0, 1, 2, 3}},
      {"highBytes", {255, 255, 255, 255, 255, 255, 255}, {0, 1, 1, 1, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.dir.Write("brack23.cfg", c.file);
    LoadConfig(t.game);
    EXPECT_EQ(ConfigBytes(t.game.config), c.settings) << c.name;
    EXPECT_FALSE(t.game.SharedInput.BoundToFile());
  }
}

TEST(Config, UpperCaseFileNameIsFound) {
  TestGame t;
  t.dir.Write("BRACK23.CFG", {7, 0, 0, 0, 1, 2, 3});
  LoadConfig(t.game);
  EXPECT_EQ(t.game.config.TextColourMode, 7);
}

TEST(Config, SaveWritesSevenBytes) {
  TestGame t;
  // The braces fill Config in member order, so this also ties the order of its members to the
  // order of the bytes in the file.
  t.game.config = Config{15, 0, 1, 0, 6, 45, 0};
  SaveConfig(t.game);
  EXPECT_EQ(t.dir.Read("brack23.cfg"), (std::vector<uint8_t>{15, 0, 1, 0, 6, 45, 0}));
}

TEST(Config, UnwritableFileChangesNothing) {
  TestGame t;
  std::filesystem::create_directory(t.dir.File("brack23.cfg"));  // a folder in the file's way
  t.game.config.SoundOn = 0;
  // The save has to fail quietly: an exception here would end the test.
  SaveConfig(t.game);
  EXPECT_TRUE(std::filesystem::is_directory(t.dir.File("brack23.cfg")));
  EXPECT_EQ(t.game.config.SoundOn, 0);
}

class ConfigMenu : public ::testing::Test {
 protected:
  // For scripts that should leave the menu by themselves. Running out of keys is recorded as a
  // failure, but the test goes on to its own checks.
  void Run() {
    try {
      ShowConfigMenu(t.game);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the menu wanted more keys";
    }
  }
  TestGame t;
};

TEST(ConfigMenuScreen, ShowsTheSettings) {
  // The script ends while the menu waits on its first key, so the screen is the menu's.
  TestGame u;
  u.game.config.SaverFishCount = 0;
  // A digit only moves the highlight. Without Enter the menu keeps waiting, so its screen is still
  // up when the script ends.
  u.platform.PushKey('9');
  EXPECT_THROW(ShowConfigMenu(u.game), ScriptEnded);
  EXPECT_EQ(u.Row(1), "                   Configuration Options:");
  EXPECT_EQ(u.Row(4), "Text will be: 16 Colors");
  EXPECT_EQ(u.Row(5), "Sound: On");
  EXPECT_EQ(u.Row(6), "Show Rod After Cast: Yes");
  EXPECT_EQ(u.Row(7), "Fish Alarm: On");
  EXPECT_EQ(u.Row(8), "Screensaver Background Color: Black");
  EXPECT_EQ(u.Row(9), "Screensaver Number Of Fish: Number At Holes");
  EXPECT_EQ(u.Row(10), "Screensaver Length: 1");
  EXPECT_EQ(u.Row(13), "* you can also change this elsewhere in the program");
  EXPECT_EQ(u.Row(14), "1. Screensaver Background Color");
  EXPECT_EQ(u.Row(16), "3. Toggle Sound *");
  EXPECT_EQ(u.Row(19), "6. N/A");
  EXPECT_EQ(u.Row(22), "9. Settings OK, back to previous menu");
}

TEST_F(ConfigMenu, ChangesSavedToTheFile) {
  // Background Dark Cyan, text Black & White, sound off, rod off, alarm off, then OK and save.
  t.platform.PushText("1");
  t.platform.PushKey(13);
  t.platform.PushKey('3');
  t.platform.PushKey(13);
  t.platform.PushKey('2');
  t.platform.PushKey(13);
  // Extended code 80 is the Down arrow: one step from 16 Colors to Black & White, stored as mode
  // 7.
  t.platform.PushExtended(80);
  t.platform.PushKey(13);
  for (char k : {'3', '4', '5'}) {
    t.platform.PushKey(static_cast<uint8_t>(k));
    t.platform.PushKey(13);
  }
  t.platform.PushKey('9');
  t.platform.PushKey(13);
  t.platform.PushKey('y');
  Run();
  // The last two bytes are the screensaver's minutes and fish count, still at their defaults 1 and
  // 20.
  EXPECT_EQ(t.dir.Read("brack23.cfg"), (std::vector<uint8_t>{7, 0, 0, 0, 3, 1, 20}));
  EXPECT_EQ(t.Row(1), "Save changes as default? (Y/N):");
}

TEST_F(ConfigMenu, NumberOfFishAndLength) {
  struct Case {
    const char* entry;
    const char* typed;
    uint8_t fish, minutes;
  };
  // Above 32 fish is stored as 0, the number at each hole, while an empty entry keeps the 20.
  // Minutes run from 1 to 60, so 0 and 61 leave the 1 alone.
  for (Case c : {Case{"7", "40", 0, 1}, Case{"7", "12", 12, 1}, Case{"7", "", 20, 1},
                 Case{"8", "0", 20, 1}, Case{"8", "61", 20, 1}, Case{"8", "60", 20, 60}}) {
    TestGame g;
    g.platform.PushText(c.entry);
    g.platform.PushKey(13);
    g.platform.PushText(c.typed);
    g.platform.PushKey(13);
    // No '9' is needed first: after a number the next key already answers the save question.
    g.platform.PushKey('n');
    ShowConfigMenu(g.game);
    EXPECT_EQ(g.game.config.SaverFishCount, c.fish) << c.entry << " " << c.typed;
    EXPECT_EQ(g.game.config.SaverMinutes, c.minutes) << c.entry << " " << c.typed;
    EXPECT_FALSE(std::filesystem::exists(g.dir.File("brack23.cfg")));
  }
}

TEST_F(ConfigMenu, NumberPromptTexts) {
  t.platform.PushKey('7');
  t.platform.PushKey(13);
  try {
    ShowConfigMenu(t.game);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(t.Row(22),
            "Enter number of fish ( 1-32 , >32 = number at each hole, <Enter> to cancel");
  EXPECT_EQ(t.Row(23), "Number of Fish:");
}

TEST_F(ConfigMenu, EscapeInSubmenuKeepsSetting) {
  // Brown is not the default 0, so a zero selection from Escape stored as a colour would be
  // noticed.
  t.game.config.SaverBackground = 6;
  t.platform.PushKey(13);  // entry 1
  t.platform.PushKey(27);  // keep Brown
  t.platform.PushKey(27);  // leave the menu
  t.platform.PushKey('n');
  Run();
  EXPECT_EQ(t.game.config.SaverBackground, 6);
}

}  // namespace
}  // namespace tanglefin
