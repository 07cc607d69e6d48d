// The all-time records in memory and their 20269-byte file "records.tq3".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "shell/table.h"
#include "shell/text.h"  // FieldText: a name as a table stores it

namespace tanglefin {

constexpr size_t kAnglerWidth = 20;
constexpr size_t kWorldWidth = 25;

struct HeaviestFishEntry {
  uint8_t Species = 0;  // 0: an empty place
  double Weight = 0;    // pounds
  double Length = 0;    // inches
  std::string Angler;   // 20 characters
  std::string World;    // 25 characters
  bool operator==(const HeaviestFishEntry&) const = default;
};

struct BiggestOfSpeciesEntry {
  double Weight = 0;
  double Length = 0;
  std::string Angler;
  std::string World;
  bool operator==(const BiggestOfSpeciesEntry&) const = default;
};

struct MostPointsEntry {
  uint16_t Points = 0;
  std::string Angler;
  std::string World;
  bool operator==(const MostPointsEntry&) const = default;
};

// MostFish, MostOfSpecies and MostSpecies: a count, who and where.
struct CountEntry {
  uint8_t Count = 0;
  std::string Angler;
  std::string World;
  bool operator==(const CountEntry&) const = default;
};

struct LineClassEntry {
  double Weight = 0;
  uint8_t Species = 0;  // 0: none yet
  std::string Angler;
  std::string World;
  bool operator==(const LineClassEntry&) const = default;
};

// The hall of shame's record numbers, in file order.
enum ShameRecord : int {
  kShameSmallestFish = 1,
  kShameFewestFish,
  kShameMostIncidents,
  kShameMostGotAway,
  kShameLowestHookSetting,
  kShameMostItemsLost,
  kShameMostBaitLost,
  kShameMostLineLost,
};

struct HallOfShameEntry {
  double SmallestLength = 0;  // inches
  uint8_t FewestFish = 0;
  uint8_t MostIncidents = 0;
  uint8_t MostGotAway = 0;
  double LowestHookRatio = 0;  // hits / tries, 0..1
  uint8_t MostItemsLost = 0;
  uint8_t MostBaitLost = 0;
  uint16_t MostLineLost = 0;         // feet
  Table<std::string, 1, 8> Holders;  // 20 characters each, by ShameRecord
  bool operator==(const HallOfShameEntry&) const;
};

struct RecordsTable {
  Table<HeaviestFishEntry, 1, 20> HeaviestFish;                       // heaviest first
  Table<Table<BiggestOfSpeciesEntry, 1, 5>, 1, 44> BiggestOfSpecies;  // [species][place]
  Table<Table<MostPointsEntry, 1, 10>, 1, 4> MostPoints;              // [hours][place]
  Table<Table<CountEntry, 1, 10>, 1, 4> MostFish;                     // [hours][place]
  Table<CountEntry, 1, 44> MostOfSpecies;                             // [species]
  Table<LineClassEntry, 1, 8> LineClassRecords;                       // [class]
  Table<CountEntry, 1, 5> MostSpecies;                                // [place]
  HallOfShameEntry HallOfShame;
  bool operator==(const RecordsTable&) const;
};

// Where each section of the file starts, and the file's size.
constexpr size_t kHeaviestFishOffset = 0;
constexpr size_t kBiggestOfSpeciesOffset = 1160;
constexpr size_t kMostPointsOffset = 13700;
constexpr size_t kMostFishOffset = 15580;
constexpr size_t kMostOfSpeciesOffset = 17420;
constexpr size_t kLineClassOffset = 19444;
constexpr size_t kMostSpeciesOffset = 19860;
constexpr size_t kHallOfShameOffset = 20090;
constexpr size_t kRecordsFileSize = 20269;
// The first three sections, written before the session end's Enter.
constexpr size_t kRecordsFirstHalfSize = kMostFishOffset;

// A table whose every place is empty: zero values and blank names.
RecordsTable EmptyRecordsTable();

// The file's bytes, in file order.
std::vector<uint8_t> EncodeRecords(const RecordsTable& table);
// Reads the sections in file order; a short file reads on with bytes 26, a long one is read only
// as far as the table goes.
RecordsTable DecodeRecords(ByteStream& in);
inline RecordsTable DecodeRecords(const std::vector<uint8_t>& bytes) {
  ByteStream in(bytes);
  return DecodeRecords(in);
}

}  // namespace tanglefin
