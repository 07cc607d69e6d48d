// The species' all-tackle world records (data/records/world_records.csv) and the content checks
// that keep the catalogue's fish and the starting records below them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace tanglefin {

struct WorldRecord {
  std::string name;
  double pounds = 0;  // 0: no figure, the species is not checked
  std::string basis;  // igfa, largest, same or none (the file's header says what each means)
};
using WorldRecordTable = std::array<WorldRecord, 45>;  // [species 1..44]

// The greatest fish of a species may outweigh its world record by this share at most.
constexpr double kGreatestOverWorldRecord = 1.1;

// Reads the table; throws SourceError naming the line of a fault (a species out of order or
// missing, a weight that is not a number, an unknown basis, a figure with basis none).
WorldRecordTable ReadWorldRecords(const std::string& path);

// The heaviest fish the catalogue can make of a species: the longest a fish is drawn (just under
// SizeMax + 1, the rare fish beyond the largest size) at the top of the weight's random factor.
double GreatestPossibleWeight(const Catalogue& catalogue, int species);

// One line for each species whose greatest possible fish is more than kGreatestOverWorldRecord
// times its record ("species 19 Flathead Catfish: ..."); empty when every species keeps to it.
std::vector<std::string> SpeciesOverWorldRecords(const Catalogue& catalogue,
                                                 const WorldRecordTable& records);

// tfdata compile's check: reads dataDir/records/world_records.csv and throws SourceError
// listing every species that breaks it.
void CheckSpeciesAgainstWorldRecords(const Catalogue& catalogue, const std::string& dataDir);

}  // namespace tanglefin
