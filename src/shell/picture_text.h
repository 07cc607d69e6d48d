// A catalogue picture drawn in half blocks on the text screen.
#pragma once

namespace tanglefin {

struct Game;

// Picture `code` of the catalogue in half blocks with its top-left cell at (left + 1, top + 1):
// text row i shows pixel rows `firstRow` + 2i - 2 and the one below; `maxColumns` pixels of each
// row at most. Its shading draws from the looks generator.
void RenderPictureText(const Game& game, int code, int left, int top, int firstRow, int maxColumns);

}  // namespace tanglefin
