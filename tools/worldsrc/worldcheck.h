// The checks of what a player relies on in a world: where the walk and the boat can get to.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

namespace tanglefin {

// Whether map position x, y (from 1) lies in one of the world's map regions.
bool InsideSomeRegion(const World& world, int x, int y);

// Every fault a player would meet, one line each ("the hole \"Big Rock\" at 12 30 cannot be
// reached from the start"); empty when the world is sound. Among them, every current cell a boat
// can get to whose idle boat (DriftIdleBoat) meets more than kIdleHazardsAnHour hazards in a game
// hour ("an idle boat on the current at 15 8 meets 212 hazards in a game hour, the last at
// 15 9"). `storeTile` is the tile the store is drawn with; a world showing it must let a walker
// come up to it.
std::vector<std::string> CheckWorldPlay(const World& world, int storeTile);

// What an idle boat put on a current meets in a game hour of drifting by the map's rules.
struct IdleDrift {
  int hazards = 0;  // logs, rocks and undertow run up on, falls gone over, capsizes
  int lastX = 0;    // where it met the last of them (0 0 when none)
  int lastY = 0;
  int restX = 0;  // where the boat is after the hour
  int restY = 0;
};
// The most hazards an idle boat may meet in a game hour: the warnings a player gets before a
// boat can capsize.
constexpr int kIdleHazardsAnHour = 3;
IdleDrift DriftIdleBoat(const World& world, int x, int y);

}  // namespace tanglefin
