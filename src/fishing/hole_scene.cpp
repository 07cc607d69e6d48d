// The hole's close-up as a visit shows it, through the map's close-up view and its rules.
#include "fishing/hole_scene.h"

#include "seam/seam.h"
#include "shell/console.h"
#include "shell/game.h"
#include "world/close_up.h"
#include "world/incidents.h"
#include "world/map_view.h"

namespace tanglefin {

void DrawHoleView(Game& game, int player, GridCell at) { DrawCloseUp(game, 0, at.x, at.y, player); }

void DrawAimCursor(Game& game, GridCell target) {
  Screen& screen = game.screen();
  auto& cache = game.views.map.ViewCache;
  if (screen.IsGraphics()) {
    // On the page that is showing; its mark is cleared so that page's next drawing paints the
    // cell's own tile over the cursor.
    const bool pages = game.display.TwoPages != 0;
    const int active = screen.ActivePage();
    if (pages) screen.SetActivePage(game.display.ShowPage);
    screen.PutImage(CellPixelX(target.x), CellPixelY(target.y),
                    game.views.map.TileImage[kCursorTile], PutMode::kCopy);
    if (pages) screen.SetActivePage(active);
    cache[target.x][target.y][pages ? (game.display.ShowPage & 1) + 1 : 1] = 0;
    return;
  }
  TileText form = game.views.map.TileTexts[kCursorTile];
  if (!form.present) {
    form.ch = {0xDB, 0xDB, 0xDB, 0xDB};
    form.attr = {0x0E, 0x0E, 0x0E, 0x0E};
  }
  for (int k = 0; k < 4; ++k)
    screen.SetCell(CellTextColumn(target.x) + k % 2, CellTextRow(target.y) + k / 2,
                   TextCell{form.ch[static_cast<size_t>(k)], form.attr[static_cast<size_t>(k)]});
  cache[target.x][target.y][1] = 0;
}

void WalkWithinHole(Game& game, Seam& seam, int player, GridCell& at) {
  CloseUpMoves(game, seam, 0, player, at.x, at.y);
}

void HoleIncident(Game& game, Seam& seam, int player) {
  MapRules rules = MapRulesFor(game, player, seam);
  Incident(rules);
}

uint8_t HoleArrivalKey(const Game& game) { return game.play.Map.LastMoveKey; }

}  // namespace tanglefin
