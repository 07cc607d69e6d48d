// The starting records made again from the angler's landed fish: each species' five biggest at
// the 99th to 95th percentiles of its landed weights, below its world record.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/datasrc/world_records.h"

namespace tanglefin {

// The percentile (0..1) of the landed weights each place of a species' five biggest is set at.
constexpr std::array<double, 5> kStartingRecordPercentiles = {0.99, 0.98, 0.97, 0.96, 0.95};
// A species needs this many landed fish for its places to be made again.
constexpr size_t kStartingRecordFish = 20;
// No starting record comes closer to the world record than this share of it.
constexpr double kStartingRecordShareOfWorldRecord = 0.97;

// Rewrites the entries of a records source's [BiggestOfSpecies] section ("species, place, weight,
// length, names..."): the weight at its place's percentile of the species' landed weights (the
// first place below kStartingRecordShareOfWorldRecord of the world record, each next place a
// cent less), the length of a fish of that weight by the species' weight divisor. Everything
// else of the source (the names, the worlds, the comments, the other sections, the species with
// too few fish) stays as it is.
std::string RemakeBiggestOfSpecies(const std::string& source,
                                   const std::map<int, std::vector<double>>& landedWeights,
                                   const std::array<int, 45>& weightDivisors,
                                   const WorldRecordTable& worldRecords);

}  // namespace tanglefin
