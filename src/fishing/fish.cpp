// Placing fish in a hole: species, picture code, size, place in the grid and depth.
#include "fishing/fish.h"

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/species.h"
#include "world/terrain.h"
#include "world/world.h"

namespace tanglefin {

namespace {

constexpr int kLargestX = 639;

}  // namespace

int PickSpeciesSlot(const Hole& hole, RandomGenerator& rng) {
  const int r = static_cast<int>(rng.Random() * 256);
  for (int slot = 1; slot <= 33; ++slot) {
    const uint8_t b = hole.SpeciesStock[slot];
    if (b > r || b == 255 || slot == 33) return slot;
  }
  return 33;
}

void PlaceFish(FishSlots& slots, int i, int mode, const Hole& hole, const World& world,
               const Catalogue& cat, RandomGenerator& rng, uint8_t displayAdapter) {
  FishSlot& fish = slots[i];
  fish = FishSlot{};
  const int species = world.SpeciesMap[PickSpeciesSlot(hole, rng)];
  // A species map naming no species of the catalogue (a damaged world file) leaves the slot empty.
  if (species < 1 || species > 44) return;
  fish.Species = static_cast<uint8_t>(species);
  int code = species;
  if (species >= 34 && species <= 43) code = species + 31;
  if (species == 44) code = 85;
  if (species == 30 && rng.Random(10) == 0) code = 32;
  if (species != 32 && species != 33) {
    fish.Length = RandomFishLength(cat, rng, species);
    fish.Weight = FishWeight(cat, rng, species, fish.Length);
  } else {
    fish.Length = 2.0;
    fish.Weight = 1.0;
  }
  const SpeciesSizeRow& size = cat.SpeciesSize[species];
  // UsualMin + 1 is taken as a byte, on purpose (NOT-BUGS.md).
  if (static_cast<int>(fish.Length) < static_cast<uint8_t>(size[kUsualMin] + 1) &&
      fish.Length < size[kUsualMax] + 0.4 && code < 85) {
    code += code < 64 ? 32 : 10;
  }
  if (species == 32 || species == 33) code = 33;
  fish.PictureCode = static_cast<uint8_t>(code);
  // The picture is kept by the view once the hole is stocked (it draws nothing here).
  const int16_t startX = static_cast<int16_t>(std::trunc((2 * rng.Random() - 1) * kLargestX));
  fish.ImageX[1] = fish.ImageX[2] = startX;

  const Species& sp = cat.SpeciesTable[species];
  if (mode == 1) {
    if (species == 32 || species == 33) {
      fish.X = rng.Random(99) + 1;
      fish.Y = rng.Random(99) + 1;
      fish.Depth = 47;
      return;
    }
    int cellX = 0, cellY = 0;
    int preference = StartingCoverPreference(rng.Random(100));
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
        int pick = static_cast<int>(rng.Random(static_cast<uint32_t>(m > 0 ? m : n)));
        for (int y = 1; y <= 10 && cellX == 0; ++y)
          for (int x = 1; x <= 10 && cellX == 0; ++x) {
            if (GroupedCover(hole.Grid[x][y]) != wanted) continue;
            if (m > 0 && !DepthFits(cat, species, 12 * (hole.DepthByX[x] + hole.DepthByY[y])))
              continue;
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
        for (int x = 1; x <= 10; ++x) anyWater = anyWater || IsOpenWater(hole.Grid[x][y]);
      do {
        cellX = static_cast<int>(rng.Random(10)) + 1;
        cellY = static_cast<int>(rng.Random(10)) + 1;
      } while (anyWater && !IsOpenWater(hole.Grid[cellX][cellY]));
    }
    fish.X = 10 * (cellX - 1) + 10 * rng.Random();
    fish.Y = 10 * (cellY - 1) + 10 * rng.Random();
    const int bottom = 12 * (hole.DepthByX[cellX] + hole.DepthByY[cellY]);
    if (sp.DepthMax == 255 && rng.Random() < 0.5) {
      fish.Depth = bottom;
    } else {
      fish.Depth = sp.DepthMin + (sp.DepthMax - sp.DepthMin) * rng.Random();
      if (fish.Depth > bottom) fish.Depth = bottom;
    }
    return;
  }
  // The screensaver's fish: a height from the species' depths and a swimming speed.
  const int span = sp.DepthMax - sp.DepthMin;
  int y = static_cast<int>(
              std::trunc(479.0 / 255.0 * rng.Random(static_cast<uint32_t>(span < 0 ? 0 : span)))) +
          16;
  if (displayAdapter == 9) y = static_cast<int>(std::trunc(y * 1.5));
  fish.ImageY[1] = fish.ImageY[2] = static_cast<int16_t>(y);
  int speed = static_cast<int>(std::trunc((2 * rng.Random() - 1) * sp.MaxSpeed));
  if (std::abs(speed) >= 48) speed = 0;
  fish.Speed = static_cast<int16_t>(speed);
}

void StockHole(FishSlots& slots, int n, int mode, const Hole& hole, const World& world,
               const Catalogue& catalogue, RandomGenerator& rng, uint8_t displayAdapter) {
  for (int i = 1; i <= n && i <= 32; ++i)
    PlaceFish(slots, i, mode, hole, world, catalogue, rng, displayAdapter);
}

bool IsLongFish(const Catalogue& catalogue, const FishSlot& fish) {
  if (fish.Species < 1 || fish.Species > 44) return false;
  return fish.Length > catalogue.SpeciesSize[fish.Species][kUsualMax] + 0.4;
}

}  // namespace tanglefin
