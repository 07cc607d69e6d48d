// The fish of a hole: their slots, how they are placed, and how their pictures are drawn.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/screen.h"
#include "shell/table.h"

namespace tanglefin {

struct Game;

struct FishSlot {
  uint8_t Species = 0;  // 0: empty
  uint8_t PictureCode = 0;
  Table<int16_t, 1, 2> ImageX;  // frames 1 and 2
  Table<int16_t, 1, 2> ImageY;
  uint8_t FishState = 0;
  int16_t Speed = 0;
  double Length = 0;
  double Weight = 0;
  double X = 0;
  double Y = 0;
  double Depth = 0;
};

// What a fish slot keeps of its drawn picture: facing one way, facing the other, erased.
struct KeptPictures {
  std::array<Image, 3> images;
  long size = 0;  // bytes of one image, 0 when none is kept
};

struct FishingState {
  Table<FishSlot, 1, 32> FishSlots;
  std::bitset<33> CachedSlots;  // slot numbers 1..32
  Table<KeptPictures, 1, 32> Kept;
  uint8_t WaterColour = 0;
};

// The world species slot a new fish of the current hole comes from.
int PickSpeciesSlot(Game& game);
// Fills slot i with a new fish; mode 1 places it by cover and depth in the hole's grid.
void PlaceFish(Game& game, int slot, int mode);
// Fills slots 1..n (nothing when n is 0).
void StockHole(Game& game, int n, int mode);
void ReleaseFishPictures(Game& game);

// Pictures in graphics: rows y + 1 .. y + height; direction +1 as stored (head left), -1 mirrored.
void DrawPicture(Game& game, int code, int x, int y, bool erase, int direction);
void DrawPictureLarge(Game& game, int code, int x, int y, bool erase, int direction);
void ErasePicture(Game& game, int code, int x, int y);
// Half blocks on the text screen, at most 40 columns.
void DrawPictureText(Game& game, int code, int col, int row);
// The same renderer as the exit screen uses: text row i shows pixel rows `firstRow` + 2i - 2 and
// the one below; `maxColumns` pixels of each row at most.
void RenderPictureText(Game& game, int code, int left, int top, int firstRow, int maxColumns);
void CacheFishPicture(Game& game, int slot, int x, int y);
void DrawCachedPicture(Game& game, int slot, int x, int y, int image);
void DrawFishPicture(Game& game, int slot, bool erase, int x, int y);
// Whether the slot's fish is shown with the double-size picture.
bool ShowsLarge(const Game& game, int slot);

}  // namespace tanglefin
