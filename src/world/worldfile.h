// The world files: their byte layout, and loading a world or its header into the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/world.h"

namespace tanglefin {

struct Game;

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

// Opens the current world's file and reads its header; on a missing file says so, sets
// FailureFlag 69 and returns false. A file of another installation ends the program.
bool ReadWorldHeader(Game& game);
// Loads the current world (header and body) over the world record; false when it failed.
bool LoadWorld(Game& game);

// The tiles of file06.tq3 (classes) and file02.tq3 (pictures).
void LoadTileClasses(Game& game);
void LoadTileImages(Game& game);
void DecodeTileClasses(ByteStream& in, World& world);
void DecodeTileImages(ByteStream& in, World& world);
// Draws every used tile on the graphics screen and keeps it as an image; frees the raw pixels.
void BuildTileImages(Game& game);
void FreeTileImages(Game& game);

// The user worlds of the game directory.
void CountUserWorlds(Game& game);
// Appends the names of matching files to MenuLines from line `next` on, up to line `last`.
void ListFiles(Game& game, const std::string& pattern, int& next, int last);
int ChooseUserWorld(Game& game);
int LoadUserWorldHeader(Game& game, int position);

}  // namespace tanglefin
