// Fish placement in a hole and the drawing of fish pictures in graphics and in text.
#include "fishing/fish.h"
#include "fishing/fish_pictures.h"

#include <gtest/gtest.h>

#include <map>

#include "fixtures/catalogue_fixture.h"
#include "shell/game.h"

namespace tanglefin {
namespace {

class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    t.game.catalogue = FixtureCatalogue();
    ResetSpeciesMap(t.game.world);
    Hole& h = t.game.world.Holes[1];
    for (int i = 1; i <= 33; ++i) h.SpeciesStock[i] = 255;  // every fish is species 1
    for (int x = 1; x <= 10; ++x) {
      h.DepthByX[x] = 2;
      h.DepthByY[x] = 2;  // 4 feet = 48 inches everywhere
      for (int y = 1; y <= 10; ++y) h.Grid[x][y] = 84;  // open water
    }
    t.game.rng.seed = 1234;
  }
  Hole& hole() { return t.game.world.Holes[1]; }
  // Places a fish of hole 1 in slot i.
  void Place(int i, int mode) {
    PlaceFish(t.game.fishing.FishSlots, i, mode, hole(), t.game.world, t.game.catalogue, t.game.rng,
              t.game.display.DisplayAdapter);
  }
  void Stock(int n, int mode) {
    StockHole(t.game.fishing.FishSlots, n, mode, hole(), t.game.world, t.game.catalogue, t.game.rng,
              t.game.display.DisplayAdapter);
  }
  TestGame t;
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
  for (int i = 0; i < 40000; ++i) ++counts[PickSpeciesSlot(hole(), t.game.rng)];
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
    byColumn[static_cast<int>(t.game.fishing.FishSlots[1].X) / 10 + 1] += 1;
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
  for (int i = 0; i < 500; ++i) {
    Place(2, 1);
    const FishSlot& f = t.game.fishing.FishSlots[2];
    const int cx = static_cast<int>(f.X) / 10 + 1, cy = static_cast<int>(f.Y) / 10 + 1;
    if (hole().Grid[cx][cy] == 72) {
      EXPECT_EQ(cx, 5);
    }
    const int bottom = 12 * (hole().DepthByX[cx] + hole().DepthByY[cy]);
    EXPECT_LE(f.Depth, bottom);
    EXPECT_GE(f.Depth, 0);
  }
}

TEST_F(Placement, FallbackToWaterAndAGridWithoutWater) {
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) hole().Grid[x][y] = 10;  // land
  hole().Grid[7][3] = 30;                                   // one cell of shore water
  for (int i = 0; i < 200; ++i) {
    Place(1, 1);
    EXPECT_EQ(static_cast<int>(t.game.fishing.FishSlots[1].X) / 10 + 1, 7);
    EXPECT_EQ(static_cast<int>(t.game.fishing.FishSlots[1].Y) / 10 + 1, 3);
  }
  hole().Grid[7][3] = 10;  // no water at all: the fish still gets a place
  Place(1, 1);
  EXPECT_EQ(t.game.fishing.FishSlots[1].Species, 1);
}

TEST_F(Placement, PictureCodes) {
  struct Case {
    int species;
    int normal;
  };
  for (Case c : {Case{5, 5}, Case{34, 65}, Case{43, 74}, Case{44, 85}, Case{32, 33}, Case{33, 33}}) {
    for (int i = 1; i <= 33; ++i) t.game.world.SpeciesMap[i] = static_cast<uint8_t>(c.species);
    for (int i = 0; i < 200; ++i) {
      Place(1, 0);
      const FishSlot& f = t.game.fishing.FishSlots[1];
      const bool small = static_cast<int>(f.Length) < 13 && f.Length < 16.4;
      int expected = c.normal;
      if (c.species != 32 && c.species != 33 && small && c.normal < 85) expected += c.normal < 64 ? 32 : 10;
      EXPECT_EQ(f.PictureCode, expected) << c.species << " " << f.Length;
    }
  }
  // One largemouth in ten is the black one.
  for (int i = 1; i <= 33; ++i) t.game.world.SpeciesMap[i] = 30;
  int black = 0;
  for (int i = 0; i < 5000; ++i) {
    Place(1, 0);
    black += t.game.fishing.FishSlots[1].PictureCode == 32 || t.game.fishing.FishSlots[1].PictureCode == 64;
  }
  EXPECT_NEAR(black / 5000.0, 0.1, 0.015);
}

