// The key help page of the map.
#include "world/key_help.h"

#include "shell/console.h"
#include "shell/game.h"
#include "world/map_view.h"

namespace tanglefin {

void DrawKeyHelpPage(const Game& game) {
  ClearGameScreen(game);
  // The arrows are the code page's own characters: up, down, left, right.
  const char* lines[] = {"Keys: Moving Around In A World",
                         "------------------------------",
                         "Arrows \x18\x19\x1b\x1a: Move in that direction",
                         "E/e: Enter or Exit boat",
                         "m: turn Motor on/off",
                         "S/s: toggle Sound",
                         "<Space>: Get Global Coordinates",
                         "F10 or D: End Session",
                         "",
                         "Move on an X square to fish",
                         "",
                         "Press any key..."};
  int row = 2;
  for (const char* line : lines) {
    if (*line != 0) WriteTextAt(game, 1, row, line, 15, 0);
    ++row;
  }
}

void ShowKeyHelp(Game& game) {
  DrawKeyHelpPage(game);
  WaitKey(game);
  ClearViewCache(game);
}

}  // namespace tanglefin
