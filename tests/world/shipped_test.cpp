// The worlds the game ships: each compiles, round-trips, loads in the game and stocks its holes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/loaders.h"
#include "fishing/fish.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "test_game.h"
#include "tools/worldsrc/worldsrc.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

const std::string kData = std::string(TANGLEFIN_SOURCE_DIR) + "/data";

// Each record takes 449 bytes, so the last of the 102 begins at 101 * 449 = 45349, and its first
// byte is checked to hold 102.
TEST(ShippedWorlds, TilesMakeTheirFiles) {
  const auto tiles = ReadTileSources(kData);
  const auto images = EncodeTileImageFile(tiles);
  EXPECT_EQ(images.size(), 102u * 449u);
  EXPECT_EQ(images[101 * 449], 102);  // the end record
  EXPECT_EQ(EncodeTileClassFile(tiles).size(), 73u * 4u);
}

TEST(ShippedWorlds, EveryWorldRoundTripsLoadsAndStocks) {
  const auto tiles = ReadTileSources(kData);
  const auto worlds = ReadWorldSources(kData, tiles);
  const Catalogue catalogue = ReadCatalogueSources(kData);
  EXPECT_EQ(worlds.size(), 16u);
  for (const WorldSource& src : worlds) {
    SCOPED_TRACE(src.path);
    // The same check byte goes into the file and, further down, into WorldCheck. For a numbered
    // world LoadWorld compares the two and ends the program if they differ.
    const uint8_t check = WorldCheckFor(kData, src.number);
    const std::vector<uint8_t> file = EncodeWorld(src, check);
    // file -> source -> file gives the same bytes.
    TempDir dir;
    const std::string text = DecompileWorld(file, src.number, src.userFile);
    dir.WriteText("again.txt", text);
    EXPECT_EQ(EncodeWorld(ReadWorldSource(dir.File("again.txt"), tiles), check), file);

    // The game loads it with its tiles and finds every hole and rapids on its cell.
    TestGame t;
    for (const auto& [name, bytes] :
         std::map<std::string, std::vector<uint8_t>>{{"file02.tq3", EncodeTileImageFile(tiles)},
                                                     {"file06.tq3", EncodeTileClassFile(tiles)}})
      t.dir.Write(name, bytes);
    t.dir.Write(src.FileName(), file);
    for (int w = 1; w <= 25; ++w) t.game.shell.WorldCheck[w] = WorldCheckFor(kData, w);
    t.game.world.WorldNumber = static_cast<uint8_t>(src.number);
    t.game.world.UserWorldFile = src.userFile;
    LoadTileClasses(t.game);
    LoadTileImages(t.game);
    // ASSERT leaves the whole test, so the checks below never run on a world that failed to load.
    ASSERT_TRUE(LoadWorld(t.game));
    // Pruning goes by the cells and hole grids just loaded, so it has to follow LoadWorld.
    // BuildTileImages is left out because it empties TileRaw, which the last loop reads.
    PruneTiles(t.game.world);
    const World& w = t.game.world;
    EXPECT_GE(w.HoleCount, 1);
    for (int h = 1; h <= w.HoleCount; ++h) {
      const uint8_t c = CellAt(w, w.Holes[h].X, w.Holes[h].Y);
      EXPECT_TRUE(c >= 69 && c <= 71) << "hole " << h;
      // HoleAt gives the first hole on a cell, so this also catches two holes on one cell: if
      // holes 2 and 5 shared it, h = 5 would get 2.
      EXPECT_EQ(HoleAt(w, w.Holes[h].X, w.Holes[h].Y), h);
      EXPECT_GT(w.Holes[h].StockCap, 0) << "hole " << h;
    }
    // Every hole takes its fish by cover and depth.
    t.game.catalogue = catalogue;
    for (int h = 1; h <= w.HoleCount; ++h) {
      StockHole(t.game.fishing.FishSlots, w.Holes[h].StockCap, 1, w.Holes[h], w, t.game.catalogue,
                t.game.rng);
      // A cap of 40 is checked only up to slot 32. The next hole is stocked into the same slots,
      // so they have to be read before the loop moves on.
      for (int i = 1; i <= std::min<int>(w.Holes[h].StockCap, 32); ++i) {
        const FishSlot& f = t.game.fishing.FishSlots[i];
        EXPECT_GE(f.Species, 1) << "hole " << h;
        EXPECT_GE(f.X, 0);
        EXPECT_LE(f.X, 100);
        EXPECT_GE(f.Depth, 0) << "hole " << h << " slot " << i;
      }
    }
    for (const RapidsRecord& r : w.Rapids) {
      const uint8_t c = CellAt(w, r.X, r.Y);
      EXPECT_TRUE(c >= 66 && c <= 68);
    }
    // Every tile a cell shows has a picture and a class after pruning.
    for (int i = 0; i < w.CellCount - 1; ++i) {
      uint8_t c = w.MapCells[static_cast<size_t>(i)];
      // A current is checked under the base picture of its kind, from which its moving frames are
      // made: code 52 is looked up as tile 37.
      if (WaterFamily(c) != 0) c = static_cast<uint8_t>(WaterFamily(c));
      EXPECT_TRUE(w.TileUsed.test(c)) << "tile " << int(c) << " has no class in this world";
      EXPECT_FALSE(w.TileRaw[c].empty()) << "tile " << int(c) << " has no picture in this world";
    }
  }
}

