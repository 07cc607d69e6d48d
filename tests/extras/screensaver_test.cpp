// The screensaver run headless: sets of fish by the clock, swimming, turning, and the key.
#include "extras/screensaver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fishing/fish.h"
#include "fixtures/catalogue_files.h"
#include "shell/game.h"

namespace tanglefin {
namespace {

class Screensaver : public ::testing::Test {
 protected:
  void SetUp() override {
    t.game.catalogue = FixtureCatalogue();
    for (int h = 1; h <= 12; ++h) {
      t.game.world.Holes[h].SpeciesStock = t.game.catalogue.SampleHoleStock[h];
      t.game.world.Holes[h].StockCap = static_cast<uint8_t>(h);
    }
    ResetSpeciesMap(t.game.world);
    t.game.display.DisplayAdapter = 9;
    t.platform.SetStartTime({10, 0, 0, 0});
  }
  TestGame t;
};

TEST_F(Screensaver, SetsChangeWithTheMinutesAndTheKeyIsConsumed) {
  t.game.config.SaverMinutes = 2;
  t.game.config.SaverFishCount = 5;
  t.platform.PushWait(5 * 60 * 1000 + 500);  // a key after five minutes
  t.platform.PushKey('k');
  t.platform.PushKey('z');
  RunScreensaver(t.game);
  // Sets at minutes 0, 2 and 4: the third sample hole is showing.
  EXPECT_EQ(t.game.views.saver.saverHole, 3);
  EXPECT_EQ(t.platform.ReadKey(), 'z');
  EXPECT_EQ(t.game.screen().Mode(), ScreenMode::kVga480);
  EXPECT_FALSE(t.game.views.fish.CachedSlots.any());  // released at the end
  EXPECT_GE(t.platform.NowUs(), 300000000);
}

TEST_F(Screensaver, ALengthOfZeroMakesANewSetEveryFrameAndPacesThem) {
  // Every pass is due for a new set; each still waits for its frame instead of looping without
  // ever looking at the clock.
  t.game.config.SaverMinutes = 0;
  t.game.config.SaverFishCount = 3;
  t.platform.PushWait(2000);
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  EXPECT_GE(t.platform.NowUs(), 2000000);
  // Sets at .00, .09 .. .99 of each second (twelve a second), then the key at 10:00:02.00:
  // 24 sets in all, the last of them at sample hole 12.
  EXPECT_EQ(t.game.views.saver.saverHole, 12);
}

TEST_F(Screensaver, NextRunGoesOnToTheNextHole) {
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 1);
  t.platform.PushKey('b');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 2);
  t.game.views.saver.saverHole = 12;
  t.platform.PushKey('c');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 1);
}

TEST_F(Screensaver, SetBeganLateInTheHourChangesAtTheTurn) {
  t.platform.SetStartTime({10, 55, 0, 0});
  t.game.config.SaverMinutes = 10;
  t.platform.PushWait(4 * 60 * 1000 + 59000);  // 10:59:59: still the first set
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 1);
  t.game.views.saver.saverHole = 0;
  t.platform.SetStartTime({10, 55, 0, 0});
  t.platform.PushWait(5 * 60 * 1000 + 1000);  // past 11:00: the minute dropped below 55
  t.platform.PushKey('b');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 2);
}

TEST_F(Screensaver, NumberAtHolesUsesEachHolesOwnCount) {
  t.game.config.SaverFishCount = 0;
  t.game.views.saver.saverHole = 6;
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  EXPECT_EQ(t.game.views.saver.saverHole, 7);
  int fish = 0;
  for (int i = 1; i <= 32; ++i) fish += t.game.fishing.FishSlots[i].Species != 0;
  EXPECT_EQ(fish, 7);
}

TEST_F(Screensaver, WaterAndFishOnTheScreen) {
  t.game.config.SaverBackground = 3;
  t.game.config.SaverFishCount = 32;
  t.platform.PushWait(20000);
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  const Screen& s = t.game.screen();
  int water = 0, fish = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) (s.GetPixel(x, y) == 3 ? water : fish) += 1;
  EXPECT_GT(water, 50000);
  EXPECT_GT(fish, 20);  // some of the 32 fish have swum in within 20 seconds
}

