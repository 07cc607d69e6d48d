// Lookups in the goods, tackle and picture tables.
#include "catalogue/catalogue.h"

namespace tanglefin {

uint8_t FixedPictureKeyColour(int picture) {
  switch (picture) {
    case 21:
    case 53:
    case 58:
      return 1;
    case 26:
      return 2;
    case 70:
      return 10;
    default:
      return 13;
  }
}

void SetFixedPictureTables(Catalogue& c) {
  for (int p = 1; p <= kPictureCount; ++p) c.PictureKeyColour[p] = FixedPictureKeyColour(p);
  c.PictureOffset[85] = 49643;
  c.PictureWidth[85] = 190;
  c.PictureHeight[85] = 60;
}

uint8_t LineTestLb(uint8_t lineItem) {
  static constexpr uint8_t kTests[] = {0, 2, 4, 6, 8, 10, 14, 20, 50};
  const int i = lineItem - 234;
  return i >= 0 && i <= 8 ? kTests[i] : 0;
}

std::string ItemName(const Catalogue& c, uint8_t item) {
  return item >= 1 ? c.Items[item].Name : std::string();
}

double ItemPrice(const Catalogue& c, uint8_t item) {
  return item >= 1 ? c.Items[item].PriceCents / 100.0 : 0.0;
}

namespace {

// The empty records of the lookups below: what an item outside its kind has.
const RodSpec kNoRod{};
const ReelSpec kNoReel{};
const AttractorSpec kNoAttractor{};
const AttractorAppealCell kNoAppeal{};
const BaitAppealCell kNoBaitAppeal{};

bool IsSpecies(int species) { return species >= 1 && species <= 44; }

}  // namespace

const RodSpec& RodSpecOf(const Catalogue& c, uint8_t rodItem) {
  if (rodItem >= 125 && rodItem <= 132) return c.Rods[rodItem - 124];
  if (rodItem >= 141 && rodItem <= 148) return c.Rods[rodItem - 140];
  return kNoRod;
}

bool IsSpinningRod(uint8_t rodItem) { return rodItem > 140; }

const ReelSpec& ReelSpecOf(const Catalogue& c, uint8_t reelItem) {
  return reelItem >= 157 && reelItem <= 165 ? c.Reels[reelItem - 156] : kNoReel;
}

const AttractorSpec& AttractorSpecOf(const Catalogue& c, uint8_t item) {
  if (IsBait(item)) return c.BaitSpec[item];
  if (IsLure(item)) return c.LureSpec[item - 24];
  return kNoAttractor;
}

const AttractorAppealCell& AttractorAppealOf(const Catalogue& c, int species, uint8_t item) {
  if (!IsSpecies(species)) return kNoAppeal;
  if (IsBait(item)) return c.AttractorAppeal[species][item];
  if (IsLure(item)) return c.AttractorAppeal[species][item - 13];
  return kNoAppeal;
}

const BaitAppealCell& BaitAppealOf(const Catalogue& c, int species, uint8_t item) {
  return IsSpecies(species) && IsBait(item) ? c.BaitAppeal[species][item] : kNoBaitAppeal;
}

int ReelCapacity(const Catalogue& c, int reel, int testLb) {
  if (testLb <= 0 || reel < 1 || reel > 9) return 0;
  if (reel == 9) return 64000 / testLb;
  return c.Reels[reel].CapacityFactor * 100 / testLb;
}

bool PictureFits(const Catalogue& c, int picture) {
  if (picture < 1 || picture > kPictureCount) return false;
  const long bytes = static_cast<long>(c.PictureWidth[picture] / 2) * c.PictureHeight[picture];
  const long first = c.PictureOffset[picture];
  return first >= 1 && first - 1 + bytes <= kPictureBufferSize;
}

uint8_t PictureByte(const Catalogue& c, int picture, int row, int column) {
  const long at = static_cast<long>(c.PictureOffset[picture]) +
                  static_cast<long>(row) * (c.PictureWidth[picture] / 2) + column;
  if (at < 1 || at > kPictureBufferSize) return 0;
  return c.PictureBuffer[static_cast<size_t>(at - 1)];
}

}  // namespace tanglefin
