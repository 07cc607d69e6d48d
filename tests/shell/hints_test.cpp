// The hints: one table for every screen, the scopes that show them, and the ways to turn them off.
#include "shell/hints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// The headless platform, keeping the hint shown at every key the game read.
struct HintPlatform : HeadlessPlatform {
  using HeadlessPlatform::HeadlessPlatform;
  uint8_t ReadKey() override {
    hints.push_back(Hint());
    return HeadlessPlatform::ReadKey();
  }
  std::vector<std::string> hints;
};

struct HintGame {
  TempDir dir;
  HintPlatform platform{dir.Path().string()};
  Game game{platform};
};

TEST(Hints, EveryScreenHasItsOwnLineThatFitsUnderTheScreen) {
  std::set<std::string> names, texts;
  for (int i = 0; i < static_cast<int>(HintScreen::kCount); ++i) {
    const auto screen = static_cast<HintScreen>(i);
    const HintEntry& hint = HintOf(screen);
    EXPECT_EQ(hint.screen, screen) << i;
    EXPECT_EQ(&HintTable()[i], &hint) << i;
    EXPECT_TRUE(names.insert(hint.name).second) << hint.name;
    const std::string text = hint.text;
    EXPECT_LE(text.size(), 80u) << hint.name;
    if (screen == HintScreen::kNone) {
      EXPECT_EQ(text, "");
    } else {
      EXPECT_FALSE(text.empty()) << hint.name;
      EXPECT_TRUE(texts.insert(text).second) << hint.name << " says what another says";
    }
  }
}

TEST(Hints, AScopeShowsItsHintAndGivesBackTheOneBefore) {
  HintGame t;
  EXPECT_EQ(t.platform.Hint(), "");
  {
    HintScope map(t.game, HintScreen::kMap);
    EXPECT_EQ(t.platform.Hint(), HintOf(HintScreen::kMap).text);
    {
      HintScope fishing(t.game, HintScreen::kFishingView);
      ShowHint(t.game, HintScreen::kFight);
      EXPECT_EQ(t.platform.Hint(), HintOf(HintScreen::kFight).text);
      {
        HintScope menus(t.game, HintScreen::kNone);
        EXPECT_EQ(t.platform.Hint(), "");
      }
      EXPECT_EQ(t.platform.Hint(), HintOf(HintScreen::kFight).text);
    }
    EXPECT_EQ(t.platform.Hint(), HintOf(HintScreen::kMap).text);
  }
  EXPECT_EQ(t.platform.Hint(), "");
}

TEST(Hints, AWaitForAnyKeySaysSoUnlessItsScreenDoes) {
  HintGame t;
  t.platform.PushKey('a');
  t.platform.PushKey('b');
  t.platform.PushKey('c');
  {
    HintScope map(t.game, HintScreen::kMap);
    WaitKey(t.game);  // a message on the map waits for any key
    HintScope page(t.game, HintScreen::kReportPage);
    WaitKey(t.game);  // a page of the report
  }
  WaitKey(t.game);  // a wait on a screen with no hint of its own
  EXPECT_EQ(t.platform.hints, (std::vector<std::string>{HintOf(HintScreen::kAnyKey).text,
                                                        HintOf(HintScreen::kReportPage).text,
                                                        HintOf(HintScreen::kAnyKey).text}));
  EXPECT_EQ(t.platform.Hint(), "");
}

TEST(Hints, TurnedOffNoneIsShown) {
  HintGame t;
  t.platform.SetHintsOn(false);
  t.platform.PushKey('a');
  HintScope aim(t.game, HintScreen::kAimCast);
  WaitKey(t.game);
  EXPECT_EQ(t.platform.hints, std::vector<std::string>{""});
  t.platform.SetHintsOn(true);
  ShowHint(t.game, HintScreen::kMap);
  EXPECT_EQ(t.platform.Hint(), HintOf(HintScreen::kMap).text);
  // Turning them off takes away the one shown.
  t.platform.SetHintsOn(false);
  EXPECT_EQ(t.platform.Hint(), "");
}

TEST(Hints, TheEnvironmentTurnsThemOff) {
  const struct {
    const char* value;
    bool wanted;
  } cases[] = {{nullptr, true}, {"1", true},    {"on", true},  {"", true},
               {"0", false},    {"off", false}, {"no", false}, {"false", false}};
  for (const auto& c : cases)
    EXPECT_EQ(HintsWantedByEnvironment(c.value), c.wanted) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace tanglefin
