// The rules of a visit to a hole: where the player starts, how many fish the hole holds this
// time, the water's colour, when the visit's time is up, the aim of a cast, the speedup menu.
#pragma once

#include <cstdint>

#include "world/world.h"

namespace tanglefin {

// A cell of a hole's 10 x 10 grid.
struct GridCell {
  int x = 5;
  int y = 5;
  bool operator==(const GridCell&) const = default;
};

// The direction keys (extended codes; the plain letters H, P, K, M act the same).
constexpr uint8_t kKeyUp = 72;
constexpr uint8_t kKeyDown = 80;
constexpr uint8_t kKeyLeft = 75;
constexpr uint8_t kKeyRight = 77;

// The start cell: the middle, or on foot the edge the player came in by (the last move's key).
GridCell HoleStartCell(bool inBoat, uint8_t lastMoveKey);
// The fish a visit stocks: the character's stock for the hole, at most the hole's cap; a running
// motor (level 1) scares half of them away, the jet motor (level 2) all of them.
int VisitFishCount(int holeStock, int stockCap, int motorOn);
// The character's stock entry of a hole (1-based index into `HoleStock`).
inline int HoleStockIndex(const World& world, int hole) { return world.StockBase + hole - 1; }
// The fishing view's water colour from the hole's water class.
uint8_t WaterColourOf(uint8_t waterClass);
// Whether a walker arriving on this cell of the hole has stepped into the water.
bool StepsIntoWater(bool inBoat, uint8_t cellCode);
// The depth of a hole cell in feet.
int CellDepthFeet(const Hole& hole, int column, int row);
// Whether the visit is over after a menu choice: the player is out of time, or (with two or more
// players) has used the rounds played so far plus a minute.
bool HoleTimeUp(double timeLeft, int playerCount, int sessionHours, int round);

// The first target of a cast: one cell from the player toward the middle of the grid.
GridCell AimStartTarget(GridCell player);
// Moves the target by a direction key; false (target unchanged) past the grid's edge. Other keys
// leave it alone and give true.
bool MoveAimTarget(GridCell& target, uint8_t keyCode);

// The speedup menu's entry for a factor (1, 2, 4, 8 give 1..4) and the factor of an entry.
int SpeedupEntry(uint8_t factor);
uint8_t SpeedupOfEntry(int entry);

}  // namespace tanglefin
