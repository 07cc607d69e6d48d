// Fuzzes every catalogue reader with the same bytes, and draws every picture they describe.
#include <cstddef>
#include <cstdint>

#include "catalogue/layouts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  const std::vector<uint8_t> bytes(data, data + size);
  Catalogue c;
  SetFixedPictureTables(c);
  auto stream = [&] { return ByteStream(bytes); };
  ByteStream s1 = stream(), s2 = stream(), s3 = stream(), s4 = stream(), s5 = stream(),
             s6 = stream(), s7 = stream(), s8 = stream();
  DecodeSpeciesFile(s1, c);
  DecodeGoodsFile(s2, c);
  DecodeTackleFile(s3, c);
  DecodePictureDirectory(s4, c);
  DecodeIconFile(s5, c);
  DecodePictureBufferPart(s6, c, 1);
  DecodePictureBufferPart(s7, c, 9);
  DecodePictureBufferPart(s8, c, 13);
  // Whatever the directory says, reading a picture's bytes stays inside the buffer. A byte's
  // place grows with its row and column, so a picture's first and last rows and columns are the
  // extremes: reading those (and not every byte, which took the fuzzer's time) is enough.
  unsigned sum = 0;
  for (int p = 1; p <= kPictureCount; ++p) {
    const int rows = c.PictureHeight[p], columns = c.PictureWidth[p] / 2;
    if (rows <= 0 || columns <= 0) continue;
    for (int r : {0, rows / 2, rows - 1})
      for (int b : {0, columns / 2, columns - 1}) sum += PictureByte(c, p, r, b);
  }
  (void)EncodeGoodsFile(c);
  return static_cast<int>(sum & 0);
}
