// The landed-fish panel: the landed fish's picture (the catch rules write its four lines).
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// The landed fish's picture at x 10 and pixel row `row` of the fishing view (on the text screen at
// the text row over that pixel row); `erase` takes it away again.
void DrawLandedFish(const Game& game, int slot, int row, bool erase);
}  // namespace tanglefin
