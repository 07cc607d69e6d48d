// The rules of a visit to a hole: start cell, fish count, water colour, time checks, aim, speedup.
#include "fishing/hole_rules.h"

#include <cmath>

namespace tanglefin {

GridCell HoleStartCell(bool inBoat, uint8_t lastMoveKey) {
  GridCell cell;
  if (inBoat) return cell;
  switch (lastMoveKey) {
    case kKeyUp:
      cell.y = 10;
      break;  // came in from below
    case kKeyDown:
      cell.y = 1;
      break;  // from above
    case kKeyLeft:
      cell.x = 10;
      break;  // from the right
    case kKeyRight:
      cell.x = 1;
      break;  // from the left
    default:
      break;
  }
  return cell;
}

int VisitFishCount(int holeStock, int stockCap, int motorOn) {
  int n = holeStock < stockCap ? holeStock : stockCap;
  if (n < 0) n = 0;
  if (motorOn == 1) n /= 2;
  if (motorOn == 2) n = 0;
  return n;
}

uint8_t WaterColourOf(uint8_t waterClass) {
  if (waterClass <= 23) return 6;
  if (waterClass < 72) return 3;
  return 1;
}

bool StepsIntoWater(bool inBoat, uint8_t cellCode) {
  return !inBoat && cellCode >= 33 && cellCode <= 89;
}

int CellDepthFeet(const Hole& hole, int column, int row) {
  return hole.DepthByX[column] + hole.DepthByY[row];
}

bool HoleTimeUp(double timeLeft, int playerCount, int sessionHours, int round) {
  if (timeLeft < 0) return true;
  if (playerCount < 2) return false;
  const long minutes = static_cast<long>(std::trunc(timeLeft));
  return minutes < sessionHours * 60L - 15L * round - 1;
}

GridCell AimStartTarget(GridCell player) {
  return GridCell{player.x >= 6 ? player.x - 1 : player.x + 1,
                  player.y >= 6 ? player.y - 1 : player.y + 1};
}

bool MoveAimTarget(GridCell& target, uint8_t keyCode) {
  GridCell moved = target;
  switch (keyCode) {
    case kKeyUp:
      --moved.y;
      break;
    case kKeyDown:
      ++moved.y;
      break;
    case kKeyLeft:
      --moved.x;
      break;
    case kKeyRight:
      ++moved.x;
      break;
    default:
      return true;
  }
  if (moved.x < 1 || moved.x > 10 || moved.y < 1 || moved.y > 10) return false;
  target = moved;
  return true;
}

int SpeedupEntry(uint8_t factor) {
  switch (factor) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 8:
      return 4;
    default:
      return 3;
  }
}

uint8_t SpeedupOfEntry(int entry) {
  static constexpr uint8_t kFactors[] = {1, 2, 4, 8};
  return entry >= 1 && entry <= 4 ? kFactors[entry - 1] : 4;
}

}  // namespace tanglefin
