// The map view and the close-up, drawn incrementally on the graphics pages or in text, the other
// anglers, the icons, and the drawings the map rules ask for.
#include "world/map_view.h"

#include "shell/console.h"
#include "shell/game.h"
#include "world/key_help.h"
#include "world/terrain.h"

namespace tanglefin {

namespace {

constexpr uint8_t kBoatMarker = 98;
constexpr uint8_t kWalkerMarker = 100;

// Where a pixel position of the graphics screen lies on the 40-column text screen: 16 x 14
// pixels a cell, so a tile is 2 x 2 cells (the map's 8-pixel top margin rounds to one row).
int TextCol(int px) { return px / 16 + 1; }
int TextRow(int py) { return (py + 7) / 14 + 1; }

// Puts tile c at pixel (px, py) of the drawing page, or its text form on the text screen.
void PutTile(const Game& game, uint8_t c, int px, int py) {
  Screen& screen = game.screen();
  if (screen.IsGraphics()) {
    if (c >= 1 && c <= 128) screen.PutImage(px, py, game.views.map.TileImage[c], PutMode::kCopy);
    return;
  }
  const int col = TextCol(px), row = TextRow(py);
  TileText form;
  if (c >= 1 && c <= 135) form = game.views.map.TileTexts[c];
  if (!form.present) {
    form.ch = {'?', '?', '?', '?'};
    form.attr = {0x07, 0x07, 0x07, 0x07};
  }
  for (int k = 0; k < 4; ++k)
    screen.SetCell(col + k % 2, row + k / 2,
                   TextCell{form.ch[static_cast<size_t>(k)], form.attr[static_cast<size_t>(k)]});
}

// The angler markers are drawn on the ground of the cell they stand on: the cell's own tile, then
// every pixel of the marker that is not its grass (colours 2 and 10). In text the marker's
// characters keep their colour over the ground's background; a blank of the marker shows the
// ground's own character. Markers on water (the boats) are drawn whole.
bool IsGrass(uint8_t colour) { return colour == 2 || colour == 10; }

void PutMarker(const Game& game, uint8_t marker, uint8_t ground, int px, int py) {
  if (marker == 97 || marker == 98 || ground < 1 || ground > 128) {
    PutTile(game, marker, px, py);
    return;
  }
  PutTile(game, ground, px, py);
  Screen& screen = game.screen();
  if (screen.IsGraphics()) {
    const Image& image = game.views.map.TileImage[marker];
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t colour = image.pixels[static_cast<size_t>(y * image.width + x)];
        if (!IsGrass(colour)) screen.PutPixel(px + x, py + y, colour);
      }
    return;
  }
  const TileText& form = game.views.map.TileTexts[marker];
  if (!form.present) return;
  const int col = TextCol(px), row = TextRow(py);
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<size_t>(k);
    if (form.ch[i] == ' ' || form.ch[i] == 0) continue;
    const TextCell under = screen.Cell(col + k % 2, row + k / 2);
    screen.SetCell(
        col + k % 2, row + k / 2,
        TextCell{form.ch[i], static_cast<uint8_t>((under.attr & 0xF0) | (form.attr[i] & 0x0F))});
  }
}

// What the view cache remembers of a marker's cell: the marker and the ground under it.
uint16_t MarkerKey(uint8_t marker, uint8_t ground) {
  return static_cast<uint16_t>(marker << 8 | ground);
}

// Draws a window cell unless the page already shows it: tile c, or the player's marker (when not
// 0) standing on it. `shown` is the view cache's entry for the cell on this page.
void DrawCell(const Game& game, uint16_t& shown, uint8_t c, uint8_t marker, int px, int py) {
  const uint16_t key = marker != 0 ? MarkerKey(marker, c) : c;
  if (shown == key) return;
  if (marker != 0)
    PutMarker(game, marker, c, px, py);
  else
    PutTile(game, c, px, py);
  shown = key;
}

bool TwoPagesUp(const Game& game) {
  return game.display.TwoPages != 0 && game.screen().IsGraphics();
}

// The cache's page: the drawing page with two pages, else the one screen there is.
int PageIndex(const Game& game) { return TwoPagesUp(game) ? (game.display.DrawPage & 1) + 1 : 1; }

void BeginFrame(const Game& game) {
  if (!TwoPagesUp(game)) return;
  game.screen().SetVisualPage(game.display.ShowPage);
  game.screen().SetActivePage(game.display.DrawPage);
}

