// The hints: a line of the keys that act where the game waits without saying which, shown outside
// the game's picture (the platform's hint line), from one table keyed by the screen.
#pragma once

#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;

// The screens that wait for keys they do not name. A new one is added here and to the table in
// hints.cpp, which does not compile without it.
enum class HintScreen : uint8_t {
  kNone,           // a screen that says its keys itself: no hint
  kAnyKey,         // a wait for any key in the middle of a screen ("Your cast went 42 feet!")
  kAimCast,        // aiming a cast with the blinking X
  kFishingView,    // the fishing view, the line out and no fish on
  kFight,          // the fishing view with a fish on
  kMap,            // walking or boating on the map
  kReportPage,     // a page of the session report
  kInventoryList,  // the list of what the player has of a category of goods
  kScreensaver,    // the swimming fish
  kCount
};

struct HintEntry {
  HintScreen screen;
  const char* name;  // for tests and messages
  const char* text;  // code page 437, at most 80 characters
};

// The hint of a screen, and the whole table (in the order of HintScreen).
const HintEntry& HintOf(HintScreen screen);
const HintEntry* HintTable();
// Whether the screen's wait is one for any key (inside it, a wait for any key keeps its hint).
bool AnyKeyHint(HintScreen screen);

// Shows the hint of a screen while it lives, and the one before it again when it goes.
class HintScope {
 public:
  HintScope(Game& game, HintScreen screen);
  ~HintScope();
  HintScope(const HintScope&) = delete;
  HintScope& operator=(const HintScope&) = delete;

 private:
  Game& game_;
  HintScreen before_;
};

// Shows the hint of another screen within the present scope (the fishing view as a fish is
// hooked), until the scope ends.
void ShowHint(Game& game, HintScreen screen);

// Whether hints are wanted by the player's environment: TANGLEFIN_HINTS=0 (or off, no) turns
// them off.
bool HintsWantedByEnvironment(const char* value);

}  // namespace tanglefin
