// Fuzzes the world file reader (any bytes as a built-in or a user world, then map lookups) and the
// tile files.
#include <cstddef>
#include <cstdint>

#include "world/worldfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  for (int number : {3, 21, static_cast<int>(kUserWorldNumber)}) {
    World w;
    ByteStream in(std::vector<uint8_t>(data, data + size));
    DecodeWorldHeader(in, w, number == kUserWorldNumber);
    if (DecodeWorldBody(in, w, number) != WorldFault::kNone) continue;
    for (int x = -3; x < 300; x += 37)
      for (int y = -3; y < 300; y += 41) {
        (void)CellAt(w, x, y);
        (void)RegionAt(w, x, y);
      }
    PruneTiles(w);
    (void)EncodeWorldFile(w, number, WorldHeader{});
  }
  // The same bytes as the tile files.
  World tiles;
  ByteStream classes(std::vector<uint8_t>(data, data + size)),
      images(std::vector<uint8_t>(data, data + size));
  DecodeTileClasses(classes, tiles);
  DecodeTileImages(images, tiles);
  PruneTiles(tiles);
  return 0;
}
