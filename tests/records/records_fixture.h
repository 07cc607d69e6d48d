// Records tables for tests: filled with varied values that a records file keeps exactly.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/codec.h"
#include "records/records_table.h"

namespace tanglefin {

// A small deterministic generator, so that a failing case can be run again.
class TestNumbers {
 public:
  explicit TestNumbers(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  uint8_t Byte() { return static_cast<uint8_t>(Next()); }
  // A value that six bytes hold exactly.
  double Real() {
    return RoundToReal48(static_cast<double>(Next() % 100000) / 64.0 + 1e-3 * (Next() % 7));
  }
  std::string Name(size_t width) {
    std::string s;
    for (size_t i = 0; i < width; ++i) s.push_back(static_cast<char>(Byte()));
    return s;
  }

 private:
  uint32_t state_;
};

// Every field of every place set, names of arbitrary bytes.
inline RecordsTable VariedRecordsTable(uint32_t seed) {
  TestNumbers n(seed);
  RecordsTable t;
  for (auto& e : t.HeaviestFish) e = {n.Byte(), n.Real(), n.Real(), n.Name(20), n.Name(25)};
  for (auto& places : t.BiggestOfSpecies)
    for (auto& e : places) e = {n.Real(), n.Real(), n.Name(20), n.Name(25)};
  for (auto& places : t.MostPoints)
    for (auto& e : places) e = {static_cast<uint16_t>(n.Next()), n.Name(20), n.Name(25)};
  for (auto& places : t.MostFish)
    for (auto& e : places) e = {n.Byte(), n.Name(20), n.Name(25)};
  for (auto& e : t.MostOfSpecies) e = {n.Byte(), n.Name(20), n.Name(25)};
  for (auto& e : t.LineClassRecords) e = {n.Real(), n.Byte(), n.Name(20), n.Name(25)};
  for (auto& e : t.MostSpecies) e = {n.Byte(), n.Name(20), n.Name(25)};
  HallOfShameEntry& h = t.HallOfShame;
  h.SmallestLength = n.Real();
  h.FewestFish = n.Byte();
  h.MostIncidents = n.Byte();
  h.MostGotAway = n.Byte();
  h.LowestHookRatio = RoundToReal48((n.Next() % 1000) / 1000.0);
  h.MostItemsLost = n.Byte();
  h.MostBaitLost = n.Byte();
  h.MostLineLost = static_cast<uint16_t>(n.Next());
  for (auto& name : h.Holders) name = n.Name(20);
  return t;
}

}  // namespace tanglefin
