// The species' standard weights (docs/balance/standard_weights.csv): the published Ws equations
// the landed fish's weights are compared with.
#pragma once

#include <array>
#include <string>

namespace tanglefin {

// log10 Ws = a + b log10 L, Ws in grams and L the total length in millimetres, and the species
// whose equation it is (empty: the species has none).
struct StandardWeight {
  double a = 0, b = 0;
  std::string of;
  bool Known() const { return !of.empty(); }
  // The standard weight in pounds of a fish `inches` long.
  double Pounds(double inches) const;
};
using StandardWeightTable = std::array<StandardWeight, 45>;  // [species 1..44]

// Reads the table; throws SourceError naming the line of a fault.
StandardWeightTable ReadStandardWeights(const std::string& path);

}  // namespace tanglefin