TEST_F(Placement, SnagsAndTurtlesInAHole) {
  for (int i = 1; i <= 33; ++i) t.game.world.SpeciesMap[i] = 33;
  Place(3, 1);
  const FishSlot& f = t.game.fishing.FishSlots[3];
  EXPECT_EQ(f.Length, 2.0);
  EXPECT_EQ(f.Weight, 1.0);
  EXPECT_EQ(f.Depth, 47);
  EXPECT_GE(f.X, 1);
  EXPECT_LE(f.X, 99);
}

TEST_F(Placement, ScreensaverFishHeightAndSpeed) {
  t.game.display.DisplayAdapter = 9;
  for (int i = 0; i < 300; ++i) {
    Place(1, 0);
    const FishSlot& f = t.game.fishing.FishSlots[1];
    EXPECT_GE(f.ImageY[1], 24);  // (0 + 16) x 1.5
    EXPECT_LE(f.ImageY[1], static_cast<int>((479.0 / 255 * 107 + 16) * 1.5) + 1);
    EXPECT_LE(std::abs(f.Speed), 6);
    EXPECT_GE(f.ImageX[1], -639);
    EXPECT_LE(f.ImageX[1], 639);
    EXPECT_EQ(f.ImageX[1], f.ImageX[2]);
  }
}

TEST_F(Placement, DamagedSpeciesMapLeavesTheSlotEmpty) {
  for (int i = 1; i <= 33; ++i) t.game.world.SpeciesMap[i] = 0;
  Place(1, 1);
  EXPECT_EQ(t.game.fishing.FishSlots[1].Species, 0);
}

TEST_F(Placement, StockHoleFillsSlotsOneToNAndNothingForZero) {
  t.game.fishing.FishSlots[1].Species = 7;
  Stock(0, 1);
  EXPECT_EQ(t.game.fishing.FishSlots[1].Species, 7);  // a count of 0 places no fish
  t.game.fishing.FishSlots[4].Species = 9;
  Stock(3, 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.game.fishing.FishSlots[i].Species, 1) << i;
  EXPECT_EQ(t.game.fishing.FishSlots[4].Species, 9);
}

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    t.game.catalogue = FixtureCatalogue();
    t.game.screen().SetMode(ScreenMode::kVga480);
    t.game.views.fish.WaterColour = 1;
  }
  uint8_t Px(int x, int y) { return t.game.screen().GetPixel(x, y); }
  TestGame t;
};

TEST_F(Drawing, NormalMirroredAndKeySkipped) {
  t.game.screen().Bar(0, 0, 639, 479, 9);
  DrawPicture(t.game, 1, 100, 50, false, 1);
  // Row 1 of the picture lands on y 51; its first pixel is the key colour and is not drawn.
  EXPECT_EQ(Px(100, 51), 9);
  EXPECT_EQ(Px(101, 51), 3);
  EXPECT_EQ(Px(102, 51), 2);
  EXPECT_EQ(Px(103, 54), 6);  // row 4: pixel colours 5, 6
  DrawPicture(t.game, 1, 300, 50, false, -1);
  EXPECT_EQ(Px(300, 51), 9);
  EXPECT_EQ(Px(299, 51), 3);
  EXPECT_EQ(Px(298, 51), 2);
  DrawPicture(t.game, 1, 100, 50, true, 1);  // erased in the water colour
  EXPECT_EQ(Px(101, 51), 1);
  EXPECT_EQ(Px(100, 51), 9);
}

TEST_F(Drawing, LargeIsTwoByTwo) {
  DrawPictureLarge(t.game, 1, 100, 50, false, 1);
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 2; ++dy) {
      EXPECT_EQ(Px(102 + dx, 51 + dy), 3);  // pixel 1 of row 1
      EXPECT_EQ(Px(104 + dx, 51 + dy), 2);  // pixel 2
    }
  EXPECT_EQ(Px(100, 51), 0);
}

TEST_F(Drawing, AnEntryOutsideTheBufferDrawsNothing) {
  t.game.catalogue.PictureOffset[7] = 55340;
  DrawPicture(t.game, 7, 10, 10, false, 1);
  DrawPictureLarge(t.game, 7, 10, 10, false, 1);
  DrawPictureText(t.game, 7, 1, 1);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(Px(x, 11), 0);
  t.game.catalogue.PictureWidth[8] = 0;  // a picture without pixels
  DrawPicture(t.game, 8, 10, 10, false, 1);
}

