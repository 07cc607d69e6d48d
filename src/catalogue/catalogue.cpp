// Lookups in the goods, tackle and picture tables.
#include "catalogue/catalogue.h"

namespace tanglefin {

uint8_t FixedPictureKeyColour(int picture) {
  switch (picture) {
    case 21:
    case 53:
    case 58: return 1;
    case 26: return 2;
    case 70: return 10;
    default: return 13;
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

std::string ItemName(const Catalogue& c, uint8_t item) { return item >= 1 ? c.Items[item].Name : std::string(); }

double ItemPrice(const Catalogue& c, uint8_t item) {
  return item >= 1 ? c.Items[item].PriceCents / 100.0 : 0.0;
}

const RodSpec& RodSpecOf(const Catalogue& c, uint8_t rodItem) {
  return rodItem <= 140 ? c.Rods[rodItem - 124] : c.Rods[rodItem - 140];
}

bool IsSpinningRod(uint8_t rodItem) { return rodItem > 140; }

const ReelSpec& ReelSpecOf(const Catalogue& c, uint8_t reelItem) { return c.Reels[reelItem - 156]; }

const AttractorSpec& AttractorSpecOf(const Catalogue& c, uint8_t item) {
  return item < 25 ? c.BaitSpec[item] : c.LureSpec[item - 24];
}

int ReelCapacity(const Catalogue& c, int reel, int testLb) {
  if (testLb <= 0) return 0;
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