// Shows the page just drawn and swaps the pages' roles.
void EndFrame(const Game& game) {
  if (!TwoPagesUp(game)) return;
  auto& d = game.display;
  game.screen().SetVisualPage(d.DrawPage);
  d.DrawPage = static_cast<uint8_t>(1 - d.DrawPage);
  d.ShowPage = static_cast<uint8_t>(1 - d.ShowPage);
}

}  // namespace

FloodRise::FloodRise(const Game& game) : game_(game) {
  Screen& screen = game.screen();
  if (screen.IsGraphics()) {
    if (game.display.TwoPages) {
      screen.SetVisualPage(game.display.DrawPage);
      screen.SetActivePage(game.display.DrawPage);
    }
    next_ = screen.Height() - 1;
  } else {
    TextBackground(game, 1);
    next_ = Screen::kRows;
  }
}

int FloodRise::FrameMs() const { return game_.screen().IsGraphics() ? 10 : 40; }

bool FloodRise::Next() {
  Screen& screen = game_.screen();
  if (screen.IsGraphics()) {
    if (next_ < 0) return false;
    screen.Line(0, next_, screen.Width() - 1, next_, 1);
  } else {
    if (next_ < 1) return false;
    for (int col = 1; col <= screen.Columns(); ++col)
      screen.SetCell(col, next_, TextCell{' ', game_.console.TextAttr});
  }
  --next_;
  return true;
}

int MapPhase(uint8_t c, int seconds) { return c <= 47 ? (seconds / 2) % 4 : seconds % 4; }

int CloseUpPhase(uint8_t c, int hundredths) {
  return c <= 47 ? (hundredths / 25) % 4 : static_cast<int>(hundredths / 12.5) % 4;
}

void DecodeTileTexts(const std::vector<uint8_t>& bytes, Table<TileText, 1, 135>& texts) {
  for (auto& t : texts) t = TileText{};
  const size_t records = std::min<size_t>(bytes.size() / kTileTextRecord, 135);
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* rec = &bytes[i * kTileTextRecord];
    if (rec[0] < 1 || rec[0] > 135) continue;
    TileText& t = texts[rec[0]];
    for (size_t k = 0; k < 4; ++k) {
      t.ch[k] = rec[1 + k];
      t.attr[k] = rec[5 + k];
    }
    t.present = true;
  }
}

void LoadTileTexts(const Game& game) {
  std::vector<uint8_t> bytes;
  if (auto in = game.files().Open(kTileTextFile, 135 * kTileTextRecord)) {
    bytes.reserve(in->Size());
    while (!in->AtEnd()) bytes.push_back(in->Next());
  }
  DecodeTileTexts(bytes, game.views.map.TileTexts);
}

void ClearViewCache(const Game& game) {
  for (auto& column : game.views.map.ViewCache)
    for (auto& cell : column) cell.Fill(0);
}

void DrawMapView(const Game& game, int x, int y, int player) {
  auto& cache = game.views.map.ViewCache;
  const bool night = game.Session.NightFishing != 0;
  const int i0 = night ? 7 : 1, i1 = night ? 9 : 16;
  const int j0 = night ? 4 : 1, j1 = night ? 6 : 10;
  const bool inBoat = game.Players[player].InBoat != 0;
  BeginFrame(game);
  const int page = PageIndex(game);
  // The clock is read once a frame; a frame takes far less than the phases' second.
  const int seconds = game.platform.TimeOfDay().seconds;
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      uint8_t c = CellAt(game.world, x + i - 8, y + j - 5);
      if (IsCurrent(c)) c = AnimatedTile(c, MapPhase(c, seconds));
      const uint8_t marker = i == 8 && j == 5 ? (inBoat ? kBoatMarker : kWalkerMarker) : 0;
      DrawCell(game, cache[i][j][page], c, marker, (i - 1) * kTileWidth, (j - 1) * kTileHeight + 8);
    }
  EndFrame(game);
}

void RedrawMap(const Game& game, int x, int y, int player) {
  // The screen is cleared, so nothing the cache remembers is there any more.
  ClearViewCache(game);
  if (!game.screen().IsGraphics()) {
    TextColor(game, 7);
    TextBackground(game, 0);
  }
  ClearGameScreen(game);
  if (TwoPagesUp(game)) {
    game.display.DrawPage = 0;
    game.display.ShowPage = 1;
    DrawMapView(game, x, y, player);
    DrawMapView(game, x, y, player);
  } else {
    DrawMapView(game, x, y, player);
  }
  DrawStatusBar(game, player, false);
}

