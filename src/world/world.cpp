// The world model's basic operations.
#include "world/world.h"

namespace tanglefin {

void ResetSpeciesMap(World& world) {
  for (int i = 1; i <= 33; ++i) world.SpeciesMap[i] = static_cast<uint8_t>(i);
}

}  // namespace tanglefin
