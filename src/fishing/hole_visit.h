// A visit to a fishing hole: the start, the stocking, the hole menu, the aim of a cast, the
// speedup menu, and the leaving.
#pragma once

#include <cstdint>

#include "fishing/hole_rules.h"

namespace tanglefin {

struct Game;

// The visit of player 1..4 to the hole `game.play.CurrentHole`; returns when the player leaves
// (the menu's "6. Exit Hole", Esc, an incident, or the time is up).
void VisitHole(Game& game, int player);
// The hole menu loop, from the player's cell; the remembered last bait is kept for the rig menu.
void HoleMenu(Game& game, int player, GridCell& cell, uint8_t& lastBait);
// The target of a cast chosen on the grid from the player's cell; Enter runs the fishing action,
// Esc goes back.
void AimCast(Game& game, int player, int cellX, int cellY);
// "Select speedup factor:": Esc keeps the factor.
void ChooseSpeedup(Game& game);
// The depth of every cell written over the close-up, in feet (the S-O-A-LCR's view).
void ShowCellDepths(Game& game);

}  // namespace tanglefin