TEST_F(Drawing, TextHalfBlocks) {
  // A 4 x 4 picture at a place of its own: rows 0..3 = 22C9 / 24CD / 77EE / 1111, key 13.
  Catalogue& c = t.game.catalogue;
  c.PictureWidth[9] = 4;
  c.PictureHeight[9] = 4;
  c.PictureOffset[9] = 30001;
  const uint8_t bytes[] = {0x22, 0xC9, 0x24, 0xCD, 0x77, 0xEE, 0x11, 0x11};
  std::copy(std::begin(bytes), std::end(bytes), c.PictureBuffer.begin() + 30000);
  t.game.screen().SetMode(ScreenMode::kText80);
  DrawPictureText(t.game, 9, 10, 5);  // text rows 5 and 6 show pixel rows 0-1 and 2-3
  const Screen& s = t.game.screen();
  EXPECT_EQ(s.Cell(10, 5), (TextCell{219, 2}));
  EXPECT_EQ(s.Cell(11, 5), (TextCell{220, 0x24}));  // dark upper: lower half block, fg lower
  EXPECT_EQ(s.Cell(12, 5), (TextCell{219, 12}));
  EXPECT_EQ(s.Cell(13, 5), (TextCell{223, 0x19}));  // bright upper over the key (blue)
  EXPECT_EQ(s.Cell(10, 6), (TextCell{220, 0x71}));
  EXPECT_EQ(s.Cell(12, 6), (TextCell{223, 0x1E}));
  // The exit screen's form skips pixel row 0: row 1 shows pixel rows 1 and 2.
  RenderPictureText(t.game, 9, 30, 10, 1, 80);
  EXPECT_EQ(s.Cell(30, 11), (TextCell{220, 0x27}));
  EXPECT_EQ(s.Cell(31, 11), (TextCell{220, 0x47}));
  EXPECT_EQ(s.Cell(33, 11), (TextCell{220, 0x1E}));  // the key (blue) above yellow
}

TEST_F(Drawing, BrightPairLosesOneBrightness) {
  Catalogue& c = t.game.catalogue;
  c.PictureWidth[9] = 2;
  c.PictureHeight[9] = 2;
  c.PictureOffset[9] = 30001;
  c.PictureBuffer[30000] = 0xCC;  // 12 12
  c.PictureBuffer[30001] = 0xEE;  // 14 14
  t.game.screen().SetMode(ScreenMode::kText80);
  int upperDark = 0;
  for (int i = 0; i < 400; ++i) {
    DrawPictureText(t.game, 9, 1, 1);
    const TextCell cell = t.game.screen().Cell(1, 1);
    if (cell == TextCell{220, 0x4E}) ++upperDark;                     // 12 shown as 4 above 14
    else EXPECT_EQ(cell, (TextCell{223, 0x6C})) << int(cell.attr);  // 14 shown as 6 below 12
  }
  EXPECT_GT(upperDark, 150);
  EXPECT_LT(upperDark, 250);
}

TEST_F(Drawing, KeptImagesFacingBothWaysAndErased) {
  FishSlot& f = t.game.fishing.FishSlots[4];
  f.Species = 3;
  f.PictureCode = 1;
  f.Length = 14;
  t.game.screen().Bar(0, 0, 639, 479, 1);
  CacheFishPicture(t.game, 4, 200, 100);
  ASSERT_TRUE(t.game.views.fish.CachedSlots.test(4));
  const KeptPictures& k = t.game.views.fish.Kept[4];
  EXPECT_EQ(k.images[0].width, 40);
  EXPECT_EQ(k.images[0].height, 4);
  EXPECT_EQ(k.images[0].pixels[1], 3);    // as stored
  EXPECT_EQ(k.images[1].pixels[38], 3);   // mirrored
  EXPECT_EQ(k.images[0].pixels[0], 1);    // the key shows the water
  for (uint8_t p : k.images[2].pixels) EXPECT_EQ(p, 1);
  DrawCachedPicture(t.game, 4, 10, 10, 1);
  EXPECT_EQ(Px(11, 11), 3);
  ReleaseFishPictures(t.game);
  EXPECT_FALSE(t.game.views.fish.CachedSlots.any());
  // A long fish on a VGA adapter is kept at double size.
  t.game.display.DisplayAdapter = 9;
  f.Length = 17;
  CacheFishPicture(t.game, 4, 200, 100);
  EXPECT_EQ(t.game.views.fish.Kept[4].images[0].width, 80);
  EXPECT_EQ(t.game.views.fish.Kept[4].images[0].height, 8);
}

}  // namespace
}  // namespace tanglefin

