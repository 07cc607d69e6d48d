// Placing fish in a hole and drawing their pictures, normal, doubled, mirrored or in text.
#include "fishing/fish.h"

#include <cmath>

#include "catalogue/species.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr int kLargestX = 639;

bool IsWater(uint8_t code) { return code >= 25 && code <= 89; }

const Hole& CurrentHoleRecord(Game& game) {
  const int h = game.CurrentHole >= 1 ? game.CurrentHole : 1;
  return game.world.Holes[h];
}

// Calls plot(x, y, colour) for every pixel of a picture that is drawn (key colour left out).
template <typename Plot>
void ForEachPixel(Game& game, int code, Plot plot) {
  const Catalogue& c = game.catalogue;
  if (!PictureFits(c, code)) return;  // a directory entry outside the buffer draws nothing
  const int bytes = c.PictureWidth[code] / 2;
  const uint8_t key = c.PictureKeyColour[code];
  for (int r = 1; r <= c.PictureHeight[code]; ++r)
    for (int b = 0; b < bytes; ++b) {
      const uint8_t v = PictureByte(c, code, r - 1, b);
      const uint8_t left = v >> 4, right = v & 15;
      if (left != key) plot(2 * b, r, left);
      if (right != key) plot(2 * b + 1, r, right);
    }
}

}  // namespace

int PickSpeciesSlot(Game& game) {
  const Hole& hole = CurrentHoleRecord(game);
  const int r = static_cast<int>(game.Random() * 256);
  for (int slot = 1; slot <= 33; ++slot) {
    const uint8_t b = hole.SpeciesStock[slot];
    if (b > r || b == 255 || slot == 33) return slot;
  }
  return 33;
}

void PlaceFish(Game& game, int i, int mode) {
  FishSlot& fish = game.fishing.FishSlots[i];
  const Catalogue& cat = game.catalogue;
  fish = FishSlot{};
  const int species = game.world.SpeciesMap[PickSpeciesSlot(game)];
  // A species map naming no species of the catalogue (a damaged world file) leaves the slot empty.
  if (species < 1 || species > 44) return;
  fish.Species = static_cast<uint8_t>(species);
  int code = species;
  if (species >= 34 && species <= 43) code = species + 31;
  if (species == 44) code = 85;
  if (species == 30 && game.Random(10) == 0) code = 32;
  if (species != 32 && species != 33) {
    fish.Length = RandomFishLength(game, species);
    fish.Weight = FishWeight(game, species, fish.Length);
  } else {
    fish.Length = 2.0;
    fish.Weight = 1.0;
  }
  const SpeciesSizeRow& size = cat.SpeciesSize[species];
  if (static_cast<int>(fish.Length) < static_cast<uint8_t>(size[kUsualMin] + 1) &&
      fish.Length < size[kUsualMax] + 0.4 && code < 85) {
    code += code < 64 ? 32 : 10;
  }
  if (species == 32 || species == 33) code = 33;
  fish.PictureCode = static_cast<uint8_t>(code);
  if (game.display.TwoPages && !game.Session.NightFishing)
    CacheFishPicture(game, i, fish.ImageX[1], fish.ImageY[1]);
  const int16_t startX = static_cast<int16_t>(std::trunc((2 * game.Random() - 1) * kLargestX));
  fish.ImageX[1] = fish.ImageX[2] = startX;

  const Species& sp = cat.SpeciesTable[species];
  if (mode == 1) {
    const Hole& hole = CurrentHoleRecord(game);
    if (species == 32 || species == 33) {
      fish.X = game.Random(99) + 1;
      fish.Y = game.Random(99) + 1;
      fish.Depth = 47;
      return;
    }
    int cellX = 0, cellY = 0;
    int preference = StartingCoverPreference(game.Random(100));
    for (int attempt = 0; attempt < 4 && cellX == 0; ++attempt) {
      const uint8_t wanted = sp.PreferredCover[preference];
      int n = 0, m = 0;
      for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x) {
          if (GroupedCover(hole.Grid[x][y]) != wanted) continue;
          ++n;
          if (DepthFits(cat, species, 12 * (hole.DepthByX[x] + hole.DepthByY[y]))) ++m;
        }
      if (n > 0) {
        // Among the matching cells, those of the right depth when there are any.
        int pick = static_cast<int>(game.Random(static_cast<uint32_t>(m > 0 ? m : n)));
        for (int y = 1; y <= 10 && cellX == 0; ++y)
          for (int x = 1; x <= 10 && cellX == 0; ++x) {
            if (GroupedCover(hole.Grid[x][y]) != wanted) continue;
            if (m > 0 && !DepthFits(cat, species, 12 * (hole.DepthByX[x] + hole.DepthByY[y]))) continue;
            if (pick-- == 0) {
              cellX = x;
              cellY = y;
            }
          }
      }
      preference = preference % 4 + 1;
    }
    if (cellX == 0) {
      // No preferred cover: any water cell, drawn at random. A grid without water would make
      // that draw endless, so such a hole takes its fish at a random cell of any kind.
      bool anyWater = false;
      for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x) anyWater = anyWater || IsWater(hole.Grid[x][y]);
      do {
        cellX = static_cast<int>(game.Random(10)) + 1;
        cellY = static_cast<int>(game.Random(10)) + 1;
      } while (anyWater && !IsWater(hole.Grid[cellX][cellY]));
    }
    fish.X = 10 * (cellX - 1) + 10 * game.Random();
    fish.Y = 10 * (cellY - 1) + 10 * game.Random();
    const int bottom = 12 * (hole.DepthByX[cellX] + hole.DepthByY[cellY]);
    if (sp.DepthMax == 255 && game.Random() < 0.5) {
      fish.Depth = bottom;
    } else {
      fish.Depth = sp.DepthMin + (sp.DepthMax - sp.DepthMin) * game.Random();
      if (fish.Depth > bottom) fish.Depth = bottom;
    }
    return;
  }
  // The screensaver's fish: a height from the species' depths and a swimming speed.
  const int span = sp.DepthMax - sp.DepthMin;
  int y = static_cast<int>(std::trunc(479.0 / 255.0 * game.Random(static_cast<uint32_t>(span < 0 ? 0 : span)))) + 16;
  if (game.display.DisplayAdapter == 9) y = static_cast<int>(std::trunc(y * 1.5));
  fish.ImageY[1] = fish.ImageY[2] = static_cast<int16_t>(y);
  int speed = static_cast<int>(std::trunc((2 * game.Random() - 1) * sp.MaxSpeed));
  if (std::abs(speed) >= 48) speed = 0;
  fish.Speed = static_cast<int16_t>(speed);
}

