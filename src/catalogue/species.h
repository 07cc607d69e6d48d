// Fish sizes and weights by species, the TINY and TROPHY marks, and cover and depth rules.
#pragma once

#include <cstdint>
#include <string>

namespace tanglefin {

struct Catalogue;
struct RandomGenerator;

enum class SizeMark { kNone, kTiny, kTrophy };

double RandomFishLength(const Catalogue& catalogue, RandomGenerator& rng, int species);
double FishWeight(const Catalogue& catalogue, RandomGenerator& rng, int species, double length);
// The species the catch calls unusual ("You catch an unusual species!").
constexpr bool IsUnusualSpecies(int species) {
  switch (species) {
    case 6:
    case 12:
    case 14:
    case 19:
    case 22:
    case 29:
    case 31:
    case 35:
    case 39:
    case 41:
    case 44:
      return true;
    default:
      return false;
  }
}
SizeMark IsTinyOrTrophy(const Catalogue& catalogue, int species, double length);
// A hole cell code as the cover rules see it (33..35 count as 33, 36..47 as 36, ...).
uint8_t GroupedCover(uint8_t cellCode);
// The preference (1..4) a placement starts from, for a draw n of 0..99.
int StartingCoverPreference(uint32_t n);
// Whether a fish of the species fits at a depth in inches (only its low byte counts).
bool DepthFits(const Catalogue& catalogue, int species, int depthInches);
// Names[choice] of the species (choice 1..3; anything else shows the first name).
std::string SpeciesName(const Catalogue& catalogue, int species, uint8_t choice);

}  // namespace tanglefin
