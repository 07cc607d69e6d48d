// The world model and world files: cells, pruning, tile images, loading, checks and the chooser.
#include "world/world.h"

#include <gtest/gtest.h>

#include "catalogue/codec.h"
#include "shell/game.h"
#include "test_game.h"
#include "world/map_view.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

// Two regions: A at 2,2 of 5 x 4 (cells 1..20), B at 10,0 of 3 x 3 (cells 21..29).
World TwoRegions() {
  World w;
  ResetSpeciesMap(w);
  // A region is left, top, width, height and first cell index, and its cells start one right of
  // and below the corner: A covers x 3..7, y 3..6. Cells run row by row, so B begins at 1 + 5 * 4
  // = 21.
  w.MapRegions = {{2, 2, 5, 4, 1}, {10, 0, 3, 3, 21}};
  // One more than the 29 cells in use.
  w.CellCount = 30;
  for (int i = 0; i < 29; ++i) w.MapCells[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  return w;
}

TEST(Cells, CellIndexTable) {
  const World w = TwoRegions();
  struct Case {
    int x, y, index;
  };
  // A point outside the regions counts as the nearest region's edge cell. (3, 20) goes to A's
  // fourth row: 3 * 5 + 1 = 16. (200, 200) goes to B, as 187 + 197 = 384 is less than A's 193 +
  // 194 = 387, although B is farther off in y.
  for (Case c :
       {Case{3, 3, 1},    // A's top-left
        Case{7, 6, 20},   // A's bottom-right
        Case{1, 1, 1},    // left of and above everything: A's nearest cell
        Case{3, 20, 16},  // far below A: its bottom row
        Case{8, 3, 5},    // right of A by one, B is farther
        Case{11, 1, 21},  // B's top-left
        Case{40, 2, 26},  // far right of B: its right column, second row
        Case{9, 4, 10},   // between them: A at distance 2, B at distance 2 -> A, listed first
        Case{200, 200, 29}}) {
    EXPECT_EQ(CellIndex(w, c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(CellAt(w, c.x, c.y), c.index);
  }
  World empty;
  // With no regions the index is still 1, so callers can subtract 1 to reach MapCells without
  // going below zero.
  EXPECT_EQ(CellIndex(empty, 5, 5), 1);
  World broken = TwoRegions();
  broken.MapRegions[0].FirstCell = 65530;  // points past the buffer: no cell, no crash
  EXPECT_EQ(CellAt(broken, 3, 3), 0);
}

TEST(Cells, HolesRapidsRegions) {
  World w = TwoRegions();
  w.HoleCount = 2;
  w.Holes[1].X = 4, w.Holes[1].Y = 4;
  w.Holes[2].X = 4, w.Holes[2].Y = 4;
  w.Rapids.resize(1);
  w.Rapids[0].X = 11, w.Rapids[0].Y = 2;
  EXPECT_EQ(HoleAt(w, 4, 4), 1);
  EXPECT_EQ(HoleAt(w, 5, 4), 0);
  EXPECT_EQ(RapidsAt(w, 11, 2), 1);
  EXPECT_EQ(RegionAt(w, 2, 3), 1);
  EXPECT_EQ(RegionAt(w, 2, 2), 0);  // the stored bounds: Y0 < y
  EXPECT_EQ(RegionAt(w, 10, 1), 2);
  EXPECT_EQ(RegionAt(w, 30, 30), 0);
  // The close-up grids: a hole's with no rapids, else the rapids'; none out of range.
  EXPECT_EQ(CloseUpGrid(w, 2, 0), &w.Holes[2].Grid);
  EXPECT_EQ(CloseUpGrid(w, 2, 1), &w.Rapids[0].Grid);
  EXPECT_EQ(CloseUpGrid(w, 0, 0), nullptr);
  EXPECT_EQ(CloseUpGrid(w, 3, 0), nullptr);  // past HoleCount
  EXPECT_EQ(CloseUpGrid(w, 1, 2), nullptr);  // past the rapids
}

// Kind 36 takes codes 36..39 and 48..51, kind 37 takes 40..43 and 52..55, kind 38 takes 44..47 and
// 56..59. A code outside these, such as 12, matches itself.
TEST(Cells, FamiliesOfCurrents) {
  EXPECT_TRUE(InFamily(36, 36));
  EXPECT_TRUE(InFamily(51, 36));
  EXPECT_TRUE(InFamily(43, 37));
  EXPECT_TRUE(InFamily(59, 38));
  EXPECT_FALSE(InFamily(40, 36));
  EXPECT_FALSE(InFamily(12, 36));
  EXPECT_TRUE(InFamily(12, 12));
  EXPECT_FALSE(InFamily(52, 36));
}

World PruneFixture() {
  World w = TwoRegions();
  for (int t = 1; t <= 128; ++t) {
    w.TileUsed.set(static_cast<size_t>(t));
    w.TileRaw[t].assign(kTileRawBytes, static_cast<uint8_t>(t & 15));
  }
  for (int i = 0; i < 29; ++i) w.MapCells[static_cast<size_t>(i)] = 1;  // grass
  w.MapCells[0] = 50;                                                   // a current of kind 36
  w.MapCells[1] = 46;                                                   // a current of kind 38
  w.HoleCount = 1;
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) w.Holes[1].Grid[x][y] = 72;
  return w;
}

// The numbers here are picture slots, not cell codes. Map code 50 is of kind 36, so base picture
// 36 and its frames 39 and 48 stay, while slot 51 is freed although code 51 is of the same kind.
TEST(Tiles, PruneFreesWhatTheWorldDoesNotShow) {
  World w = PruneFixture();
  PruneTiles(w);
  for (int t : {37, 42, 43, 44, 51, 52, 53, 57, 58, 59, 5, 90}) {
    EXPECT_FALSE(w.TileUsed.test(static_cast<size_t>(t))) << t;
    EXPECT_TRUE(w.TileRaw[t].empty()) << t;
  }
  // 26 to 28, 70 and 97 to 100 are shown by no cell or grid of the fixture and still have to stay;
  // 97 to 100 are the pictures of the anglers, who are drawn over the map.
  for (int t : {1, 36, 38, 39, 48, 72, 26, 27, 28, 70, 97, 98, 99, 100})
    EXPECT_TRUE(w.TileUsed.test(static_cast<size_t>(t))) << t;
}

TEST(Tiles, BuildImagesRollTheCurrents) {
  TestGame t;
  World& w = t.game.world;
  w.TileUsed.reset();
  // Only 36 gets raw pixels below; 39 and 48 are marked as used but have none, so their images can
  // come only from 36.
  for (int tile : {36, 39, 48}) w.TileUsed.set(static_cast<size_t>(tile));
  w.TileRaw[36].assign(kTileRawBytes, 0);
  // Raw pixels are stored column by column, x * 28 + y, while a built image is stored row by row,
  // y * 32 + x, as px reads it.
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 28; ++y)
      w.TileRaw[36][static_cast<size_t>(x * 28 + y)] = static_cast<uint8_t>((x + y) % 16);
  t.game.screen().SetMode(ScreenMode::kVga350);
  BuildTileImages(t.game);
  auto px = [&](int tile, int x, int y) {
    return t.game.views.map.TileImage[tile].pixels[static_cast<size_t>(y * 32 + x)];
  };
  EXPECT_EQ(px(36, 0, 0), 0);
  EXPECT_EQ(px(39, 0, 0), 8);  // rolled left by 8 columns
  EXPECT_EQ(px(48, 0, 0), 3);  // rolled up by 3 rows
  // The roll wraps round: column 31 takes column 31 + 8 - 32 = 7, whose top pixel is 7.
  EXPECT_EQ(px(39, 31, 0), (31 + 8) % 32 % 16);
  EXPECT_TRUE(w.TileRaw[36].empty());
}

// Each tile is drawn from pixel (1, 1) to (32, 28) of the screen and taken from there.
TEST(Tiles, BuildImagesDrawAtOneOne) {
  TestGame t;
  World& w = t.game.world;
  w.TileUsed.reset();
  w.TileUsed.set(5);
  w.TileRaw[5].assign(kTileRawBytes, 7);
  w.TileRaw[5][0] = 9;  // pixel (1, 1)
  t.game.screen().SetMode(ScreenMode::kVga350);
  BuildTileImages(t.game);
  const Screen& screen = t.game.screen();
  EXPECT_EQ(screen.GetPixel(0, 0), 0);
  EXPECT_EQ(screen.GetPixel(1, 1), 9);
  EXPECT_EQ(screen.GetPixel(32, 28), 7);
  EXPECT_EQ(screen.GetPixel(33, 28), 0);
  EXPECT_EQ(t.game.views.map.TileImage[5].pixels[0], 9);
  EXPECT_EQ(t.game.views.map.TileImage[5].pixels[static_cast<size_t>(27 * 32 + 31)], 7);
}

TEST(Icons, PreparedWithTheirKeyColourShownBlack) {
  TestGame t;
  t.game.catalogue.Icons[3].fill(13);
  // Icons too are stored by column: x 5, y 2 is index 5 * 18 + 2 here and 2 * 18 + 5 in the built
  // image.
  t.game.catalogue.Icons[3][5 * 18 + 2] = 14;  // pixel (5, 2)
  t.game.screen().SetMode(ScreenMode::kVga350);
  // Colour 9 all over the screen makes sure that the 0 read from pixel 0 is drawn black and not
  // what was there before.
  t.game.screen().Bar(0, 0, 639, 349, 9);
  PrepareIcons(t.game);
  EXPECT_EQ(t.game.views.map.IconsReady, 1);
  const Image& img = t.game.views.map.IconImage[3];
  ASSERT_EQ(img.width, 18);
  ASSERT_EQ(img.height, 18);
  EXPECT_EQ(img.pixels[2 * 18 + 5], 14);
  EXPECT_EQ(img.pixels[0], 0);
}

// Writes world files into the test game's directory for the tests to load back. A numbered world
// needs its check byte in shell.WorldCheck and its number in WorldNumber before LoadWorld; a user
// world needs its file name in UserWorldFile instead of the check byte.
class WorldFiles : public ::testing::Test {
 protected:
  // A small world 3 written to the game directory with the given check byte.
  void WriteWorld(int number, uint8_t check, bool user = false, uint8_t kind = kUserWorldKind) {
    World w = TwoRegions();
    w.WorldName = "Test Water";
    w.StoreName = "Test Store";
    w.StoreStock.set(187);
    w.StartX = 3, w.StartY = 3, w.TakeoutX = 4, w.TakeoutY = 4, w.BoatX = 5, w.BoatY = 5;
    w.HoleCount = 1;
    w.Holes[1].Name = "Deep End";
    w.Holes[1].X = 4;
    w.Holes[1].Y = 4;
    w.Holes[1].StockCap = 9;
    w.Holes[1].DepthByX[3] = -2;
    w.Rapids.resize(1);
    w.Rapids[0].Direction = 3;
    w.TakeoutTour = {72, 72, 77};
    w.OwnTiles = {110};
    w.TileTerrain[110] = 94;
    w.TileClass[110][3] = 0;
    w.TileRaw[110].assign(kTileRawBytes, 6);
    w.UserWorldAuthor = "Created by Jo";
    w.UserWorldPrice = 12.5;
    w.UserWorldRule = "No wading.";
    WorldHeader h;
    h.kind = kind;
    h.check = check;
    h.code = 7;
    const auto bytes = EncodeWorldFile(w, user ? kUserWorldNumber : number, h);
    t.dir.Write(user ? "POND.UW2" : WorldFileName(number), bytes);
  }
  TestGame t;
};

TEST_F(WorldFiles, LoadsWhatWasWritten) {
  t.game.shell.WorldCheck[3] = 99;
  WriteWorld(3, 99);
  t.game.world.WorldNumber = 3;
  ASSERT_TRUE(LoadWorld(t.game));
  const World& w = t.game.world;
  EXPECT_EQ(w.WorldName, "Test Water" + std::string(15, ' '));
  EXPECT_TRUE(w.StoreStock.test(187));
  EXPECT_EQ(w.StockBase, 7);
  EXPECT_EQ(w.CellCount, 30);
  EXPECT_EQ(CellAt(w, 11, 1), 21);
  EXPECT_EQ(w.Holes[1].Name, "Deep End" + std::string(16, ' '));
  EXPECT_EQ(w.Holes[1].StockCap, 9);
  EXPECT_EQ(w.Holes[1].DepthByX[3], -2);
  EXPECT_EQ(w.Rapids.size(), 1u);
  EXPECT_EQ(w.Rapids[0].Direction, 3);
  EXPECT_EQ(w.TakeoutTour, (std::vector<uint8_t>{72, 72, 77}));
  EXPECT_EQ(w.HasTakeoutTour, 1);
  EXPECT_TRUE(w.TileUsed.test(110));
  EXPECT_EQ(w.TileTerrain[110], 94);
  EXPECT_EQ(w.TileRaw[110][500], 6);
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST_F(WorldFiles, PositionsAboveWorldEightAreStoredOneLess) {
  WriteWorld(21, kFixedWorldCheck[1]);
  t.game.shell.WorldCheck[21] = kFixedWorldCheck[1];
  t.game.world.WorldNumber = 21;
  ASSERT_TRUE(LoadWorld(t.game));
  EXPECT_EQ(t.game.world.StartX, 3);
  EXPECT_EQ(t.game.world.TakeoutY, 4);
  EXPECT_EQ(t.game.world.BoatX, 5);
  const auto bytes = t.dir.Read(WorldFileName(21));
  // After the 2 + 2 x 25 + 32 header bytes: the species-map flag, then the positions less one.
  EXPECT_EQ(bytes[2 + 50 + 32], 247);
  // StartX 3 is stored as 2 and TakeoutX 4, two bytes on, as 3. The loader adds the one back,
  // which is why the values above match what was written.
  EXPECT_EQ(bytes[2 + 50 + 32 + 1], 2);
  EXPECT_EQ(bytes[2 + 50 + 32 + 3], 3);  // takeout x comes third
}

TEST_F(WorldFiles, MissingFile) {
  t.game.world.WorldNumber = 4;
  t.platform.PushKey(' ');
  EXPECT_FALSE(LoadWorld(t.game));
  EXPECT_EQ(t.Row(1), "File WORLD4.TQ2 not found{; put in same directory as .EXE file}");
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
}

TEST_F(WorldFiles, WrongCheckByteEndsTheProgram) {
  t.game.shell.WorldCheck[3] = 99;
  WriteWorld(3, 98);
  // No key is scripted: a wrong check byte throws instead of waiting and returning false as a
  // missing file does.
  t.game.world.WorldNumber = 3;
  EXPECT_THROW(LoadWorld(t.game), ProgramExit);
  EXPECT_EQ(t.Row(1), "File WORLD3.TQ2 is damaged or misnamed!");
  EXPECT_EQ(t.platform.GetSpeaker().Log().size(), 129u);
}

TEST_F(WorldFiles, UserWorldKindByte) {
  WriteWorld(0, 0, true, 147);
  t.game.world.WorldNumber = kUserWorldNumber;
  t.game.world.UserWorldFile = "POND.UW2";
  EXPECT_THROW(LoadWorld(t.game), ProgramExit);
  EXPECT_EQ(t.Row(1), "File POND.UW2 is damaged or misnamed!");
}

TEST_F(WorldFiles, UserWorldHeaderFields) {
  WriteWorld(0, 0, true);
  EXPECT_EQ(LoadUserWorldHeader(t.game, 1), kUserWorldNumber);
  const World& w = t.game.world;
  EXPECT_EQ(w.UserWorldFile, "POND.UW2");
  EXPECT_EQ(w.StockBase, 227);
  EXPECT_EQ(w.UserWorldAuthor.substr(0, 13), "Created by Jo");
  EXPECT_EQ(w.UserWorldPrice, 12.5);
  EXPECT_EQ(w.UserWorldRule.substr(0, 10), "No wading.");
  // The argument is the place in the list of user worlds. Only one file exists, so place 2 gives 0
  // and sets the failure flag.
  EXPECT_EQ(LoadUserWorldHeader(t.game, 2), 0);
  EXPECT_EQ(t.game.FailureFlag, 69);
}

TEST_F(WorldFiles, TooManyCellsAreRefused) {
  // Regions adding up to more than the 16,384-cell buffer.
  std::vector<uint8_t> file(2 + 50 + 32, 0);
  file[0] = 99;
  // Byte by byte: GCC 12 at -O3 takes an insert of a list at the end for a copy out of bounds.
  for (uint8_t b : {1, 1, 1, 1, 1, 1, 2}) file.push_back(b);
  for (int r = 0; r < 2; ++r)
    for (uint8_t b : {0, 0, 255, 40, 0, 1}) file.push_back(b);
  file.resize(file.size() + 100, 1);
  t.dir.Write(WorldFileName(3), file);
  t.game.shell.WorldCheck[3] = 99;
  t.game.world.WorldNumber = 3;
  t.platform.PushKey(' ');
  EXPECT_FALSE(LoadWorld(t.game));
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.Row(1), "File WORLD3.TQ2 is damaged or misnamed!");
}

TEST_F(WorldFiles, ADamagedUserWorldIsNamedByItsOwnFile) {
  World w = TwoRegions();
  // Cell indexes start at 1, so 0 lies before the first cell. The kind byte is right, so the file
  // passes that check and is refused later, with false and not an exit.
  w.MapRegions[0].FirstCell = 0;  // a region reaching outside the cells the file holds
  WorldHeader h;
  h.kind = kUserWorldKind;
  t.dir.Write("POND.UW2", EncodeWorldFile(w, kUserWorldNumber, h));
  t.game.world.WorldNumber = kUserWorldNumber;
  t.game.world.UserWorldFile = "POND.UW2";
  t.platform.PushKey(' ');
  EXPECT_FALSE(LoadWorld(t.game));
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.Row(1), "File POND.UW2 is damaged or misnamed!");
}