namespace tanglefin {
namespace {

TEST(Drawing2, EraseFillsTheRectangleWithWaterAndFishPictureScalesWithLength) {
  TestGame t;
  t.game.catalogue = FixtureCatalogue();  // pictures of 40 x 4
  t.game.screen().SetMode(ScreenMode::kVga480);
  t.game.screen().Bar(0, 0, 639, 479, 12);
  t.game.views.fish.WaterColour = 3;
  ErasePicture(t.game, 1, 100, 50);
  // Rows y..y + height, columns x..x + width, in the water colour.
  EXPECT_EQ(t.game.screen().GetPixel(100, 50), 3);
  EXPECT_EQ(t.game.screen().GetPixel(140, 54), 3);
  EXPECT_EQ(t.game.screen().GetPixel(141, 54), 12);
  EXPECT_EQ(t.game.screen().GetPixel(100, 55), 12);

  FishSlot& f = t.game.fishing.FishSlots[1];
  f.Species = 4;
  f.PictureCode = 2;
  t.game.display.DisplayAdapter = 9;
  f.Length = 14;  // within the usual size: normal picture
  DrawFishPicture(t.game, 1, false, 300, 100);
  EXPECT_EQ(t.game.screen().GetPixel(301, 101), 3);  // pixel 1 of row 1
  EXPECT_EQ(t.game.screen().GetPixel(341, 102), 12);  // nothing past the picture's width
  f.Length = 17;  // longer than the usual maximum + 0.4: double size
  DrawFishPicture(t.game, 1, false, 300, 200);
  EXPECT_EQ(t.game.screen().GetPixel(302, 201), 3);
  EXPECT_EQ(t.game.screen().GetPixel(303, 202), 3);
  t.game.views.fish.WaterColour = 7;
  DrawFishPicture(t.game, 1, true, 300, 200);  // erased in the water colour
  EXPECT_EQ(t.game.screen().GetPixel(302, 201), 7);
  EXPECT_EQ(t.game.screen().GetPixel(304, 201), 7);
  EXPECT_EQ(t.game.screen().GetPixel(300, 201), 12);  // the key colour was never drawn
}

}  // namespace
}  // namespace tanglefin

namespace tanglefin {
namespace {

TEST(KeptPictures, StockingATwoPageScreenLeavesTheScreenAsItWas) {
  TestGame t;
  t.game.catalogue = FixtureCatalogue();
  ResetSpeciesMap(t.game.world);
  Hole& h = t.game.world.Holes[1];
  for (int i = 1; i <= 33; ++i) h.SpeciesStock[i] = 255;
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) h.Grid[x][y] = 84;
  t.game.screen().SetMode(ScreenMode::kVga350);
  t.game.display.TwoPages = 1;
  t.game.views.fish.WaterColour = 3;
  t.game.screen().Bar(0, 0, 639, 349, 12);
  const uint32_t seed = t.game.rng.seed;
  StockHole(t.game.fishing.FishSlots, 5, 1, h, t.game.world, t.game.catalogue, t.game.rng);
  // Keeping the pictures takes nothing from the rules' generator and draws nothing.
  const RandomGenerator after = t.game.rng;
  KeepStockedPictures(t.game, 5);
  EXPECT_EQ(t.game.rng.seed, after.seed);
  EXPECT_NE(seed, after.seed);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(t.game.views.fish.CachedSlots.test(static_cast<size_t>(i))) << i;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(t.game.screen().GetPixel(x, y), 12) << x << "," << y;
  // At night nothing is kept.
  ReleaseFishPictures(t.game);
  t.game.Session.NightFishing = 1;
  KeepStockedPictures(t.game, 5);
  EXPECT_FALSE(t.game.views.fish.CachedSlots.any());
}

TEST(KeptPictures, TextShadingDrawsFromTheLooksGenerator) {
  TestGame t;
  t.game.catalogue = FixtureCatalogue();
  Catalogue& c = t.game.catalogue;
  c.PictureWidth[9] = 2;
  c.PictureHeight[9] = 2;
  c.PictureOffset[9] = 30001;
  c.PictureBuffer[30000] = 0xCC;
  c.PictureBuffer[30001] = 0xEE;
  t.game.rng.seed = 99;
  DrawPictureText(t.game, 9, 1, 1);
  EXPECT_EQ(t.game.rng.seed, 99u);  // the rules' generator is left alone
}

}  // namespace
}  // namespace tanglefin
