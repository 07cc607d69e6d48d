// The game's random generator: a 32-bit linear congruential generator, the same on every compiler.
#pragma once

#include <cstdint>

namespace tanglefin {

struct RandomGenerator {
  uint32_t seed = 0;

  void Step() { seed = seed * 134775813u + 1u; }
  // A whole number 0..n-1 (0 when n is 0).
  uint32_t Random(uint32_t n) {
    Step();
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
  }
  // A real number in [0, 1).
  double Random() {
    Step();
    return seed * (1.0 / 4294967296.0);  // the same value as dividing by 2^32, without a division
  }
};

}  // namespace tanglefin
