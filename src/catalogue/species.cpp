// Fish lengths and weights drawn by species, and the rules that place fish in a hole.
#include "catalogue/species.h"

#include "catalogue/catalogue.h"
#include "shell/random.h"

namespace tanglefin {

double RandomFishLength(const Catalogue& catalogue, RandomGenerator& rng, int species) {
  const SpeciesSizeRow& size = catalogue.SpeciesSize[species];
  const double sizeMin = size[kSizeMin];
  if (rng.Random() > 0.1)
    return size[kUsualMin] + (size[kUsualMax] - size[kUsualMin]) * rng.Random();
  if (rng.Random() > 0.02) return sizeMin + (size[kSizeMax] - sizeMin) * rng.Random();
  // A rare fish beyond the largest size; SizeMax + 1 is taken as a byte (255 + 1 gives 0), on
  // purpose (NOT-BUGS.md).
  const uint8_t beyond = static_cast<uint8_t>(size[kSizeMax] + 1);
  return sizeMin + (beyond - sizeMin) * rng.Random();
}

double FishWeight(const Catalogue& catalogue, RandomGenerator& rng, int species, double length) {
  // A divisor of 0 in a damaged catalogue is taken as 1 rather than dividing by zero.
  const int divisor = catalogue.SpeciesTable[species].WeightDivisor;
  const double weight = (length * length * length) / ((divisor == 0 ? 1 : divisor) * 50.0);
  return weight * (0.9 + 0.2 * rng.Random());
}

SizeMark IsTinyOrTrophy(const Catalogue& c, int species, double length) {
  const SpeciesSizeRow& size = c.SpeciesSize[species];
  if (2 * length > size[kUsualMax] + size[kSizeMax]) return SizeMark::kTrophy;
  if (2 * length < size[kSizeMin] + size[kUsualMin]) return SizeMark::kTiny;
  return SizeMark::kNone;
}

uint8_t GroupedCover(uint8_t code) {
  if (code >= 33 && code <= 35) return 33;
  if (code >= 36 && code <= 47) return 36;
  if (code >= 48 && code <= 59) return 48;
  if (code >= 60 && code <= 62) return 60;
  if (code >= 63 && code <= 65) return 63;
  if (code >= 72 && code <= 74) return 72;
  return code;
}

int StartingCoverPreference(uint32_t n) {
  if (n < 50) return 1;
  if (n < 80) return 2;
  if (n < 95) return 3;
  return 4;
}

bool DepthFits(const Catalogue& c, int species, int depthInches) {
  // Only the depth's low byte counts, so a cell 30 feet deep (360 inches) fits as 104 inches
  // (NOT-BUGS.md).
  const int d = depthInches & 0xFF;
  const Species& sp = c.SpeciesTable[species];
  return sp.DepthMin < d && (d < sp.DepthMax || sp.DepthMax == 255);
}

std::string SpeciesName(const Catalogue& c, int species, uint8_t choice) {
  return c.SpeciesTable[species].Names[choice >= 1 && choice <= 3 ? choice - 1 : 0];
}

}  // namespace tanglefin