void StockHole(Game& game, int n, int mode) {
  for (int i = 1; i <= n && i <= 32; ++i) PlaceFish(game, i, mode);
}

void ReleaseFishPictures(Game& game) {
  for (int i = 1; i <= 32; ++i)
    if (game.fishing.CachedSlots.test(static_cast<size_t>(i))) game.fishing.Kept[i] = KeptPictures{};
  game.fishing.CachedSlots.reset();
}

void DrawPicture(Game& game, int code, int x, int y, bool erase, int d) {
  Screen& screen = game.screen();
  const uint8_t water = game.fishing.WaterColour;
  ForEachPixel(game, code, [&](int px, int r, uint8_t colour) {
    screen.PutPixel(x + d * px, y + r, erase ? water : colour);
  });
}

void DrawPictureLarge(Game& game, int code, int x, int y, bool erase, int d) {
  Screen& screen = game.screen();
  const uint8_t water = game.fishing.WaterColour;
  ForEachPixel(game, code, [&](int px, int r, uint8_t colour) {
    const uint8_t c = erase ? water : colour;
    const int sx = x + d * 2 * px, sy = y + 2 * r - 1;
    screen.PutPixel(sx, sy, c);
    screen.PutPixel(sx + d, sy, c);
    screen.PutPixel(sx, sy + 1, c);
    screen.PutPixel(sx + d, sy + 1, c);
  });
}

void ErasePicture(Game& game, int code, int x, int y) {
  const Catalogue& c = game.catalogue;
  for (int row = y; row <= y + c.PictureHeight[code]; ++row)
    game.screen().Line(x, row, x + c.PictureWidth[code], row, game.fishing.WaterColour);
}

