// Drawing fish pictures, normal, doubled, mirrored or in text, and keeping them while at a hole.
#pragma once

#include "catalogue/catalogue.h"
#include "fishing/fish.h"
#include "shell/picture_text.h"

namespace tanglefin {

struct Game;

// Calls plot(x, y, colour) for every pixel of a picture that is drawn (key colour left out), x from
// 0 and y from 1; a picture whose directory entry lies outside the buffer has none.
template <typename Plot>
void ForEachPicturePixel(const Catalogue& c, int code, Plot plot) {
  if (!PictureFits(c, code)) return;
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

// Pictures in graphics: rows y + 1 .. y + height; direction +1 as stored (head left), -1 mirrored.
// Erasing draws in the view's WaterColour.
void DrawPicture(const Game& game, int code, int x, int y, bool erase, int direction);
void DrawPictureLarge(const Game& game, int code, int x, int y, bool erase, int direction);
void ErasePicture(const Game& game, int code, int x, int y);
// Half blocks on the text screen, at most 40 columns.
void DrawPictureText(const Game& game, int code, int col, int row);
// The most bytes the kept pictures of a hole may take, three images a slot, each counted at the
// size the graphics library reports for it. Fixed rather than taken from free memory, so the same
// fish are kept on every machine; a whole hole of ordinary fish at double size fits.
constexpr long kKeptPictureBudget = 1L << 20;

// Keeps the slot's three images (facing as stored, mirrored, plain water) for reuse, when they
// fit in the budget with what is kept already; the images are made off the screen, so nothing on
// the screen changes.
void CacheFishPicture(const Game& game, int slot, int x, int y);
// Keeps the pictures of slots 1..n after a stocking, when the screen has two pages and it is
// not a night session (the hole and the screensaver call it right after StockHole).
void KeepStockedPictures(const Game& game, int n);
void DrawCachedPicture(const Game& game, int slot, int x, int y, int image);
void ReleaseFishPictures(const Game& game);
// The slot's picture, doubled when the fish shows large; direction -1 draws it mirrored from x.
void DrawFishPicture(const Game& game, int slot, bool erase, int x, int y, int direction = 1);
// Whether the slot's fish is shown with the double-size picture.
bool ShowsLarge(const Game& game, int slot);

}  // namespace tanglefin
