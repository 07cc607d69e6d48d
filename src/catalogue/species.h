// Fish sizes and weights by species, the TINY and TROPHY marks, and cover and depth rules.
#pragma once

#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;
struct Catalogue;

enum class SizeMark { kNone, kTiny, kTrophy };

double RandomFishLength(Game& game, int species);
double FishWeight(Game& game, int species, double length);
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
