// The hole's close-up as a visit shows it: tiles in graphics, simple characters on the text screen.
#include "fishing/hole_scene.h"

#include <algorithm>
#include <string>

#include "seam/seam.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr uint8_t kAnglerInBoat = 98;
constexpr uint8_t kAnglerOnFoot = 100;

// The 2 x 2 characters of a cell code on the text screen: one character, its attribute.
TextCell TextFormOf(uint8_t code) {
  if (code == kAnglerInBoat || code == kAnglerOnFoot) return {'@', 0x1F};
  if (code == kCursorTile) return {0xDB, 0x0E};
  if (code == 2) return {0x06, 0x02};                       // tree
  if (code == 94) return {0xB2, 0x07};                      // rock
  if (code >= 25 && code <= 89) return {0xF7, 0x19};        // water
  return {0xB0, 0x02};                                      // land
}

void PutTextForm(Game& game, GridCell cell, uint8_t code) {
  const TextCell form = TextFormOf(code);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx)
      game.screen().SetCell(CellTextColumn(cell.x) + dx, CellTextRow(cell.y) + dy, form);
}

void PutTile(Game& game, GridCell cell, uint8_t code) {
  if (!game.screen().IsGraphics()) {
    PutTextForm(game, cell, code);
    return;
  }
  if (code < 1 || code > 128) return;
  const Image& image = game.views.map.TileImage[code];
  game.screen().PutImage(CellPixelX(cell.x), CellPixelY(cell.y), image, PutMode::kCopy);
}

}  // namespace

void DrawHoleView(Game& game, int player, GridCell at) {
  auto& d = game.display;
  Screen& screen = game.screen();
  const bool pages = d.TwoPages && screen.IsGraphics();
  if (pages) {
    screen.SetVisualPage(d.ShowPage);
    screen.SetActivePage(d.DrawPage);
  }
  const Hole& hole = game.world.Holes[std::max<int>(1, game.play.CurrentHole)];
  const bool night = game.Session.NightFishing != 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      if (night && (std::abs(i - at.x) > 1 || std::abs(j - at.y) > 1)) continue;
      uint8_t code = hole.Grid[i][j];
      if (i == at.x && j == at.y) code = game.Players[player].InBoat ? kAnglerInBoat : kAnglerOnFoot;
      PutTile(game, {i, j}, code);
    }
  if (pages) {
    screen.SetVisualPage(d.DrawPage);
    d.DrawPage = static_cast<uint8_t>(1 - d.DrawPage);
    d.ShowPage = static_cast<uint8_t>(1 - d.ShowPage);
    screen.SetActivePage(d.DrawPage);
  }
}

void DrawAimCursor(Game& game, GridCell target) {
  Screen& screen = game.screen();
  const bool pages = game.display.TwoPages && screen.IsGraphics();
  const int active = screen.ActivePage();
  if (pages) screen.SetActivePage(game.display.ShowPage);
  PutTile(game, target, kCursorTile);
  if (pages) screen.SetActivePage(active);
}

void WalkWithinHole(Game& game, Seam& seam, int player, GridCell& at) {
  // A plain walk inside the grid: the terrain of the cells does not stop or hurt the walker here.
  seam.Text(1, 23, "Press <Enter> when ready", 7, 0);
  for (;;) {
    const Key key = seam.ReadKey();
    if (!key.extended && (key.code == 13 || key.code == 27)) return;
    GridCell next = at;
    if (!MoveAimTarget(next, key.code)) {
      seam.Text(1, 22, "You can't move there!", 7, 0);
      seam.Error();
      continue;
    }
    if (next == at) continue;
    at = next;
    if (game.Session.NightFishing) ClearGameScreen(game);
    DrawHoleView(game, player, at);
  }
}

void HoleIncident(Game& game, Seam& seam, int player) {
  (void)game;
  (void)player;
  seam.WaitKey();
}

uint8_t HoleArrivalKey(const Game& game) {
  (void)game;
  return 0;
}

}  // namespace tanglefin
