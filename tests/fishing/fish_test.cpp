// Fish placement in a hole and the drawing of fish pictures in graphics and in text.
#include "fishing/fish.h"
#include "fishing/fish_pictures.h"

#include <gtest/gtest.h>

#include <map>

#include "fixtures/catalogue_files.h"
#include "shell/game.h"

namespace tanglefin {
namespace {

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
    if (cell == TextCell{220, 0x4E})
      ++upperDark;  // 12 shown as 4 above 14
    else
      EXPECT_EQ(cell, (TextCell{223, 0x6C})) << int(cell.attr);  // 14 shown as 6 below 12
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
  const KeptPictures& k = t.game.views.fish.kept[4];
  EXPECT_EQ(k.images[0].width, 40);
  EXPECT_EQ(k.images[0].height, 4);
  EXPECT_EQ(k.images[0].pixels[1], 3);   // as stored
  EXPECT_EQ(k.images[1].pixels[38], 3);  // mirrored
  EXPECT_EQ(k.images[0].pixels[0], 1);   // the key shows the water
  for (uint8_t p : k.images[2].pixels) EXPECT_EQ(p, 1);
  DrawCachedPicture(t.game, 4, 10, 10, 1);
  EXPECT_EQ(Px(11, 11), 3);
  ReleaseFishPictures(t.game);
  EXPECT_FALSE(t.game.views.fish.CachedSlots.any());
  // A long fish on a VGA adapter is kept at double size.
  t.game.display.DisplayAdapter = 9;
  f.Length = 17;
  CacheFishPicture(t.game, 4, 200, 100);
  EXPECT_EQ(t.game.views.fish.kept[4].images[0].width, 80);
  EXPECT_EQ(t.game.views.fish.kept[4].images[0].height, 8);
}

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
  EXPECT_EQ(t.game.screen().GetPixel(301, 101), 3);   // pixel 1 of row 1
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
  for (int i = 1; i <= 5; ++i)
    EXPECT_TRUE(t.game.views.fish.CachedSlots.test(static_cast<size_t>(i))) << i;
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

TEST(KeptPictures, AFixedBudgetDecidesWhatIsKept) {
  // Three images a slot, counted at the size the graphics library reports for one of them: the
  // pictures of a whole hole of ordinary fish fit; a hole of the largest pictures does not, and
  // the slots past the budget are drawn without kept images, the same on every machine.
  TestGame t;
  t.game.catalogue = FixtureCatalogue();
  Catalogue& c = t.game.catalogue;
  c.PictureWidth[9] = 254;
  c.PictureHeight[9] = 200;
  c.PictureOffset[9] = 1;
  auto fishOf = [&](int slot, int code) {
    FishSlot& f = t.game.fishing.FishSlots[slot];
    f.Species = 3;
    f.PictureCode = static_cast<uint8_t>(code);
    f.Length = 17;  // long: double size on VGA
  };
  for (int i = 1; i <= 32; ++i) {
    fishOf(i, 1);
    CacheFishPicture(t.game, i, 0, 0);
  }
  EXPECT_EQ(t.game.views.fish.CachedSlots.count(), 32u);
  ReleaseFishPictures(t.game);

  const long one = Screen::ImageSize(0, 1, 2 * 254 - 1, 2 * 200);
  const long fit = kKeptPictureBudget / (3 * one);
  ASSERT_GE(fit, 1);
  ASSERT_LT(fit, 32);
  for (int i = 1; i <= 32; ++i) {
    fishOf(i, 9);
    CacheFishPicture(t.game, i, 0, 0);
  }
  EXPECT_EQ(static_cast<long>(t.game.views.fish.CachedSlots.count()), fit);
  EXPECT_TRUE(t.game.views.fish.CachedSlots.test(1));
  EXPECT_FALSE(t.game.views.fish.CachedSlots.test(32));
  EXPECT_EQ(t.game.views.fish.kept[32].size, 0);
  // Keeping a slot again replaces what it kept instead of counting it twice.
  CacheFishPicture(t.game, 1, 0, 0);
  EXPECT_TRUE(t.game.views.fish.CachedSlots.test(1));
  ReleaseFishPictures(t.game);
  CacheFishPicture(t.game, 32, 0, 0);
  EXPECT_TRUE(t.game.views.fish.CachedSlots.test(32));
}

}  // namespace
}  // namespace tanglefin