// The far-away worlds (20..25) each have a lodge or camp of their own for a store, shown on the
// map, and none of the home worlds' suburban houses and bait shop.
TEST(ShippedWorlds, FarAwayWorldsHaveTheirOwnLodges) {
  const auto tiles = ReadTileSources(kData);
  int far = 0;
  for (const WorldSource& src : ReadWorldSources(kData, tiles)) {
    if (src.number < 20 || src.number > 25) continue;
    SCOPED_TRACE(src.path);
    ++far;
    EXPECT_NE(src.storeTile, kStoreTile);
    bool store = false;
    int houses = 0;
    for (int i = 0; i + 1 < src.world.CellCount; ++i) {
      const uint8_t c = src.world.MapCells[static_cast<size_t>(i)];
      store = store || c == src.storeTile;
      houses += c >= 103 && c <= 105 ? 1 : 0;
    }
    EXPECT_EQ(houses, 0) << "suburban houses or the bait shop on the map";
    EXPECT_TRUE(store) << "the store's tile " << src.storeTile << " is not on the map";
  }
  EXPECT_EQ(far, 6);
}

TEST(ShippedWorlds, UserWorldAuthorsDoNotRepeatTheLabel) {
  // The travel screen writes "Created by: " before the author's text.
  const auto tiles = ReadTileSources(kData);
  int users = 0;
  for (const WorldSource& src : ReadWorldSources(kData, tiles)) {
    if (src.userFile.empty()) continue;
    ++users;
    const std::vector<uint8_t> file = EncodeWorld(src, 0);
    ByteStream in(file);
    World w;
    DecodeWorldHeader(in, w, true);
    const std::string line = "Created by: " + w.UserWorldAuthor;
    // The search starts at 1 to pass over the label itself. The author's text begins at index 12,
    // so a repeated label there is found.
    EXPECT_EQ(line.find("Created by", 1), std::string::npos) << src.path << ": " << line;
  }
  // Without a user world the loop would pass having checked nothing.
  EXPECT_GE(users, 2);
}

// The tile sheet and the maps kept for reviewers in docs/worlds/ are those the sources draw now
// (made again with `build/tfworld preview data OUT` and copying tiles.png and the maps).
TEST(ShippedWorlds, TheReviewersPreviewsAreThoseOfTheSources) {
  const auto tiles = ReadTileSources(kData);
  const std::string docs = std::string(TANGLEFIN_SOURCE_DIR) + "/docs/worlds/";
  auto kept = [&docs](const std::string& name) {
    std::ifstream in(docs + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  TempDir out;
  WriteTilePreview(tiles, out.File("tiles.png"));
  EXPECT_TRUE(kept("tiles.png") == out.Read("tiles.png")) << "docs/worlds/tiles.png is stale";
  for (const WorldSource& w : ReadWorldSources(kData, tiles)) {
    const std::string name = std::filesystem::path(w.path).stem().string() + ".png";
    WriteMapPreview(w, tiles, out.File(name));
    EXPECT_TRUE(kept(name) == out.Read(name)) << "docs/worlds/" << name << " is stale";
  }
}

}  // namespace
}  // namespace tanglefin
