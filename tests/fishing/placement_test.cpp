// Fish placement in a hole: rules only, linked without the console or a screen.
#include "fishing/fish.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "fixtures/fixture_catalogue.h"
#include "world/world.h"

namespace tanglefin {
namespace {

class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue = FixtureCatalogue();
    ResetSpeciesMap(world);
    Hole& h = world.Holes[1];
    for (int i = 1; i <= 33; ++i) h.SpeciesStock[i] = 255;  // every fish is species 1
    for (int x = 1; x <= 10; ++x) {
      h.DepthByX[x] = 2;
      h.DepthByY[x] = 2;                                // 4 feet = 48 inches everywhere
      for (int y = 1; y <= 10; ++y) h.Grid[x][y] = 84;  // open water
    }
    rng.seed = 1234;
  }
  Hole& hole() { return world.Holes[1]; }
  // Places a fish of hole 1 in slot i.
  void Place(int i, int mode) { PlaceFish(slots, i, mode, hole(), world, catalogue, rng, adapter); }
  void Stock(int n, int mode) { StockHole(slots, n, mode, hole(), world, catalogue, rng, adapter); }
  Catalogue catalogue;
  World world;
  FishSlots slots;
  RandomGenerator rng;
  uint8_t adapter = 9;  // a VGA adapter
};

TEST_F(Placement, PickSpeciesSlotByRisingThresholds) {
  Table<uint8_t, 1, 33> stock;
  for (int i = 1; i <= 33; ++i) stock[i] = 0;
  stock[1] = 64;   // a quarter
  stock[2] = 64;   // none
  stock[3] = 192;  // a half
  stock[4] = 255;  // the rest
  hole().SpeciesStock = stock;
  std::map<int, int> counts;
  for (int i = 0; i < 40000; ++i) ++counts[PickSpeciesSlot(hole(), rng)];
  EXPECT_NEAR(counts[1] / 40000.0, 0.25, 0.01);
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[3] / 40000.0, 0.5, 0.01);
  EXPECT_NEAR(counts[4] / 40000.0, 0.25, 0.01);
  EXPECT_EQ(counts.rbegin()->first, 4);  // 255 ends the table
}

TEST_F(Placement, CoverPreferenceShares) {
  // Species 1 prefers 72 (weeds), 60 (logs), 63 (rocks), 77 (deep): one column of each.
  for (int y = 1; y <= 10; ++y) {
    hole().Grid[1][y] = 73;  // counts as 72
    hole().Grid[2][y] = 61;  // counts as 60
    hole().Grid[3][y] = 63;
    hole().Grid[4][y] = 77;
  }
  std::map<int, int> byColumn;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Place(1, 1);
    byColumn[static_cast<int>(slots[1].X) / 10 + 1] += 1;
  }
  EXPECT_NEAR(byColumn[1] / double(n), 0.50, 0.02);
  EXPECT_NEAR(byColumn[2] / double(n), 0.30, 0.02);
  EXPECT_NEAR(byColumn[3] / double(n), 0.15, 0.02);
  EXPECT_NEAR(byColumn[4] / double(n), 0.05, 0.01);
}

TEST_F(Placement, DepthFitPreferredAndDepthKeptAboveTheBottom) {
  // Weeds in two cells: one 30 feet deep (wraps to 104 inches: fits), one 1 foot (12: too shallow).
  hole().Grid[5][5] = 72;
  hole().Grid[6][6] = 72;
  hole().DepthByX[5] = 15;
  hole().DepthByY[5] = 15;  // 360 inches, low byte 104
  hole().DepthByX[6] = 0;
  hole().DepthByY[6] = 1;
  int inWeeds = 0;
  for (int i = 0; i < 500; ++i) {
    Place(2, 1);
    const FishSlot& f = slots[2];
    const int cx = static_cast<int>(f.X) / 10 + 1, cy = static_cast<int>(f.Y) / 10 + 1;
    if (hole().Grid[cx][cy] == 72) {
      EXPECT_EQ(cx, 5);
      ++inWeeds;
    }
    const int bottom = 12 * (hole().DepthByX[cx] + hole().DepthByY[cy]);
    EXPECT_LE(f.Depth, bottom);
    EXPECT_GE(f.Depth, 0);
  }
  EXPECT_GT(inWeeds, 0);  // the cell that fits is taken, not only avoided
}

