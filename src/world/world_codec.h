// The world files' byte layout (the world file, the tile classes and pictures, the text forms of
// the tiles): rules, read from and written to bytes, used by the game and by the world compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "world/world.h"

namespace tanglefin {

constexpr uint8_t kUserWorldKind = 148;
constexpr uint8_t kUserWorldNumber = 35;

// What a world file says before its map.
struct WorldHeader {
  uint8_t kind = 0;  // user worlds: 148
  uint8_t check = 0;
  uint8_t code = 0;
};

// Why a world's body could not be read.
// (A file cut short is not one: past its end every byte reads 26, as for every file.)
enum class WorldFault { kNone, kTooManyCells, kRegionOutside };

// Reads rows 1..11 into the world; `user` for a ".UW2" file.
WorldHeader DecodeWorldHeader(ByteStream& in, World& world, bool user);
// Reads rows 12..22 of world `number` (35 for a user world).
WorldFault DecodeWorldBody(ByteStream& in, World& world, int number);
// The whole file of a world (header and body) as it is read back.
// Its tile records are the world's OwnTiles.
std::vector<uint8_t> EncodeWorldFile(const World& world, int number, const WorldHeader& header);

// A tile's pixels (896 bytes, column by column) in the 448-byte file form, and back.
std::vector<uint8_t> EncodeTilePixels(const std::vector<uint8_t>& raw);

// The file name of a built-in world: "world5.tq2".
std::string WorldFileName(int number);

// The tiles of file06.tq3 (classes) and file02.tq3 (pictures), read back.
void DecodeTileClasses(ByteStream& in, World& world);
void DecodeTileImages(ByteStream& in, World& world);

// The game directory's compiled text forms of the tiles (written by tfworld from
// data/tiles/tile_text.txt).
constexpr const char* kTileTextFile = "tiletext.tq3";
constexpr int kTileTextRecord = 9;  // tile number, four characters, four attributes

}  // namespace tanglefin
