// The rules of a hole visit: start cell, fish count, water colour, time checks, aim, speedup.
#include "fishing/hole_rules.h"

#include <gtest/gtest.h>

namespace tanglefin {
namespace {

// The key is the last step's direction, so a walker going right enters at column 1. Without an
// arrow key the start is the middle cell (5, 5), and a boat starts there even after an arrow key.
TEST(HoleVisitRules, AWalkerStartsOnTheEdgeCrossedAndABoatInTheMiddle) {
  EXPECT_EQ(HoleStartCell(false, kKeyRight), (GridCell{1, 5}));  // arrived from the left
  EXPECT_EQ(HoleStartCell(false, kKeyLeft), (GridCell{10, 5}));
  EXPECT_EQ(HoleStartCell(false, kKeyUp), (GridCell{5, 10}));
  EXPECT_EQ(HoleStartCell(false, kKeyDown), (GridCell{5, 1}));
  EXPECT_EQ(HoleStartCell(false, 0), (GridCell{5, 5}));
  EXPECT_EQ(HoleStartCell(true, kKeyRight), (GridCell{5, 5}));
}

TEST(HoleVisitRules, TheFishCountIsCappedAndScaredByARunningMotor) {
  // The cap applies before the motor: stock 40 is cut to 25, then motor 1 halves it to 12,
  // rounding down. Motor 2 leaves no fish, and motor 3 changes nothing.
  struct Case {
    int stock, cap, motor, n;
  } const cases[] = {
      {40, 25, 0, 25}, {40, 25, 1, 12}, {40, 25, 2, 0},  {40, 25, 3, 25},
      {7, 25, 1, 3},   {0, 25, 0, 0},   {20, 25, 0, 20},
  };
  for (const Case& c : cases) {
    // Labels a failure with its row: stock 40 with motor 1 prints 4001.
    SCOPED_TRACE(c.stock * 100 + c.motor);
    EXPECT_EQ(VisitFishCount(c.stock, c.cap, c.motor), c.n);
  }
}

TEST(HoleVisitRules, WaterColourAndSteppingIntoTheWater) {
  EXPECT_EQ(WaterColourOf(0), 6);
  EXPECT_EQ(WaterColourOf(23), 6);
  EXPECT_EQ(WaterColourOf(24), 3);
  EXPECT_EQ(WaterColourOf(71), 3);
  EXPECT_EQ(WaterColourOf(72), 1);
  // On foot, tiles 33 to 89 count as water, both ends included; in a boat the tile does not
  // matter.
  EXPECT_FALSE(StepsIntoWater(false, 32));
  EXPECT_TRUE(StepsIntoWater(false, 33));
  EXPECT_TRUE(StepsIntoWater(false, 89));
  EXPECT_FALSE(StepsIntoWater(false, 90));
  EXPECT_FALSE(StepsIntoWater(true, 40));
}

TEST(HoleVisitRules, TheVisitEndsWhenTimeRunsOutOrTheRoundIsUsedUp) {
  // One player keeps the hole until the clock passes 0.
  EXPECT_FALSE(HoleTimeUp(0.0, 1, 2, 5));
  EXPECT_TRUE(HoleTimeUp(-0.01, 1, 2, 1));
  // Two players, two hours, round 1: the hole is kept down to 104 whole minutes left.
  EXPECT_FALSE(HoleTimeUp(104.9, 2, 2, 1));
  EXPECT_FALSE(HoleTimeUp(104.0, 2, 2, 1));
  // The fraction is dropped before comparing: 103.99 counts as 103, below 104, while 104.0 still
  // keeps the hole.
  EXPECT_TRUE(HoleTimeUp(103.99, 2, 2, 1));
  // Round 3 of a one-hour session with four players: down to 14.
  EXPECT_FALSE(HoleTimeUp(14.5, 4, 1, 3));
  EXPECT_TRUE(HoleTimeUp(13.5, 4, 1, 3));
  EXPECT_TRUE(HoleTimeUp(-1, 2, 4, 1));
}

TEST(HoleVisitRules, TheAimStartsTowardTheMiddleAndStopsAtTheEdge) {
  // Each coordinate moves one cell on its own: 5 or less goes up, 6 or more goes down. The target
  // therefore stays on the grid and differs from the angler's cell.
  EXPECT_EQ(AimStartTarget({1, 5}), (GridCell{2, 6}));
  EXPECT_EQ(AimStartTarget({6, 10}), (GridCell{5, 9}));
  EXPECT_EQ(AimStartTarget({5, 6}), (GridCell{6, 5}));
  GridCell t{1, 10};
  EXPECT_FALSE(MoveAimTarget(t, kKeyLeft));
  EXPECT_FALSE(MoveAimTarget(t, kKeyDown));
  EXPECT_EQ(t, (GridCell{1, 10}));
  EXPECT_TRUE(MoveAimTarget(t, kKeyUp));
  EXPECT_TRUE(MoveAimTarget(t, kKeyRight));
  EXPECT_EQ(t, (GridCell{2, 9}));
  t = {10, 1};
  EXPECT_FALSE(MoveAimTarget(t, kKeyRight));
  EXPECT_FALSE(MoveAimTarget(t, kKeyUp));
  // True means only that the edge did not refuse the key; an unrelated key also returns true, with
  // the target unmoved.
  EXPECT_TRUE(MoveAimTarget(t, 'x'));
  EXPECT_EQ(t, (GridCell{10, 1}));
}

TEST(HoleVisitRules, TheSpeedupMenuEntries) {
  EXPECT_EQ(SpeedupEntry(1), 1);
  EXPECT_EQ(SpeedupEntry(2), 2);
  EXPECT_EQ(SpeedupEntry(4), 3);
  EXPECT_EQ(SpeedupEntry(8), 4);
  // The inverse of SpeedupEntry: entry n stands for 2 to the power n - 1, so entry 4 is 8x.
  EXPECT_EQ(SpeedupOfEntry(1), 1);
  EXPECT_EQ(SpeedupOfEntry(2), 2);
  EXPECT_EQ(SpeedupOfEntry(3), 4);
  EXPECT_EQ(SpeedupOfEntry(4), 8);
}

TEST(HoleVisitRules, ACellsDepthIsItsColumnsPlusItsRows) {
  Hole hole;
  hole.DepthByX[3] = 4;
  hole.DepthByY[7] = -1;
  EXPECT_EQ(CellDepthFeet(hole, 3, 7), 3);
  World world;
  world.StockBase = 40;
  // Holes count from 1, so hole 1 sits at the base itself: 40 + 3 - 1 = 42.
  EXPECT_EQ(HoleStockIndex(world, 3), 42);
}

}  // namespace
}  // namespace tanglefin
