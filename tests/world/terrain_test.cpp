// The terrain codes and their ranges, one definition for every rule: the edges of each range.
#include "world/terrain.h"

#include <gtest/gtest.h>

namespace tanglefin {
namespace {

TEST(Terrain, TheEdgesOfEachRange) {
  struct Case {
    uint8_t code;
    bool land, shore, mapWater, openWater, wading, current, stop;
  };
  const Case cases[] = {
      {1, true, false, false, false, false, false, false},
      {24, true, false, false, false, false, false, false},  // a cast landing here fails
      {25, false, true, false, true, false, false, false},   // passable, and water for a cast
      {28, false, true, false, true, false, false, false},
      {29, false, false, true, true, false, false, false},
      {33, false, false, true, true, true, false, false},  // a walker steps out into the water
      {36, false, false, true, true, true, true, false},
      {59, false, false, true, true, true, true, false},
      {60, false, false, true, true, true, false, false},
      {89, false, false, true, true, true, false, false},
      {90, false, false, true, false, false, false, false},  // map water, but no cast lands here
      {91, false, false, false, false, false, false, true},
      {128, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLand(c.code), c.land) << int(c.code);
    EXPECT_EQ(IsShore(c.code), c.shore) << int(c.code);
    EXPECT_EQ(IsMapWater(c.code), c.mapWater) << int(c.code);
    EXPECT_EQ(IsOpenWater(c.code), c.openWater) << int(c.code);
    EXPECT_EQ(IsWadingWater(c.code), c.wading) << int(c.code);
    EXPECT_EQ(IsCurrent(c.code), c.current) << int(c.code);
    EXPECT_EQ(IsStop(c.code), c.stop) << int(c.code);
  }
}

TEST(Terrain, CurrentsBySpeedDirectionAndKind) {
  EXPECT_TRUE(IsSlowCurrent(36) && IsSlowCurrent(47) && !IsSlowCurrent(48));
  EXPECT_TRUE(IsFastCurrent(48) && IsFastCurrent(59) && !IsFastCurrent(60));
  EXPECT_EQ(CurrentDirection(36), 0);  // north
  EXPECT_EQ(CurrentDirection(49), 1);  // south
  EXPECT_EQ(CurrentDirection(42), 2);  // east
  EXPECT_EQ(CurrentDirection(59), 3);  // west
  for (uint8_t c : {36, 39, 48, 51}) EXPECT_EQ(WaterFamily(c), 36) << int(c);
  for (uint8_t c : {40, 43, 52, 55}) EXPECT_EQ(WaterFamily(c), 37) << int(c);
  for (uint8_t c : {44, 47, 56, 59}) EXPECT_EQ(WaterFamily(c), 38) << int(c);
  EXPECT_EQ(WaterFamily(35), 0);
  EXPECT_EQ(WaterFamily(60), 0);
  EXPECT_TRUE(InFamily(52, 37));
  EXPECT_FALSE(InFamily(52, 36));
  EXPECT_TRUE(InFamily(80, 80));
}

}  // namespace
}  // namespace tanglefin