TEST_F(Screensaver, FishTurnRoundBeyondTheEdge) {
  t.game.config.SaverFishCount = 1;
  for (int i = 1; i <= 33; ++i) t.game.world.Holes[1].SpeciesStock[i] = 255;
  t.game.catalogue.SpeciesTable[1].MaxSpeed = 6;
  t.game.catalogue.SpeciesTable[1].SpeedStep = 0;  // keeps its speed
  t.platform.PushWait(60000);
  t.platform.PushKey('a');
  // Follow the fish: it never gets more than 200 pixels and one step beyond either edge.
  RunScreensaver(t.game);
  const FishSlot& f = t.game.fishing.FishSlots[1];
  EXPECT_GE(f.ImageX[1], -200 - 2 * 6 - 1);
  EXPECT_LE(f.ImageX[1], 639 + 200 + 2 * 6 + 1);
}

TEST_F(Screensaver, FramesFollowTheHundredthsCounterAndItsWrap) {
  // One slow fish that keeps its speed; a seed whose fish swims well inside the turning points.
  t.game.config.SaverFishCount = 1;
  t.game.config.SaverMinutes = 60;
  for (int i = 1; i <= 33; ++i) t.game.world.Holes[1].SpeciesStock[i] = 255;
  t.game.catalogue.SpeciesTable[1].MaxSpeed = 2;
  t.game.catalogue.SpeciesTable[1].SpeedStep = 0;
  FishSlot start;
  uint32_t seed = 1;
  for (;; ++seed) {
    TestGame twin;
    twin.game.catalogue = t.game.catalogue;
    twin.game.world = t.game.world;
    twin.game.display.DisplayAdapter = 9;
    twin.game.rng.seed = seed;
    StockHole(twin.game.fishing.FishSlots, 1, 0, twin.game.world.Holes[1], twin.game.world,
              twin.game.catalogue, twin.game.rng, twin.game.display.DisplayAdapter);
    start = twin.game.fishing.FishSlots[1];
    if (std::abs(start.Speed) == 1 && start.ImageX[1] > 100 && start.ImageX[1] < 500) break;
  }
  t.game.rng.seed = seed;
  t.platform.PushWait(10005);  // a key at 10:00:10.005
  t.platform.PushKey('a');
  RunScreensaver(t.game);
  const FishSlot& f = t.game.fishing.FishSlots[1];
  ASSERT_EQ(f.Speed, start.Speed);
  // A frame comes when the counter is more than 8 past the last frame's or has wrapped round:
  // at .00, .09, .18 ... .99 of every second, twelve a second, and one more at 10:00:10.00.
  // Each frame moves the fish by twice its speed on VGA.
  EXPECT_EQ((start.ImageX[1] - f.ImageX[1]) / (2 * start.Speed), 10 * 12 + 1);
}

TEST_F(Screensaver, WithoutAdapterTheFishSwimInHalfBlocksOnTheWater) {
  TestGame u(0);
  u.game.catalogue = FixtureCatalogue();
  for (int h = 1; h <= 12; ++h) {
    u.game.world.Holes[h].SpeciesStock = u.game.catalogue.SampleHoleStock[h];
    u.game.world.Holes[h].StockCap = static_cast<uint8_t>(h);
  }
  ResetSpeciesMap(u.game.world);
  u.game.config.SaverBackground = 3;
  u.game.config.SaverFishCount = 32;
  u.platform.SetStartTime({10, 0, 0, 0});
  u.platform.PushWait(3000);
  u.platform.PushKey('q');
  RunScreensaver(u.game);
  const Screen& screen = u.game.screen();
  EXPECT_EQ(screen.Mode(), ScreenMode::kText80);
  EXPECT_EQ(u.platform.KeysLeft(), 0u);
  EXPECT_FALSE(screen.CursorOnScreen());
  // Every cell is water (a full block in the background colour) or a piece of a fish in half
  // blocks; some fish are in view.
  int water = 0, fish = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const TextCell& cell = screen.Cell(col, row);
      if (cell == TextCell{219, 3}) {
        ++water;
        continue;
      }
      ++fish;
      EXPECT_TRUE(cell.ch == 219 || cell.ch == 220 || cell.ch == 223) << col << "," << row;
      EXPECT_EQ(cell.attr & 0x80, 0) << col << "," << row;
    }
  EXPECT_GT(fish, 0);
  EXPECT_GT(water, fish);
}

}  // namespace
}  // namespace tanglefin