TEST_F(WorldFiles, CutShortReadsTwentySix) {
  WriteWorld(3, 99);
  auto bytes = t.dir.Read(WorldFileName(3));
  bytes.resize(120);  // inside the map cells
  t.dir.Write(WorldFileName(3), bytes);
  t.game.shell.WorldCheck[3] = 99;
  t.game.world.WorldNumber = 3;
  EXPECT_TRUE(LoadWorld(t.game));
  // Bytes past the end of the file read as 26, so the load still succeeds and the hole count
  // itself becomes 26.
  EXPECT_EQ(t.game.world.HoleCount, 26);
  EXPECT_EQ(t.game.world.Holes[26].X, 26);
}

class Chooser : public ::testing::Test {
 protected:
  void Files(int n, int bad = 0) {
    for (int i = 1; i <= n; ++i) {
      std::vector<uint8_t> b = {static_cast<uint8_t>(i == bad ? 0 : kUserWorldKind), 0, 0};
      std::string water = "Water ";
      water += std::to_string(i);
      const std::string name = ScrambleText25(water);
      b.insert(b.end(), name.begin(), name.end());
      std::string file = i < 10 ? "W0" : "W";
      file += std::to_string(i);
      file += ".UW2";
      t.dir.Write(file, b);
    }
  }
  TestGame t;
};