void DrawOtherAngler(const Game& game, int a, int b, int n, int s, const TurnHistory* history) {
  if (a == 8 && b == 5) return;
  if (a < 1 || a > 16 || b < 1 || b > 10) return;
  bool inBoat = game.Players[n].InBoat != 0;
  if (s != 1 && history != nullptr && s >= 1 && s <= 64)
    inBoat = history->HistInBoat.test(static_cast<size_t>(s));
  // The marker goes on the page on show (the frame just drawn), whatever page a text was last
  // written to.
  Screen& screen = game.screen();
  const int active = screen.ActivePage();
  if (TwoPagesUp(game)) screen.SetActivePage(game.display.ShowPage);
  const int cx = game.Players[n].X, cy = game.Players[n].Y;
  uint8_t ground = CellAt(game.world, cx, cy);
  if (s != 1 && history != nullptr && s >= 1 && s <= 64)
    ground = CellAt(game.world, history->HistX[s], history->HistY[s]);
  PutMarker(game, inBoat ? 97 : 99, ground, (a - 1) * kTileWidth, (b - 1) * kTileHeight + 8);
  screen.SetActivePage(active);
  game.views.map.ViewCache[a][b].Fill(0);
}

void DrawCloseUp(const Game& game, int rapids, int x, int y, int player) {
  const auto* grid = CloseUpGrid(game.world, game.play.CurrentHole, rapids);
  if (grid == nullptr) return;
  const bool night = game.Session.NightFishing != 0;
  const int i0 = night ? std::max(1, x - 1) : 1, i1 = night ? std::min(10, x + 1) : 10;
  const int j0 = night ? std::max(1, y - 1) : 1, j1 = night ? std::min(10, y + 1) : 10;
  const bool inBoat = game.Players[player].InBoat != 0;
  auto& cache = game.views.map.ViewCache;
  BeginFrame(game);
  const int page = PageIndex(game);
  const int hundredths = game.platform.TimeOfDay().hundredths;
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      uint8_t c = (*grid)[i][j];
      if (IsCurrent(c)) c = AnimatedTile(c, CloseUpPhase(c, hundredths));
      const uint8_t marker = i == x && j == y ? (inBoat ? kBoatMarker : kWalkerMarker) : 0;
      DrawCell(game, cache[i][j][page], c, marker, (i - 1) * kTileWidth + 48,
               (j - 1) * kTileHeight + 8);
    }
  EndFrame(game);
}

void PrepareIcons(const Game& game) {
  Screen& screen = game.screen();
  for (int k = 1; k <= kIconCount; ++k) {
    const auto& icon = game.catalogue.Icons[k];
    for (int x = 0; x < 18; ++x)
      for (int y = 0; y < 18; ++y) {
        const uint8_t c = icon[static_cast<size_t>(x * 18 + y)] & 15;
        screen.PutPixel(50 + x, 150 + y, c == 13 ? 0 : c);
      }
    game.views.map.IconImage[k] = screen.GetImage(50, 150, 67, 167);
  }
  game.views.map.IconsReady = 1;
}

void DrawWorldRequest(const Game& game, int player, const WorldDrawing& drawing) {
  std::visit(
      Overloaded{
          [&](const mapdraw::MapAt& d) { DrawMapView(game, d.x, d.y, player); },
          [&](const mapdraw::RedrawMap& d) { RedrawMap(game, d.x, d.y, player); },
          [&](const mapdraw::ClearViewCache&) { ClearViewCache(game); },
          [&](const mapdraw::KeyHelpPage&) { DrawKeyHelpPage(game); },
          [&](const mapdraw::Flood&) {
            for (FloodRise flood(game); flood.Next();) {
            }
          },
          [&](const mapdraw::ClearScreen&) { ClearGameScreen(game); },
          [&](const mapdraw::BlackBackground&) {
            if (game.screen().IsGraphics()) {
              game.screen().SetBackgroundColour(0);
            } else {
              TextBackground(game, 0);
            }
          },
          [&](const mapdraw::CloseUpAt& d) { DrawCloseUp(game, d.rapids, d.gx, d.gy, player); },
          [&](const mapdraw::StatusBar&) { DrawStatusBar(game, player, false); },
      },
      drawing);
}

bool DrawWorldRequest(const Game& game, int player, const DrawRequest& request) {
  const WorldDrawing* drawing = std::get_if<WorldDrawing>(&request);
  if (drawing) DrawWorldRequest(game, player, *drawing);
  return drawing != nullptr;
}

}  // namespace tanglefin
