// A visit to a fishing hole: the start, the stocking, the hole menu, the aim of a cast, the
// speedup menu, and the leaving.
#pragma once

#include <cstdint>

#include "fishing/fishing_action.h"
#include "fishing/hole_rules.h"

namespace tanglefin {

struct Game;

// What Enter on the aimed target runs, with the player, the player's cell and the target: the
// fishing action in the game; a test passes its own to see what the cast was asked to do.
using CastAction = void (*)(Game& game, int player, int cellX, int cellY, int targetX, int targetY);

// The visit of player 1..4 to the hole `game.play.CurrentHole`; returns when the player leaves
// (the menu's "6. Exit Hole", Esc, an incident, or the time is up).
void VisitHole(Game& game, int player, CastAction cast = FishingAction);
// The hole menu loop, from the player's cell; the remembered last bait is kept for the rig menu.
void HoleMenu(Game& game, int player, GridCell& cell, uint8_t& lastBait,
              CastAction cast = FishingAction);
// The target of a cast chosen on the grid from the player's cell; Enter runs the fishing action,
// Esc goes back.
void AimCast(Game& game, int player, int cellX, int cellY, CastAction cast = FishingAction);
// "Select speedup factor:": Esc keeps the factor.
void ChooseSpeedup(Game& game);
// The depth of every cell written over the close-up, in feet (the S-O-A-LCR's view).
void ShowCellDepths(Game& game);

}  // namespace tanglefin