TEST_F(Placement, FallbackToWaterAndAGridWithoutWater) {
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) hole().Grid[x][y] = 10;  // land
  hole().Grid[7][3] = 30;                                  // one cell of shore water
  for (int i = 0; i < 200; ++i) {
    Place(1, 1);
    EXPECT_EQ(static_cast<int>(slots[1].X) / 10 + 1, 7);
    EXPECT_EQ(static_cast<int>(slots[1].Y) / 10 + 1, 3);
  }
  hole().Grid[7][3] = 10;  // no water at all: the fish still gets a place
  Place(1, 1);
  EXPECT_EQ(slots[1].Species, 1);
}

TEST_F(Placement, PictureCodes) {
  struct Case {
    int species;
    int normal;
  };
  for (Case c :
       {Case{5, 5}, Case{34, 65}, Case{43, 74}, Case{44, 85}, Case{32, 33}, Case{33, 33}}) {
    for (int i = 1; i <= 33; ++i) world.SpeciesMap[i] = static_cast<uint8_t>(c.species);
    for (int i = 0; i < 200; ++i) {
      Place(1, 0);
      const FishSlot& f = slots[1];
      const bool small = static_cast<int>(f.Length) < 13 && f.Length < 16.4;
      int expected = c.normal;
      if (c.species != 32 && c.species != 33 && small && c.normal < 85)
        expected += c.normal < 64 ? 32 : 10;
      EXPECT_EQ(f.PictureCode, expected) << c.species << " " << f.Length;
    }
  }
  // One largemouth in ten is the black one.
  for (int i = 1; i <= 33; ++i) world.SpeciesMap[i] = 30;
  int black = 0;
  for (int i = 0; i < 5000; ++i) {
    Place(1, 0);
    black += slots[1].PictureCode == 32 || slots[1].PictureCode == 64;
  }
  EXPECT_NEAR(black / 5000.0, 0.1, 0.015);
}

TEST_F(Placement, SnagsAndTurtlesInAHole) {
  for (int i = 1; i <= 33; ++i) world.SpeciesMap[i] = 33;
  Place(3, 1);
  const FishSlot& f = slots[3];
  EXPECT_EQ(f.Length, 2.0);
  EXPECT_EQ(f.Weight, 1.0);
  EXPECT_EQ(f.Depth, 47);
  EXPECT_GE(f.X, 1);
  EXPECT_LE(f.X, 99);
}

TEST_F(Placement, ScreensaverFishHeightAndSpeed) {
  adapter = 9;
  for (int i = 0; i < 300; ++i) {
    Place(1, 0);
    const FishSlot& f = slots[1];
    EXPECT_GE(f.ImageY[1], 24);  // (0 + 16) x 1.5
    EXPECT_LE(f.ImageY[1], static_cast<int>((479.0 / 255 * 107 + 16) * 1.5) + 1);
    EXPECT_LE(std::abs(f.Speed), 6);
    EXPECT_GE(f.ImageX[1], -639);
    EXPECT_LE(f.ImageX[1], 639);
    EXPECT_EQ(f.ImageX[1], f.ImageX[2]);
  }
}

TEST_F(Placement, DamagedSpeciesMapLeavesTheSlotEmpty) {
  for (int i = 1; i <= 33; ++i) world.SpeciesMap[i] = 0;
  Place(1, 1);
  EXPECT_EQ(slots[1].Species, 0);
}

TEST_F(Placement, StockHoleFillsSlotsOneToNAndNothingForZero) {
  slots[1].Species = 7;
  Stock(0, 1);
  EXPECT_EQ(slots[1].Species, 7);  // a count of 0 places no fish
  slots[4].Species = 9;
  Stock(3, 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(slots[i].Species, 1) << i;
  EXPECT_EQ(slots[4].Species, 9);
}

}  // namespace
}  // namespace tanglefin
