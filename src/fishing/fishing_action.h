// The fishing action: casts at a target cell, runs the fishing steps and offers to cast again.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// Runs the fishing action for `player` (1..4) standing in cell (cellX, cellY), casting at cell
// (targetX, targetY) (cells 1..10). Needs `game.fishingAction.Line` made by the caller (one is
// made when it is missing) and a rig with rod, reel, bait or lure and at least 10 feet of line.
// Returns when the player leaves; the rig, the clock, the counters, the inventory and the hole's
// stock are changed in place.
void FishingAction(Game& game, int player, int cellX, int cellY, int targetX, int targetY);

}  // namespace tanglefin
