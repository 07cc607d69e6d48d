// The terrain codes of map and hole cells and their ranges: the one definition every rule uses.
#pragma once

#include <cstdint>

namespace tanglefin {

namespace terrain {

constexpr uint8_t kHorsenettle = 3;
constexpr uint8_t kIce = 16;
constexpr uint8_t kThinIce = 17;
constexpr uint8_t kTree = 2;
constexpr uint8_t kWaterfall = 75;
constexpr uint8_t kUndertow = 78;
constexpr uint8_t kDam = 93;
constexpr uint8_t kCliffs = 94;
constexpr uint8_t kOtherInBoat = 97;
constexpr uint8_t kPlayerInBoat = 98;
constexpr uint8_t kOtherOnFoot = 99;
constexpr uint8_t kPlayerOnFoot = 100;
constexpr uint8_t kHills = 101;
constexpr uint8_t kCave = 102;
// The base pictures of the three water kinds; the current tiles are made from them.
constexpr uint8_t kWaterKinds[3] = {36, 37, 38};

}  // namespace terrain

// Land, on foot only: 1..24.
constexpr bool IsLand(uint8_t c) { return c >= 1 && c <= 24; }
// Passable on foot and by boat (26..28 a boat left at the shore): 25..28.
constexpr bool IsShore(uint8_t c) { return c >= 25 && c <= 28; }
// Map water, by boat only (the holes 69..71 can also be walked onto): 29..90.
constexpr bool IsMapWater(uint8_t c) { return c >= 29 && c <= 90; }
// Shore water where a boat may be left: 30..35.
constexpr bool IsBoatShore(uint8_t c) { return c >= 30 && c <= 35; }
// A hole cell a cast may land in and a fish may be put in: 25..89 (24 and 90 are not).
constexpr bool IsOpenWater(uint8_t c) { return c >= 25 && c <= 89; }
// A hole cell a walker steps out into the water on: 33..89.
constexpr bool IsWadingWater(uint8_t c) { return c >= 33 && c <= 89; }
// Currents: slow 36..47, fast 48..59; the direction is code mod 4 (0 north, 1 south, 2 east,
// 3 west).
constexpr bool IsSlowCurrent(uint8_t c) { return c >= 36 && c <= 47; }
constexpr bool IsFastCurrent(uint8_t c) { return c >= 48 && c <= 59; }
constexpr bool IsCurrent(uint8_t c) { return c >= 36 && c <= 59; }
constexpr int CurrentDirection(uint8_t c) { return c % 4; }
constexpr bool IsLogs(uint8_t c) { return c >= 60 && c <= 62; }
constexpr bool IsRocks(uint8_t c) { return c >= 63 && c <= 65; }
constexpr bool IsRapids(uint8_t c) { return c >= 66 && c <= 68; }
constexpr bool IsHole(uint8_t c) { return c >= 69 && c <= 71; }
// Codes that cannot be entered at all (the stop codes): 91..128.
constexpr bool IsStop(uint8_t c) { return c >= 91; }

// The water kind 36, 37 or 38 of a current code 36..59 (36..39 and 48..51 are kind 36, 40..43 and
// 52..55 kind 37, 44..47 and 56..59 kind 38), or 0.
constexpr int WaterFamily(uint8_t c) {
  if ((c >= 36 && c <= 39) || (c >= 48 && c <= 51)) return 36;
  if ((c >= 40 && c <= 43) || (c >= 52 && c <= 55)) return 37;
  if ((c >= 44 && c <= 47) || (c >= 56 && c <= 59)) return 38;
  return 0;
}
// Whether a cell code shows tile t: the same code, or a current of t's water kind.
constexpr bool InFamily(uint8_t c, int t) {
  if (c == t) return true;
  return (t >= 36 && t <= 38) && WaterFamily(c) == t;
}

// The frame tile shown for cell code c (36..59 animate, others show themselves) at phase p 0..3:
// the frame tiles of the four phases, by the cell's water kind and direction.
inline uint8_t AnimatedTile(uint8_t c, int p) {
  static constexpr uint8_t kFrames[12][4] = {
      {36, 48, 49, 50}, {36, 50, 49, 48}, {36, 41, 40, 39}, {36, 39, 40, 41},
      {37, 51, 52, 53}, {37, 53, 52, 51}, {37, 44, 43, 42}, {37, 42, 43, 44},
      {38, 54, 55, 56}, {38, 56, 55, 54}, {38, 47, 46, 45}, {38, 45, 46, 47},
  };
  if (c < 36 || c > 59) return c;
  return kFrames[(c - 36) % 12][p & 3];
}

}  // namespace tanglefin
