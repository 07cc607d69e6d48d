// The fish of a hole: their slots and how a hole is stocked with them (no drawing here).
#pragma once

#include <cstdint>

#include "shell/random.h"
#include "shell/table.h"

namespace tanglefin {

struct Catalogue;
struct Hole;
struct World;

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

using FishSlots = Table<FishSlot, 1, 32>;

// The fish of the hole being visited, kept for the whole visit.
struct FishingState {
  tanglefin::FishSlots FishSlots;
};

// The world species slot (1..33) a new fish of the hole comes from.
int PickSpeciesSlot(const Hole& hole, RandomGenerator& rng);
// Fills slot i with a new fish of the hole; mode 1 places it by cover and depth in the hole's
// grid, any other mode makes a screensaver fish (a height and a speed; `displayAdapter` 9 makes
// the heights those of a VGA screen). Nothing is drawn: the view keeps pictures afterwards.
void PlaceFish(FishSlots& slots, int i, int mode, const Hole& hole, const World& world,
               const Catalogue& catalogue, RandomGenerator& rng, uint8_t displayAdapter = 0);
// Fills slots 1..n (nothing when n is 0).
void StockHole(FishSlots& slots, int n, int mode, const Hole& hole, const World& world,
               const Catalogue& catalogue, RandomGenerator& rng, uint8_t displayAdapter = 0);
// Whether a fish is longer than its species' usual maximum + 0.4 inches (shown at double size
// on a VGA screen).
bool IsLongFish(const Catalogue& catalogue, const FishSlot& fish);

}  // namespace tanglefin
