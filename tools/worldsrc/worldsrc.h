// The readable sources of map tiles and worlds: reading, checking, writing and map pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/datasrc/datasrc.h"
#include "world/world.h"
#include "world/world_codec.h"

namespace tanglefin {

struct TileSource {
  int number = 0;
  uint8_t classBytes[3] = {0, 0, 0};  // TileClass bytes 1, 2, 3 (3 = seconds a step costs)
  bool base = false;
  int terrain = 0;
  std::vector<uint8_t> raw;  // 896 bytes, column by column as the world file keeps them
};

// Tiles 1..102 from data/tiles and 103..128 from data/tiles/extra, by number.
std::map<int, TileSource> ReadTileSources(const std::string& dataDir);
std::vector<uint8_t> EncodeTileImageFile(const std::map<int, TileSource>& tiles);  // file02.tq3
std::vector<uint8_t> EncodeTileClassFile(const std::map<int, TileSource>& tiles);  // file06.tq3

// A tile's text form: four code page 437 characters and their attributes (top-left, top-right,
// bottom-left, bottom-right).
struct TileTextSource {
  uint8_t ch[4] = {0, 0, 0, 0};
  uint8_t attr[4] = {0, 0, 0, 0};
  std::string name;  // the line's comment: what the tile is ("Sunken brush")
};

// data/tiles/tile_text.txt, checked (tile numbers, characters the code page has, attributes).
std::map<int, TileTextSource> ReadTileTexts(const std::string& dataDir);
// The game's tiletext.tq3: nine bytes a tile (number, characters, attributes) in tile order.
std::vector<uint8_t> EncodeTileTextFile(const std::map<int, TileTextSource>& texts);

// What a tile means to a player on the map (how it is crossed, what it does), from its number's
// terrain class.
std::string TileMeaning(int tile);
// The map legend for players: a Markdown page with every tile's text form (its two rows of
// characters, their colours), its name and its meaning, in tile order.
std::string TileLegendPage(const std::map<int, TileTextSource>& texts);

// The tile the store building is drawn with on a map, unless the world's source names another.
constexpr int kStoreTile = 105;

struct WorldSource {
  std::string path;
  int number = 0;        // 1..8, 20..25, or 35 for a user world
  std::string userFile;  // "NAME.UW2" for a user world
  uint8_t code = 0;      // the header code byte
  // "store-tile N": the tile the store building is drawn with (a lodge, a camp's shack); the
  // world files do not keep it, only the checks use it.
  int storeTile = kStoreTile;
  World world;
  int WorldFileNumber() const { return number; }
  std::string FileName() const {
    return number == kUserWorldNumber ? userFile : WorldFileName(number);
  }
};

// Every tile the world shows in the terminal has a text form: its map cells, hole and rapids
// grids, the frames its currents animate through, and the anglers' markers.
void CheckTileTexts(const WorldSource& source, const std::map<int, TileTextSource>& texts);

// Reads one world source; `checks` gives the check byte of each built-in world.
WorldSource ReadWorldSource(const std::string& path, const std::map<int, TileSource>& tiles);
// Every world source under data/worlds, checked against each other (stock ranges).
std::vector<WorldSource> ReadWorldSources(const std::string& dataDir,
                                          const std::map<int, TileSource>& tiles);
// The check byte a built-in world file carries: world_check.csv for 1..19, fixed for 20..25.
uint8_t WorldCheckFor(const std::string& dataDir, int number);
std::vector<uint8_t> EncodeWorld(const WorldSource& source, uint8_t check);
// A world file back as a source text.
std::string DecompileWorld(const std::vector<uint8_t>& file, int number,
                           const std::string& userFile);

// A picture of the whole map, each tile at half its size (16 x 14 pixels, every other pixel of
// its 32 x 28, so trees, reeds and rocks keep their look), and the close-up grid of each hole.
void WriteMapPreview(const WorldSource& source, const std::map<int, TileSource>& tiles,
                     const std::string& path);
void WriteHolePreview(const WorldSource& source, int hole, const std::map<int, TileSource>& tiles,
                      const std::string& path);
// A contact sheet of every tile, 16 a row in number order, at twice their size.
void WriteTilePreview(const std::map<int, TileSource>& tiles, const std::string& path);

}  // namespace tanglefin
