// Drawing fish pictures, normal, doubled, mirrored or in text, and keeping them while at a hole.
#include "fishing/fish_pictures.h"

#include "shell/game.h"

namespace tanglefin {

void ReleaseFishPictures(const Game& game) {
  for (int i = 1; i <= 32; ++i)
    if (game.views.fish.CachedSlots.test(static_cast<size_t>(i)))
      game.views.fish.kept[i] = KeptPictures{};
  game.views.fish.CachedSlots.reset();
}

void DrawPicture(const Game& game, int code, int x, int y, bool erase, int d) {
  Screen& screen = game.screen();
  const uint8_t water = game.views.fish.WaterColour;
  ForEachPicturePixel(game.catalogue, code, [&](int px, int r, uint8_t colour) {
    screen.PutPixel(x + d * px, y + r, erase ? water : colour);
  });
}

void DrawPictureLarge(const Game& game, int code, int x, int y, bool erase, int d) {
  Screen& screen = game.screen();
  const uint8_t water = game.views.fish.WaterColour;
  ForEachPicturePixel(game.catalogue, code, [&](int px, int r, uint8_t colour) {
    const uint8_t c = erase ? water : colour;
    const int sx = x + d * 2 * px, sy = y + 2 * r - 1;
    screen.PutPixel(sx, sy, c);
    screen.PutPixel(sx + d, sy, c);
    screen.PutPixel(sx, sy + 1, c);
    screen.PutPixel(sx + d, sy + 1, c);
  });
}

void ErasePicture(const Game& game, int code, int x, int y) {
  const Catalogue& c = game.catalogue;
  for (int row = y; row <= y + c.PictureHeight[code]; ++row)
    game.screen().Line(x, row, x + c.PictureWidth[code], row, game.views.fish.WaterColour);
}

void DrawPictureText(const Game& game, int code, int col, int row) {
  RenderPictureText(game, code, col, row - 1, 0, 40);
}

bool ShowsLarge(const Game& game, int slot) {
  return IsLongFish(game.catalogue, game.fishing.FishSlots[slot]) &&
         game.display.DisplayAdapter == 9;
}

void CacheFishPicture(const Game& game, int slot, int x, int y) {
  const FishSlot& fish = game.fishing.FishSlots[slot];
  const Catalogue& c = game.catalogue;
  const int code = fish.PictureCode;
  if (code < 1 || code > kPictureCount || !PictureFits(c, code)) return;
  const bool large = ShowsLarge(game, slot);
  const int scale = large ? 2 : 1;
  const int w = c.PictureWidth[code] * scale, h = c.PictureHeight[code] * scale;
  if (w == 0 || h == 0) return;
  FishViewState& view = game.views.fish;
  const long size = Screen::ImageSize(x, y + 1, x + w - 1, y + h);
  long inUse = 0;
  for (int i = 1; i <= 32; ++i)
    if (i != slot && view.CachedSlots.test(static_cast<size_t>(i))) inUse += 3 * view.kept[i].size;
  if (inUse + 3 * size > kKeptPictureBudget) {
    // Past the budget nothing is kept: the fish is drawn from its picture each time instead.
    view.kept[slot] = KeptPictures{};
    view.CachedSlots.reset(static_cast<size_t>(slot));
    return;
  }
  KeptPictures& kept = view.kept[slot];
  kept.size = size;
  // The three images are made apart from the screen, so keeping them leaves no patch of water
  // where they were made: facing as stored, facing the other way, and plain water.
  const uint8_t water = game.views.fish.WaterColour;
  for (Image& image : kept.images) {
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w * h), water);
  }
  ForEachPicturePixel(c, code, [&](int px, int r, uint8_t colour) {
    for (int dy = 0; dy < scale; ++dy)
      for (int dx = 0; dx < scale; ++dx) {
        const int row = scale * (r - 1) + dy, col = scale * px + dx;
        if (col >= w || row >= h) continue;
        kept.images[0].pixels[static_cast<size_t>(row * w + col)] = colour;
        kept.images[1].pixels[static_cast<size_t>(row * w + (w - 1 - col))] = colour;
      }
  });
  game.views.fish.CachedSlots.set(static_cast<size_t>(slot));
}

void KeepStockedPictures(const Game& game, int n) {
  if (!game.display.TwoPages || game.Session.NightFishing) return;
  for (int i = 1; i <= n && i <= 32; ++i) {
    const FishSlot& fish = game.fishing.FishSlots[i];
    if (fish.Species != 0) CacheFishPicture(game, i, fish.ImageX[1], fish.ImageY[1]);
  }
}

void DrawCachedPicture(const Game& game, int slot, int x, int y, int image) {
  if (!game.views.fish.CachedSlots.test(static_cast<size_t>(slot)) || image < 1 || image > 3)
    return;
  game.screen().PutImage(
      x, y + 1, game.views.fish.kept[slot].images[static_cast<size_t>(image - 1)], PutMode::kCopy);
}

void DrawFishPicture(const Game& game, int slot, bool erase, int x, int y, int direction) {
  const int code = game.fishing.FishSlots[slot].PictureCode;
  if (ShowsLarge(game, slot))
    DrawPictureLarge(game, code, x, y, erase, direction);
  else
    DrawPicture(game, code, x, y, erase, direction);
}

}  // namespace tanglefin
