// Making the starting records' five biggest of each species from the landed fish.
#include "tools/tfbalance/starting_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

namespace tanglefin {

namespace {

double PercentileOf(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const double at = p * (static_cast<double>(v.size()) - 1);
  const size_t lo = static_cast<size_t>(std::floor(at));
  const size_t hi = std::min(v.size() - 1, lo + 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

}  // namespace

std::string RemakeBiggestOfSpecies(const std::string& source,
                                   const std::map<int, std::vector<double>>& landedWeights,
                                   const std::array<int, 45>& weightDivisors,
                                   const WorldRecordTable& worldRecords) {
  // species, place, weight, length, then the names and anything after them
  static const std::regex entry(R"(^(\s*)(\d+)\s*,\s*(\d+)\s*,\s*[0-9.]+\s*,\s*[0-9.]+\s*,(.*)$)");
  std::istringstream in(source);
  std::ostringstream out;
  std::string line, section;
  bool first = true;
  while (std::getline(in, line)) {
    if (!first) out << '\n';
    first = false;
    const size_t open = line.find_first_not_of(" \t");
    if (open != std::string::npos && line[open] == '[') {
      section = line.substr(open, line.find(']', open) - open + 1);
      out << line;
      continue;
    }
    std::smatch m;
    if (section != "[BiggestOfSpecies]" || !std::regex_match(line, m, entry)) {
      out << line;
      continue;
    }
    const int species = std::stoi(m[2]), place = std::stoi(m[3]);
    const auto landed = landedWeights.find(species);
    if (species < 1 || species > 44 || place < 1 || place > 5 || landed == landedWeights.end() ||
        landed->second.size() < kStartingRecordFish) {
      out << line;
      continue;
    }
    double weight = PercentileOf(landed->second, kStartingRecordPercentiles[place - 1]);
    const double record = worldRecords[static_cast<size_t>(species)].pounds;
    if (record > 0)
      weight = std::min(weight, std::floor(record * kStartingRecordShareOfWorldRecord * 100) / 100 -
                                    0.01 * (place - 1));
    weight = std::round(weight * 100) / 100;
    const int divisor = std::max(1, weightDivisors[static_cast<size_t>(species)]);
    const double length = std::cbrt(weight * 50 * divisor);
    char text[64];
    std::snprintf(text, sizeof text, "%d, %d, %.2f, %.1f,", species, place, weight, length);
    out << m[1].str() << text << m[4].str();
  }
  if (!source.empty() && source.back() == '\n') out << '\n';
  return out.str();
}

}  // namespace tanglefin
