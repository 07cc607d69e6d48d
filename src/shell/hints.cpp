// The hints' table and the scopes that show them on the platform's hint line.
#include "shell/hints.h"

#include <array>
#include <cstring>

#include "shell/game.h"

namespace tanglefin {

namespace {

// \xFA is the code page's middle dot.
constexpr std::array<HintEntry, static_cast<size_t>(HintScreen::kCount)> kHints = {{
    {HintScreen::kNone, "none", ""},
    {HintScreen::kAnyKey, "any key", "Any key goes on"},
    {HintScreen::kAimCast, "aiming", "Arrows aim \xFA Enter casts \xFA Esc cancels"},
    {HintScreen::kFishingView, "fishing",
     "Space sets the hook \xFA Enter reels \xFA Arrows set the drag \xFA Esc leaves \xFA F1 help"},
    {HintScreen::kFight, "fight",
     "Space pumps the rod \xFA Enter reels \xFA Arrows set the drag \xFA F1 help"},
    {HintScreen::kMap, "map",
     "Arrows move \xFA an X is a hole: step on it \xFA F1 keys \xFA F10 ends the session"},
    {HintScreen::kReportPage, "report page", "Any key: next page"},
    {HintScreen::kInventoryList, "inventory list", "Any key: back to the categories"},
    {HintScreen::kScreensaver, "screensaver", "Any key ends the screensaver"},
}};

constexpr bool TableInOrder() {
  for (size_t i = 0; i < kHints.size(); ++i)
    if (static_cast<size_t>(kHints[i].screen) != i) return false;
  return true;
}
static_assert(TableInOrder(), "every screen has its hint, in the order of HintScreen");

void Show(Game& game, HintScreen screen) {
  game.console.hintScreen = screen;
  game.platform.SetHint(HintOf(screen).text);
}

}  // namespace

const HintEntry& HintOf(HintScreen screen) {
  const auto i = static_cast<size_t>(screen);
  return kHints[i < kHints.size() ? i : 0];
}

const HintEntry* HintTable() { return kHints.data(); }

bool AnyKeyHint(HintScreen screen) {
  return screen == HintScreen::kAnyKey || screen == HintScreen::kReportPage ||
         screen == HintScreen::kInventoryList || screen == HintScreen::kScreensaver;
}

HintScope::HintScope(Game& game, HintScreen screen)
    : game_(game), before_(game.console.hintScreen) {
  Show(game_, screen);
}

HintScope::~HintScope() { Show(game_, before_); }

void ShowHint(Game& game, HintScreen screen) {
  if (game.console.hintScreen != screen) Show(game, screen);
}

bool HintsWantedByEnvironment(const char* value) {
  if (value == nullptr) return true;
  for (const char* off : {"0", "off", "no", "false"})
    if (std::strcmp(value, off) == 0) return false;
  return true;
}

}  // namespace tanglefin
