// The checks of what a player relies on in a world: where the walk and the boat can get to.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

namespace tanglefin {

// Whether map position x, y (from 1) lies in one of the world's map regions.
bool InsideSomeRegion(const World& world, int x, int y);

// Every fault a player would meet, one line each ("the hole \"Big Rock\" at 12 30 cannot be
// reached from the start"); empty when the world is sound. `storeTile` is the tile the store is
// drawn with; a world showing it must let a walker come up to it.
std::vector<std::string> CheckWorldPlay(const World& world, int storeTile);

}  // namespace tanglefin
