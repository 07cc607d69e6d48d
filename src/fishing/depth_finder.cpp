// The depth finder: the bottom along the cast line, a depth scale and the fish as echoes.
#include "fishing/depth_finder.h"

#include <algorithm>
#include <cmath>

#include "catalogue/species.h"
#include "fishing/fish_pictures.h"
#include "fishing/fishing_view.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/text.h"

namespace tanglefin {

namespace {

constexpr uint8_t kWaterColour = 3;
constexpr uint8_t kBottomColour = 1;

// Where along the cast a fish shows as an echo (1..), or 0 when it shows none: the two species
// that are no fish, a fish off the cast line and a fish buried in the bottom give none.
int EchoAlongCast(const Game& game, const FishSlot& f) {
  if (f.Species == 0 || f.Species == 32 || f.Species == 33) return 0;
  const int c = FishAlongCast(game.fishingAction.Action, f.X, f.Y);
  if (c <= 0 || f.Depth >= ProfileAt(game, c) + 10) return 0;
  return c;
}

// The pixel row of the bottom at foot i on a finder of `range` feet whose screen ends at row h;
// the bottom shimmers by two inches either way at every drawing.
int FinderBottomY(const Game& game, int i, int range, int h) {
  const int b = ProfileAt(game, i) + static_cast<int>(game.lookRng.Random(5)) - 2;
  return std::min(h, std::max(0, DepthFinderScale(b, range, h)) + 8);
}

// The normal picture of a species (its width says how broad the echo is).
int NormalPictureCode(int species) {
  if (species >= 34 && species <= 43) return species + 31;
  if (species == 44) return 85;
  return species;
}

// The text presentation of the finder: columns 17..32 (16 feet a column), rows 2..21.
void FinderInText(const Game& game, uint8_t mode, int range) {
  FishingViewState& v = game.views.fishingView;
  const int bottom = 479;
  auto rowOf = [](int y) { return std::clamp(y * 25 / 480 + 1, 2, 21); };
  auto cell = [&](int col, int row) -> TextCell& {
    return v.FinderText[static_cast<size_t>((row - 2) * 16 + col - 17)];
  };
  for (int col = 17; col <= 32; ++col) {
    // The shallowest bottom of the sixteen feet the column stands for.
    int shallowest = 0;
    bool first = true;
    for (int i = 16 * (col - 17) + 1; i <= std::min(255, 16 * (col - 16)); ++i) {
      const int y = FinderBottomY(game, i, range, bottom);
      if (first || y < shallowest) shallowest = y;
      first = false;
    }
    const int bottomRow = rowOf(shallowest);
    for (int row = 2; row <= 21; ++row) {
      TextCell c{' ', static_cast<uint8_t>(kWaterColour << 4)};
      if (row > bottomRow)
        c = TextCell{' ', static_cast<uint8_t>(kBottomColour << 4)};
      else if (row == bottomRow)
        c = TextCell{220, static_cast<uint8_t>(kWaterColour << 4 | kBottomColour)};
      cell(col, row) = c;
    }
  }
  // The scale down the right-hand side.
  for (int k = 0; k <= 5; ++k) {
    const std::string number = Whole(range * k / 5, 3);
    const int row = static_cast<int>(std::trunc(k * 3.4)) + 2;
    for (int i = 0; i < 3; ++i) {
      TextCell& c = cell(29 + i, std::min(row, 21));
      c.ch = static_cast<uint8_t>(number[static_cast<size_t>(i)]);
      const uint8_t bg = c.attr >> 4 & 7;
      c.attr = static_cast<uint8_t>(bg << 4 | (bg == kWaterColour ? 0 : 15));
    }
  }
  for (int slot = 1; slot <= 32; ++slot) {
    const FishSlot& f = game.fishing.FishSlots[slot];
    const int c = EchoAlongCast(game, f);
    if (c == 0) continue;
    const int col = std::clamp(17 + c / 16, 17, 32);
    const int row = rowOf(std::max(8, DepthFinderScale(f.Depth, range, bottom)));
    TextCell& t = cell(col, row);
    const uint8_t bg = t.attr >> 4 & 7;
    if (mode == 231) {
      // The S-O-A-LCR names the fish: the first letter of its species name, in light red.
      const std::string name = SpeciesName(
          game.catalogue, f.Species, game.CharacterSlots[v.Player].SpeciesNameChoice[f.Species]);
      t = TextCell{static_cast<uint8_t>(name.empty() ? '*' : name[0]),
                   static_cast<uint8_t>(bg << 4 | 12)};
    } else {
      t = TextCell{254, static_cast<uint8_t>(bg << 4 | (bg == kBottomColour ? 9 : kBottomColour))};
    }
  }
}

}  // namespace

int DepthFinderScale(double d, int range, int screenBottom) {
  if (range <= 0) range = 10;
  return static_cast<int>(std::trunc(d / (range * 12.0) * 160 * screenBottom / 200));
}

int FinderSymbolCode(int species) {
  if (species >= 1 && species <= 31) return species + 32;
  if (species >= 34 && species <= 44) return species + 41;
  return 0;
}

int PlainEchoCode(const Game& game, int species) {
  return game.catalogue.PictureWidth[NormalPictureCode(species)] > 69 ? 1 : 33;
}

void DrawDepthFinder(const Game& game, uint8_t mode, int range) {
  FishingViewState& v = game.views.fishingView;
  range = std::clamp(range, 10, 250);
  v.DepthFinderShown = mode;
  if (game.display.DisplayAdapter == 0) {
    WriteTextAt(game, 25, 1, "LCR", 7, 0);
    FinderInText(game, mode, range);
    RedrawFishingText(game);
    return;
  }
  Screen& s = game.screen();
  const int h = s.Height() > 0 ? s.Height() - 1 : 479;
  const bool wide = s.Width() > 320;
  auto column = [&](int i) { return wide ? 256 + i : 128 + i / 2; };
  WriteTextAt(game, 25, 1, "LCR", 7, 0);
  // While the finder is on, the divider runs down to the screen's bottom beside it.
  if (wide) s.Line(256, 9, 256, h, 7);
  for (int i = 1; i <= 255; ++i) {
    const int y = FinderBottomY(game, i, range, h);
    s.Line(column(i), 8, column(i), y, kWaterColour);
    s.Line(column(i), y, column(i), h, kBottomColour);
  }
  // The scale's numbers stand out against what lies behind them: dark over the water, light over
  // the bottom (the far end's bottom decides which a number lies over).
  for (int k = 0; k <= 5; ++k) {
    const bool overWater = range * k * 12.0 / 5 <= ProfileAt(game, 247);
    WriteTextAt(game, 29, static_cast<int>(std::trunc(k * 3.4)) + 2, Whole(range * k / 5, 3),
                overWater ? kBottomColour : kWaterColour, 0);
  }
  PutBackImages(game, column(1), column(255));
  const Catalogue& cat = game.catalogue;
  for (int slot = 1; slot <= 32; ++slot) {
    const FishSlot& f = game.fishing.FishSlots[slot];
    const int c = EchoAlongCast(game, f);
    if (c == 0) continue;
    const int code = mode == 231 ? FinderSymbolCode(f.Species) : PlainEchoCode(game, f.Species);
    if (code < 1 || code > kPictureCount || !PictureFits(cat, code)) continue;
    const uint8_t colour = mode == 231 ? 12 : 1;
    const int width = cat.PictureWidth[code] * (wide ? 1 : 2);
    const int height = cat.PictureHeight[code];
    int x = c;
    if (x + width > 255) x = 255 - width;
    x = wide ? x + 255 : x / 2 + 128;
    int y = std::max(8, DepthFinderScale(f.Depth, range, h));
    if (y + height >= h) y = h - height - 1;
    // Every pixel of the picture is plotted in the finder's colour, so the symbol is as wide as
    // its picture and stays in the finder.
    ForEachPicturePixel(cat, code,
                        [&](int px, int r, uint8_t) { s.PutPixel(x + px, y + r, colour); });
  }
}

}  // namespace tanglefin
