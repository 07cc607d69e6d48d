// The game's fixed content in memory: species, goods and tackle, pictures, icons, sample holes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/table.h"

namespace tanglefin {

// --- species ---
struct Species {
  std::array<std::string, 3> Names;  // each kept as 20 characters, trailing blanks included
  uint8_t WeightDivisor = 0;
  uint8_t PointsPerPound = 0;
  uint8_t MaxSpeed = 0;
  uint8_t SpeedStep = 0;
  uint8_t DepthMin = 0;
  uint8_t DepthMax = 0;
  uint8_t LooseHookChance = 0;
  uint8_t ThrowHookChance = 0;
  uint8_t LeapChance = 0;
  uint8_t BiteDurationFactor = 0;
  uint8_t BiteTugFactor = 0;
  uint8_t NightActivity = 0;
  uint8_t BiteOffFactor = 0;
  uint8_t PullMin = 0;
  uint8_t PullMax = 0;
  uint8_t SuggestedDailyLimit = 0;
  uint8_t SuggestedMinLength = 0;
  Table<uint8_t, 1, 4> PreferredCover;
  Table<uint8_t, 1, 3> Reserved;
};

// SpeciesSize[s][1..4]: SizeMin, UsualMin, UsualMax, SizeMax in whole inches.
constexpr int kSizeMin = 1, kUsualMin = 2, kUsualMax = 3, kSizeMax = 4;
using SpeciesSizeRow = Table<uint8_t, 1, 4>;

// --- goods and tackle ---
struct TackleItem {
  std::string Name;  // 25 characters
  int32_t PriceCents = 0;
  bool operator==(const TackleItem&) const = default;
};

// The fishing properties of a bait or a lure.
struct AttractorSpec {
  double Weight = 0;  // ounces
  uint8_t ActionCode = 0;
  uint8_t SnagFactor = 0;
  uint8_t Reserved = 0;
  uint8_t LossChance = 0;
  uint8_t NightEffect = 0;
  bool operator==(const AttractorSpec&) const = default;
};

struct RodSpec {
  uint8_t LengthInches = 0;
  uint8_t Sensitivity = 0;
  uint8_t BendLimit = 0;
  uint8_t Stiffness = 0;
  uint8_t Reserved = 0;
  uint8_t LineMinLb = 0;
  uint8_t LineMaxLb = 0;
  uint8_t Accuracy = 0;
  uint8_t MaxCastTens = 0;
  uint8_t HookSetFactor = 0;
  bool operator==(const RodSpec&) const = default;
};

struct ReelSpec {
  uint8_t ReelType = 0;  // 10 spinning, 20 spincast, 30 baitcast
  uint8_t CapacityFactor = 0;
  uint8_t DragStickChance = 0;
  uint8_t TangleFactor = 0;
  uint8_t LineMinLb = 0;
  uint8_t LineMaxLb = 0;
  uint8_t Accuracy = 0;
  uint8_t RetrieveInches = 0;
  uint8_t MaxCastTens = 0;
  bool operator==(const ReelSpec&) const = default;
};

struct MotorSpec {
  uint8_t SpeedFactor = 0;
  uint8_t StallChance = 0;
  bool operator==(const MotorSpec&) const = default;
};

struct BaitAppealCell {
  uint8_t Steal = 0;    // percent chance the fish steals the bait
  uint8_t Swallow = 0;  // percent chance it swallows the hook
  bool operator==(const BaitAppealCell&) const = default;
};

struct AttractorAppealCell {
  uint8_t Interest = 0;   // percent chance of interest when the action starts
  uint8_t HookSet = 0;    // factor of the hook-set chance
  uint8_t MinLength = 0;  // only fish longer than this take an interest
  bool operator==(const AttractorAppealCell&) const = default;
};

constexpr int kPictureBufferSize = 55342;
constexpr int kPictureCount = 85;
constexpr int kIconCount = 37;
constexpr int kIconBytes = 324;  // 18 x 18, byte x * 18 + y
constexpr int kSampleHoles = 12;
constexpr int kSampleHoleFish = 16;  // the fish count a sample hole shows at "Number At Holes"

struct Catalogue {
  // species
  Table<Species, 1, 44> SpeciesTable;
  Table<SpeciesSizeRow, 1, 44> SpeciesSize;
  // goods
  Table<TackleItem, 1, 255> Items;
  Table<uint8_t, 1, 9> CategoryCount;
  Table<uint8_t, 1, 9> CategoryFirst;
  std::bitset<256> ValidItems;
  // tackle
  Table<AttractorSpec, 1, 11> BaitSpec;
  Table<AttractorSpec, 1, 23> LureSpec;
  Table<RodSpec, 1, 8> Rods;
  Table<ReelSpec, 1, 9> Reels;
  Table<MotorSpec, 1, 3> Motors;
  Table<Table<BaitAppealCell, 1, 11>, 1, 44> BaitAppeal;            // [species][bait]
  Table<Table<AttractorAppealCell, 1, 34>, 1, 44> AttractorAppeal;  // [species][attractor]
  // pictures
  std::vector<uint8_t> PictureBuffer =
      std::vector<uint8_t>(kPictureBufferSize, 0);  // byte 1 at [0]
  Table<uint8_t, 1, 85> PictureWidth;
  Table<uint8_t, 1, 85> PictureHeight;
  Table<uint16_t, 1, 85> PictureOffset;
  Table<uint8_t, 1, 85> PictureKeyColour;
  Table<std::array<uint8_t, kIconBytes>, 1, 37> Icons;
  Table<Table<uint8_t, 1, 33>, 1, 12> SampleHoleStock;
  Table<uint8_t, 1, 20> WorldCheckFromFile;
  bool PicturesLoaded = false;
};

// The key colour of each picture, fixed per picture: 13, except 21, 53, 58 = 1, 26 = 2, 70 = 10.
uint8_t FixedPictureKeyColour(int picture);
// Sets the key colours and the fixed entry of picture 85 (width 190, height 60, offset 49643).
void SetFixedPictureTables(Catalogue& catalogue);

// The line test strengths in pounds, by item - 234 (entry 0 is 0).
uint8_t LineTestLb(uint8_t lineItem);
std::string ItemName(const Catalogue& catalogue, uint8_t item);
double ItemPrice(const Catalogue& catalogue, uint8_t item);
// Every lookup by item number takes any byte a file can hold: an item that is not of the kind
// asked for gets an empty record (all zero), so a damaged rig cannot end the game.
const RodSpec& RodSpecOf(const Catalogue& catalogue, uint8_t rodItem);
bool IsSpinningRod(uint8_t rodItem);
const ReelSpec& ReelSpecOf(const Catalogue& catalogue, uint8_t reelItem);
// Baits are items 1..11, lures items 25..47.
inline bool IsBait(int item) { return item >= 1 && item <= 11; }
inline bool IsLure(int item) { return item >= 25 && item <= 47; }
const AttractorSpec& AttractorSpecOf(const Catalogue& catalogue, uint8_t item);
// The appeal of a bait (items 1..11) or lure (items 25..47, attractors 12..34) to a species.
const AttractorAppealCell& AttractorAppealOf(const Catalogue& catalogue, int species, uint8_t item);
// The steal and swallow chances of a natural bait (items 1..11) for a species.
const BaitAppealCell& BaitAppealOf(const Catalogue& catalogue, int species, uint8_t item);
// Feet of line of test t that reel r holds.
int ReelCapacity(const Catalogue& catalogue, int reel, int testLb);
// The picture buffer byte of picture p at row r and byte column c (both from 0); 0 when that
// lies outside the buffer.
uint8_t PictureByte(const Catalogue& catalogue, int picture, int row, int column);
// Whether a picture's directory entry lies wholly inside the picture buffer.
bool PictureFits(const Catalogue& catalogue, int picture);

}  // namespace tanglefin