void RenderPictureText(Game& game, int code, int left, int top, int firstRow, int maxColumns) {
  const Catalogue& c = game.catalogue;
  if (!PictureFits(c, code)) return;
  const int width = c.PictureWidth[code], height = c.PictureHeight[code];
  const uint8_t key = c.PictureKeyColour[code];
  auto pixel = [&](int x, int y) -> uint8_t {
    if (y >= height) return 1;
    const uint8_t v = PictureByte(c, code, y, x / 2);
    const uint8_t colour = x % 2 == 0 ? v >> 4 : v & 15;
    return colour == key ? 1 : colour;
  };
  const int columns = width < maxColumns ? width : maxColumns;
  for (int i = 1; i <= (height - firstRow + 1) / 2; ++i)
    for (int x = 0; x < columns; ++x) {
      uint8_t upper = pixel(x, firstRow + 2 * i - 2);
      uint8_t lower = pixel(x, firstRow + 2 * i - 1);
      TextCell cell;
      if (upper == lower) {
        cell = TextCell{219, upper};
      } else {
        // Text backgrounds have only eight colours: of two bright ones, one is shown dark.
        if (upper > 8 && lower > 8) {
          if (game.lookRng.Random(2) == 0) upper -= 8;
          else lower -= 8;
        }
        cell = upper < 9 ? TextCell{220, static_cast<uint8_t>(lower | (upper & 7) << 4)}
                         : TextCell{223, static_cast<uint8_t>(upper | (lower & 7) << 4)};
      }
      game.screen().SetCell(left + x, top + i, cell);
    }
}

void DrawPictureText(Game& game, int code, int col, int row) {
  RenderPictureText(game, code, col, row - 1, 0, 40);
}

bool ShowsLarge(const Game& game, int slot) {
  const FishSlot& fish = game.fishing.FishSlots[slot];
  if (fish.Species < 1 || fish.Species > 44) return false;
  return fish.Length > game.catalogue.SpeciesSize[fish.Species][kUsualMax] + 0.4 &&
         game.display.DisplayAdapter == 9;
}

void CacheFishPicture(Game& game, int slot, int x, int y) {
  const FishSlot& fish = game.fishing.FishSlots[slot];
  const Catalogue& c = game.catalogue;
  const int code = fish.PictureCode;
  if (code < 1 || code > kPictureCount || !PictureFits(c, code)) return;
  const bool large = ShowsLarge(game, slot);
  const int w = c.PictureWidth[code] * (large ? 2 : 1), h = c.PictureHeight[code] * (large ? 2 : 1);
  if (w == 0 || h == 0) return;
  KeptPictures& kept = game.fishing.Kept[slot];
  kept.size = Screen::ImageSize(x, y + 1, x + w - 1, y + h);
  Screen& screen = game.screen();
  auto wipe = [&] { screen.Bar(x, y + 1, x + w - 1, y + h, game.fishing.WaterColour); };
  // Facing as stored, facing the other way (drawn from the right edge), and plain water.
  wipe();
  large ? DrawPictureLarge(game, code, x, y, false, 1) : DrawPicture(game, code, x, y, false, 1);
  kept.images[0] = screen.GetImage(x, y + 1, x + w - 1, y + h);
  wipe();
  large ? DrawPictureLarge(game, code, x + w - 1, y, false, -1)
        : DrawPicture(game, code, x + w - 1, y, false, -1);
  kept.images[1] = screen.GetImage(x, y + 1, x + w - 1, y + h);
  wipe();
  kept.images[2] = screen.GetImage(x, y + 1, x + w - 1, y + h);
  game.fishing.CachedSlots.set(static_cast<size_t>(slot));
}

void DrawCachedPicture(Game& game, int slot, int x, int y, int image) {
  if (!game.fishing.CachedSlots.test(static_cast<size_t>(slot)) || image < 1 || image > 3) return;
  game.screen().PutImage(x, y + 1, game.fishing.Kept[slot].images[static_cast<size_t>(image - 1)], PutMode::kCopy);
}

void DrawFishPicture(Game& game, int slot, bool erase, int x, int y) {
  const int code = game.fishing.FishSlots[slot].PictureCode;
  if (ShowsLarge(game, slot))
    DrawPictureLarge(game, code, x, y, erase, 1);
  else
    DrawPicture(game, code, x, y, erase, 1);
}

}  // namespace tanglefin
