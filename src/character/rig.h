// The rig display above the hole menu and the rig menu, where a player changes the rig.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// Writes the rig display of a player (1..4), rows 3 to 10 at column 1 in colour 7.
void ShowRig(Game& game, int player);
// The rig menu of a player, with the bait the hole menu remembers for the bait and lure list; runs
// until "7. Back To Previous Menu" or Esc.
void ModifyRig(Game& game, int player, uint8_t lastBait);

}  // namespace tanglefin
