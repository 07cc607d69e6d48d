// The hole's close-up as a visit shows it: the grid with the angler, the aiming cursor, the walk
// within the hole and a step into the water.
#pragma once

#include <cstdint>

#include "fishing/hole_rules.h"

namespace tanglefin {

struct Game;
class Seam;

// The tile of the aiming cursor.
constexpr uint8_t kCursorTile = 70;

// The pixel of a grid cell's top-left corner on the graphics screen.
inline int CellPixelX(int column) { return 48 + 32 * (column - 1); }
inline int CellPixelY(int row) { return 8 + 28 * (row - 1); }
// The text cell of a grid cell's top-left character on the 40-column screen (each tile is 2 x 2
// characters there, the grid lying over the graphics screen at 16 x 14 pixels a character).
inline int CellTextColumn(int column) { return 4 + 2 * (column - 1); }
inline int CellTextRow(int row) { return 2 + 2 * (row - 1); }

// Draws the current hole's 10 x 10 close-up with the angler at `at` (the cells that changed);
// with two pages it draws on the hidden page and then shows it. At night only the 3 x 3 cells
// around the angler.
void DrawHoleView(Game& game, int player, GridCell at);
// The cursor (tile 70) on cell `target` of the page that is showing; the next drawing of that
// page paints the cell's own tile over it.
void DrawAimCursor(Game& game, GridCell target);
// The angler walks within the hole until Enter or Esc; `at` is where the walk ended (row 247
// when the angler was wiped out).
void WalkWithinHole(Game& game, Seam& seam, int player, GridCell& at);
// The incident of a step into the water at the hole.
void HoleIncident(Game& game, Seam& seam, int player);
// The direction key of the map step that reached the hole.
uint8_t HoleArrivalKey(const Game& game);

}  // namespace tanglefin