TEST_F(Chooser, SixteenShowMoreAndTheNextPageIsEmpty) {
  Files(16);
  EXPECT_THROW(ChooseUserWorld(t.game), ScriptEnded);
  EXPECT_EQ(t.game.console.MenuLines[17], "*More*");
  EXPECT_EQ(t.game.console.MenuLines[18], "*Cancel - Back To Main Menu*");
  EXPECT_EQ(t.game.console.MenuLines[1].substr(0, 7), "Water 1");
  EXPECT_EQ(t.Row(1), "Go to which user world:");
}

TEST_F(Chooser, MoreThenStartOfList) {
  Files(16);
  t.platform.PushExtended(72);  // up from 1 to 18
  t.platform.PushExtended(72);  // 17
  t.platform.PushKey(13);       // *More*
  // A full page offers More even when no file follows, so the second page has just the way back
  // and Cancel.
  EXPECT_THROW(ChooseUserWorld(t.game), ScriptEnded);
  EXPECT_EQ(t.game.console.MenuLines[1], "*Start of list*");
  EXPECT_EQ(t.game.console.MenuLines[2], "*Cancel - Back To Main Menu*");
}

// The highlight stays on the entry last chosen when the next page has it: "*More*" on a full
// second page chosen again leads on to the (empty) third page.
TEST_F(Chooser, MoreKeepsItsHighlight) {
  Files(32);
  t.platform.PushExtended(72);  // up from 1 to 18
  t.platform.PushExtended(72);  // 17
  t.platform.PushKey(13);       // *More*: the second page, still on line 17
  t.platform.PushKey(13);       // *More* again
  EXPECT_THROW(ChooseUserWorld(t.game), ScriptEnded);
  EXPECT_EQ(t.game.console.MenuLines[1], "*Start of list*");
}

TEST_F(Chooser, ChoosingAWorldAndRefusals) {
  Files(3, 2);
  t.platform.PushKey('3');
  t.platform.PushKey(13);
  EXPECT_EQ(ChooseUserWorld(t.game), 3);
  EXPECT_EQ(t.game.console.MenuLines[2], "N/A");
  t.game.FailureFlag = 0;
  t.platform.PushKey('2');
  t.platform.PushKey(13);
  EXPECT_EQ(ChooseUserWorld(t.game), 0);
  EXPECT_EQ(t.game.FailureFlag, 69);
  t.game.FailureFlag = 0;
  t.platform.PushKey(27);
  EXPECT_EQ(ChooseUserWorld(t.game), 0);
  EXPECT_EQ(t.game.FailureFlag, 69);
  CountUserWorlds(t.game);
  EXPECT_EQ(t.game.world.UserWorldCount, 3);
  int next = 5;
  ListFiles(t.game, "*.UW2", next, 6);
  EXPECT_EQ(next, 7);
  EXPECT_EQ(t.game.console.MenuLines[5], "W01.UW2");
  EXPECT_EQ(t.game.console.MenuLines[6], "W02.UW2");
}

}  // namespace
}  // namespace tanglefin
