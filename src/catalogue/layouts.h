// The byte layouts of the catalogue files, read and written by the game and the data compiler.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/byte_stream.h"

namespace tanglefin {

constexpr int kFile01Size = 36812;
constexpr int kFile09Size = 18530;
constexpr int kFile13Size = 5700;
constexpr int kFile13Start = 49643;  // buffer position of picture 85, counted from 1
constexpr int kSpeciesFileSize = 3872;
constexpr int kTackleFileSize = 5997;
constexpr int kPictureDirectorySize = 752;
constexpr int kIconFileSize = 5994;

// file03.tq3: the 44 species, 88 bytes each.
void DecodeSpeciesFile(ByteStream& in, Catalogue& c);
std::vector<uint8_t> EncodeSpeciesFile(const Catalogue& c);

// file04.tq3: per category its count, its first item, then 29 bytes an item.
void DecodeGoodsFile(ByteStream& in, Catalogue& c);
std::vector<uint8_t> EncodeGoodsFile(const Catalogue& c);

// file05.tq3: baits, lures, rods, reels, motors and the two appeal tables.
void DecodeTackleFile(ByteStream& in, Catalogue& c);
std::vector<uint8_t> EncodeTackleFile(const Catalogue& c);

// file07.tq3: the sample holes' stock, world check bytes 1..20, pictures 1..84's directory.
void DecodePictureDirectory(ByteStream& in, Catalogue& c);
std::vector<uint8_t> EncodePictureDirectory(const Catalogue& c);

// file01.tq3, file09.tq3 and file13.tq3: the picture buffer in three pieces.
void DecodePictureBufferPart(ByteStream& in, Catalogue& c, int part);  // part 1, 9 or 13
std::vector<uint8_t> EncodePictureBufferPart(const Catalogue& c, int part);

// file12.tq3: the 37 icons, 162 bytes each.
void DecodeIconFile(ByteStream& in, Catalogue& c);
std::vector<uint8_t> EncodeIconFile(const Catalogue& c);

}  // namespace tanglefin
