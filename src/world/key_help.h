// The key help page of the map (F1).
#pragma once

namespace tanglefin {

struct Game;

// Draws the page: the keys of moving around in a world, in white from row 2 down.
void DrawKeyHelpPage(const Game& game);
// The whole page: draws it, waits for a key and clears the view cache. MapStep's F1 does the
// same through the seam (mapdraw::KeyHelpPage, a key, mapdraw::ClearViewCache, mapdraw::RedrawMap).
void ShowKeyHelp(Game& game);

}  // namespace tanglefin
