// A visit to a fishing hole.
#pragma once

namespace tanglefin {

struct Game;

void VisitHole(Game& game, int player);

}  // namespace tanglefin
