// The map view: incremental frames on two pages, night, the page flip, pixels of one frame, the
// text form of one frame, the close-up; and the rapids ride and the close-up loop on the screen.
#include "world/map_view.h"

#include <gtest/gtest.h>

#include <set>

#include "seam/screen_seam.h"
#include "shell/console.h"
#include "test_game.h"
#include "tools/worldsrc/worldsrc.h"
#include "world/close_up.h"
#include "world/key_help.h"

namespace tanglefin {
namespace {

const std::string kData = std::string(TANGLEFIN_SOURCE_DIR) + "/data";

// A map of 30 x 20 grass with a slow current at (11, 6), a fast one at (8, 7) and a hole at (12,
// 6).
void SampleWorld(Game& game) {
  World& w = game.world;
  for (int t = 1; t <= 128; ++t) w.TileTerrain[t] = static_cast<uint8_t>(t);
  w.MapRegions = {{0, 0, 30, 20, 1}};
  w.CellCount = 1 + 600;
  for (int i = 0; i < 600; ++i) w.MapCells[static_cast<size_t>(i)] = 1;
  auto set = [&](int x, int y, uint8_t c) {
    w.MapCells[static_cast<size_t>(CellIndex(w, x, y) - 1)] = c;
  };
  set(11, 6, 37);
  set(8, 7, 49);
  set(12, 6, 69);
  game.CharacterSlots[1].Name = "Tester";
}

// Tile images whose first two pixels spell the tile's code; the rest is colour 0.
void CodedTileImages(Game& game) {
  for (int t = 1; t <= 128; ++t) {
    Image img{kTileWidth, kTileHeight, std::vector<uint8_t>(kTileWidth * kTileHeight, 0)};
    img.pixels[0] = static_cast<uint8_t>(t & 15);
    img.pixels[1] = static_cast<uint8_t>(t >> 4);
    game.views.map.TileImage[t] = img;
  }
}

struct GraphicsView {
  TestGame t;
  Game& game = t.game;
  GraphicsView() {
    t.platform.SetStartTime({12, 0, 0, 0});
    game.screen().SetMode(ScreenMode::kVga350);
    game.display.DisplayMode = 3;
    game.display.TwoPages = 1;
    SampleWorld(game);
    CodedTileImages(game);
  }
  // The tile code a page shows at window cell (i, j).
  int Shown(int page, int i, int j) const {
    const Screen& s = t.platform.GetScreen();
    const int x = (i - 1) * 32, y = (j - 1) * 28 + 8;
    return s.PagePixel(page, x, y) | s.PagePixel(page, x + 1, y) << 4;
  }
  // Marks every window cell of both pages, so a frame's redrawn cells can be told.
  void Mark() {
    Screen& s = game.screen();
    const int active = s.ActivePage();
    for (int p = 0; p < 2; ++p) {
      s.SetActivePage(p);
      for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 10; ++j) s.PutPixel((i - 1) * 32 + 5, (j - 1) * 28 + 13, 15);
    }
    s.SetActivePage(active);
  }
  std::set<std::pair<int, int>> Redrawn(int page) const {
    std::set<std::pair<int, int>> cells;
    for (int i = 1; i <= 16; ++i)
      for (int j = 1; j <= 10; ++j)
        if (t.platform.GetScreen().PagePixel(page, (i - 1) * 32 + 5, (j - 1) * 28 + 13) != 15)
          cells.insert({i, j});
    return cells;
  }
};

TEST(MapView, AStillMapDrawsOnlyItsMovingWater) {
  GraphicsView v;
  RedrawMap(v.game, 10, 6, 1);
  EXPECT_EQ(v.game.display.ShowPage, 1);
  EXPECT_EQ(v.game.screen().VisualPage(), 1);
  // Both pages show the whole window: the walker on (8, 5), the slow current east of him.
  for (int page : {0, 1}) {
    EXPECT_EQ(v.Shown(page, 8, 5), 100);
    EXPECT_EQ(v.Shown(page, 9, 5), 36);  // code 37 at phase 0
    EXPECT_EQ(v.Shown(page, 6, 6), 36);  // code 49 at phase 0
    EXPECT_EQ(v.Shown(page, 10, 5), 69);
    EXPECT_EQ(v.Shown(page, 1, 1), 1);
  }
  v.Mark();
  DrawMapView(v.game, 10, 6, 1);  // the same second: nothing at all
  EXPECT_TRUE(v.Redrawn(0).empty());
  EXPECT_TRUE(v.Redrawn(1).empty());
  v.t.platform.Delay(1000);  // one second on: the fast current's frame changes, the slow one's not
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.Redrawn(1), (std::set<std::pair<int, int>>{{6, 6}}));
  EXPECT_EQ(v.Shown(1, 6, 6), 50);  // code 49 (south) at phase 1
  DrawMapView(v.game, 10, 6, 1);    // the other page catches up
  EXPECT_EQ(v.Redrawn(0), (std::set<std::pair<int, int>>{{6, 6}}));
  v.Mark();
  DrawMapView(v.game, 10, 6, 1);  // and then both are up to date
  EXPECT_TRUE(v.Redrawn(0).empty() && v.Redrawn(1).empty());
  v.t.platform.Delay(1000);  // two seconds: the slow current moves too
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.Redrawn(0), (std::set<std::pair<int, int>>{{6, 6}, {9, 5}}));
  EXPECT_EQ(v.Shown(0, 9, 5), 50);  // code 37 (kind 36, south) at phase 1
}

TEST(MapView, TheWalkerStandsOnTheGroundOfHisCell) {
  GraphicsView v;
  // A walker drawn on grass (colour 2) with one white pixel of his own.
  Image walker{kTileWidth, kTileHeight, std::vector<uint8_t>(kTileWidth * kTileHeight, 2)};
  walker.pixels[10 * kTileWidth + 10] = 15;
  v.game.views.map.TileImage[100] = walker;
  RedrawMap(v.game, 11, 6, 1);  // he stands on the fast current
  const int ground = AnimatedTile(CellAt(v.game.world, 11, 6), 0);
  ASSERT_NE(ground, 100);
  for (int page : {0, 1}) {
    EXPECT_EQ(v.Shown(page, 8, 5), ground);  // the current shows where the walker has grass
    EXPECT_EQ(v.t.platform.GetScreen().PagePixel(page, 7 * 32 + 10, 4 * 28 + 8 + 10), 15);
  }
}

TEST(MapView, AStepRedrawsTheCellsThatChanged) {
  GraphicsView v;
  RedrawMap(v.game, 10, 6, 1);
  v.Mark();
  DrawMapView(v.game, 11, 6, 1);
  std::set<std::pair<int, int>> changed;
  for (int i = 1; i <= 16; ++i)
    for (int j = 1; j <= 10; ++j) {
      // The walker's cell shows the walker on the ground under it.
      auto code = [&](int x, int y) {
        const int c = AnimatedTile(CellAt(v.game.world, x + i - 8, y + j - 5), 0);
        return i == 8 && j == 5 ? 100 * 256 + c : c;
      };
      if (code(10, 6) != code(11, 6)) changed.insert({i, j});
    }
  EXPECT_EQ(v.Redrawn(0), changed);
  // The fast current's two cells, the hole's two, and the walker, who now stands on the current.
  EXPECT_EQ(changed.size(), 5u);
  EXPECT_EQ(v.Shown(0, 8, 5), 100);
  EXPECT_EQ(v.Shown(0, 7, 5), 1);
}

TEST(MapView, PagesFlipAfterEveryFrame) {
  GraphicsView v;
  auto& d = v.game.display;
  d.DrawPage = 0;
  d.ShowPage = 1;
  ClearViewCache(v.game);
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.game.screen().VisualPage(), 0);  // the page just drawn is shown
  EXPECT_EQ(d.DrawPage, 1);
  EXPECT_EQ(d.ShowPage, 0);
  EXPECT_EQ(v.Shown(0, 8, 5), 100);
  EXPECT_EQ(v.Shown(1, 8, 5), 0);  // the hidden page is not drawn yet
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.game.screen().VisualPage(), 1);
  EXPECT_EQ(d.DrawPage, 0);
  EXPECT_EQ(v.Shown(1, 8, 5), 100);
}

TEST(MapView, NightShowsNineTiles) {
  GraphicsView v;
  v.game.Session.NightFishing = 1;
  ClearGameScreen(v.game);
  ClearViewCache(v.game);
  v.game.display.DrawPage = 0;
  v.game.display.ShowPage = 1;
  v.Mark();
  DrawMapView(v.game, 10, 6, 1);
  std::set<std::pair<int, int>> nine;
  for (int i = 7; i <= 9; ++i)
    for (int j = 4; j <= 6; ++j) nine.insert({i, j});
  EXPECT_EQ(v.Redrawn(0), nine);
}

TEST(MapView, PixelsOfOneFrameAndTheOtherAnglers) {
  GraphicsView v;
  v.game.Players[1].InBoat = 1;
  RedrawMap(v.game, 10, 6, 1);
  const Screen& s = v.t.platform.GetScreen();
  // The window's top-left pixel is (0, 8); the status column starts at pixel 512.
  EXPECT_EQ(s.PagePixel(1, 0, 8), 1);
  EXPECT_EQ(v.Shown(1, 8, 5), 98);
  EXPECT_EQ(s.PagePixel(1, 7 * 32, 4 * 28 + 8), 98 & 15);
  EXPECT_EQ(s.PagePixel(1, 7 * 32 + 1, 4 * 28 + 8), 98 >> 4);
  EXPECT_EQ(s.PagePixel(1, 16 * 32, 8), 0);  // nothing drawn right of the window
  // Another angler on foot two cells west; never over the player.
  v.game.Players[2].InBoat = 0;
  DrawOtherAngler(v.game, 6, 5, 2, 1);
  DrawOtherAngler(v.game, 8, 5, 2, 1);
  EXPECT_EQ(v.Shown(1, 6, 5), 99);
  EXPECT_EQ(v.Shown(1, 8, 5), 98);
  TurnHistory h;
  h.HistInBoat.set(7);
  DrawOtherAngler(v.game, 5, 5, 2, 7, &h);
  EXPECT_EQ(v.Shown(1, 5, 5), 97);
  // The next frame repaints those cells on each page.
  v.Mark();
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.Redrawn(0), (std::set<std::pair<int, int>>{{5, 5}, {6, 5}}));
}

TEST(MapView, CloseUpOfAHole) {
  GraphicsView v;
  v.game.world.HoleCount = 1;
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) v.game.world.Holes[1].Grid[x][y] = 84;
  v.game.world.Holes[1].Grid[1][1] = 5;
  v.game.world.Holes[1].Grid[10][10] = 53;
  v.game.play.CurrentHole = 1;
  v.game.display.DrawPage = 0;
  v.game.display.ShowPage = 1;
  ClearViewCache(v.game);
  DrawCloseUp(v.game, 0, 4, 6, 1);
  const Screen& s = v.t.platform.GetScreen();
  auto shown = [&](int gx, int gy) {
    const int x = (gx - 1) * 32 + 48, y = (gy - 1) * 28 + 8;
    return s.PagePixel(0, x, y) | s.PagePixel(0, x + 1, y) << 4;
  };
  EXPECT_EQ(shown(1, 1), 5);
  EXPECT_EQ(shown(4, 6), 100);
  EXPECT_EQ(shown(10, 10), 37);         // phase 0 of a fast current
  EXPECT_EQ(s.PagePixel(0, 47, 8), 0);  // the close-up starts 48 pixels in
}

TEST(MapView, FloodOnTheGraphicsScreen) {
  GraphicsView v;
  RedrawMap(v.game, 10, 6, 1);
  const int64_t start = v.t.platform.NowUs();
  DrawWorldPaced(v.game, 1, WorldDrawing{mapdraw::Flood{}});
  const Screen& s = v.t.platform.GetScreen();
  const int page = v.game.display.DrawPage;
  EXPECT_EQ(s.VisualPage(), page);  // the flood is seen as it rises
  for (int y : {0, 100, 349})
    for (int x : {0, 300, 639}) EXPECT_EQ(s.PagePixel(page, x, y), 1);
  // A line every 10 ms from the bottom to the top.
  EXPECT_GE(v.t.platform.NowUs() - start, 3500000);
}

// A game on the text screen with the shipped text forms in its game directory.
struct TextView {
  TestGame t{0};
  Game& game = t.game;
  TextView() {
    t.platform.SetStartTime({12, 0, 0, 0});
    t.dir.Write(kTileTextFile, EncodeTileTextFile(ReadTileTexts(kData)));
    LoadTileTexts(game);
    game.screen().SetMode(ScreenMode::kText40);
    SampleWorld(game);
  }
  std::string Cells(int col, int row, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>(t.platform_const().GetScreen().Cell(col + i, row).ch);
    return s;
  }
};

TEST(MapViewText, OneFrameOnTheFortyColumnScreen) {
  TextView v;
  RedrawMap(v.game, 10, 6, 1);
  // Window cell (i, j) is columns 2i - 1, 2i and rows 2j, 2j + 1.
  // The walker's characters over the background of the grass it stands on; where the walker has a
  // blank, the grass shows.
  EXPECT_EQ(v.Cells(15, 10, 2), "\x02/");
  EXPECT_EQ(v.Cells(15, 11, 2), "\xd0\"");
  EXPECT_EQ(v.t.Attr(15, 10), 0x2E);
  EXPECT_EQ(v.t.Attr(16, 11) & 0xF0, 0x20);
  EXPECT_EQ(v.Cells(19, 10, 2), "\\/");  // the hole is an X
  EXPECT_EQ(v.Cells(19, 11, 2), "/\\");
  EXPECT_EQ(v.Cells(1, 2, 2), "\",");  // grass in the top-left cell
  EXPECT_EQ(v.t.Attr(1, 2), 0x2A);
  EXPECT_EQ(v.Cells(31, 21, 2), ",\"");  // and in the bottom-right one
  EXPECT_EQ(v.Cells(1, 22, 4), "    ");  // the message rows stay clear
  EXPECT_EQ(v.Cells(1, 1, 8), "Player: ");
  EXPECT_EQ(v.Cells(35, 13, 4), "Time");
  // The slow current's cells follow its frames.
  const std::string still = v.Cells(17, 10, 2) + v.Cells(17, 11, 2);
  v.t.platform.Delay(2000);
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_NE(v.Cells(17, 10, 2) + v.Cells(17, 11, 2), still);
  // On the hole the walker's marker is shown, not the hole.
  DrawMapView(v.game, 12, 6, 1);
  EXPECT_EQ(v.Cells(15, 10, 2), "\x02/");
  // A missing form shows question marks rather than nothing.
  v.game.views.map.TileTexts[1].present = false;
  ClearViewCache(v.game);
  DrawMapView(v.game, 10, 6, 1);
  EXPECT_EQ(v.Cells(1, 2, 2), "??");
}

TEST(MapViewText, FloodAndKeyHelp) {
  TextView v;
  RedrawMap(v.game, 10, 6, 1);
  const int64_t start = v.t.platform.NowUs();
  DrawWorldPaced(v.game, 1, WorldDrawing{mapdraw::Flood{}});
  EXPECT_GE(v.t.platform.NowUs() - start, 25 * 40000);  // a row every 40 ms
  for (int row : {1, 12, 25})
    for (int col : {1, 20, 40}) {
      EXPECT_EQ(v.t.Attr(col, row) >> 4, 1) << col << "," << row;
      EXPECT_EQ(v.Cells(col, row, 1), " ");
    }
  DrawWorldRequest(v.game, 1, WorldDrawing{mapdraw::BlackBackground{}});
  DrawKeyHelpPage(v.game);
  EXPECT_EQ(v.t.Row(2), "Keys: Moving Around In A World");
  EXPECT_EQ(v.t.Row(4), "Arrows \x18\x19\x1b\x1a: Move in that direction");
  EXPECT_EQ(v.t.Row(9), "F10 or D: End Session");
  EXPECT_EQ(v.t.Row(11), "Move on an X square to fish");
  EXPECT_EQ(v.t.Row(13), "Press any key...");
  EXPECT_EQ(v.t.Attr(1, 2), 0x0F);
}

// A screen seam that notes the attribute each text was written in.
struct WatchedSeam : ScreenSeam {
  WatchedSeam(Game& game, TestGame& t) : ScreenSeam(game), t_(t) {}
  std::vector<uint8_t> attrs;
  void Text(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) override {
    ScreenSeam::Text(col, row, text, fg, bg);
    if (fg != 0) attrs.push_back(t_.Attr(col, row));
  }
  TestGame& t_;
};

TEST(MapViewText, StepMessagesOnTheScreen) {
  // A walker pricked by horsenettle on a PC without a graphics adapter: the warning blinks in
  // white on red, then the step's own message stays on row 22 until the next step.
  TextView v;
  v.game.world.MapCells[static_cast<size_t>(CellIndex(v.game.world, 11, 7) - 1)] = 3;
  v.game.config.SoundOn = 0;
  WatchedSeam seam(v.game, v.t);
  seam.drawer = [&](const DrawRequest& req) { DrawWorldPaced(v.game, 1, req); };
  RedrawMap(v.game, 10, 7, 1);
  MapRules rules = MapRulesFor(v.game, 1, seam);
  uint16_t x = 10, y = 7;
  MapStep(rules, kKeyEast, x, y);
  ASSERT_EQ(seam.attrs.size(), 2u);
  EXPECT_EQ(seam.attrs[0], 0xCF);  // blinking white on red
  EXPECT_EQ(seam.attrs[1], 0x07);
  // Erasing writes the warning again in black: what is left of it cannot be seen.
  EXPECT_EQ(v.Cells(1, 22, 4), "East");
  EXPECT_EQ(v.t.Attr(4, 22), 0x07);
  EXPECT_EQ(v.t.Attr(5, 22), 0x00);
  MapStep(rules, kKeyEast, x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(v.t.Attr(1, 22), 0x07);
  EXPECT_EQ(v.t.Attr(5, 22), 0x00);
}

TEST(MapViewText, TileTextFileIsRead) {
  std::vector<uint8_t> bytes = {36,  '~', ' ', ' ', 0xF7, 0x19, 0x19, 0x19, 0x13,
                                200, 1,   2,   3,   4,    5,    6,    7,    8};
  Table<TileText, 1, 135> texts;
  DecodeTileTexts(bytes, texts);
  EXPECT_TRUE(texts[36].present);
  EXPECT_EQ(texts[36].ch[3], 0xF7);
  EXPECT_EQ(texts[36].attr[3], 0x13);
  EXPECT_FALSE(texts[37].present);
  // A short file or a number past the tiles leaves the rest without a form.
  DecodeTileTexts(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), texts);
  EXPECT_FALSE(texts[36].present);
}

TEST(TileTexts, ShippedFormsCoverEveryWorld) {
  const auto texts = ReadTileTexts(kData);
  EXPECT_EQ(texts.size(), 128u);
  const auto tiles = ReadTileSources(kData);
  for (const WorldSource& w : ReadWorldSources(kData, tiles))
    EXPECT_NO_THROW(CheckTileTexts(w, texts)) << w.path;
  // Blanks between bars are kept; the hole is an X.
  EXPECT_EQ(texts.at(84).ch[1], ' ');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(texts.at(69).ch), 4), "\\//\\");
  // A world showing a tile without a form is refused, naming the tile.
  auto lacking = texts;
  lacking.erase(100);
  const WorldSource any = ReadWorldSources(kData, tiles).front();
  try {
    CheckTileTexts(any, lacking);
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("tile 100 has no text form"), std::string::npos)
        << e.what();
  }
}

TEST(TileTexts, BadLinesAreRefusedByNumber) {
  struct Case {
    const char* line;
    const char* why;
  };
  for (const Case& c :
       {Case{"36 ~~~~ 19 19 19", "expected four attributes"},
        Case{"36 ~~~~ 19 19 19 1G", "is not a hex byte"},
        Case{"36 ~~~~ 19 19 19 99", "backgrounds are 0..7"},
        Case{"129 ~~~~ 19 19 19 19", "outside 1..128"},
        Case{"36 ~~\xe2\x82\xac~ 19 19 19 19", "code page 437 does not have"},
        Case{"36 |~  ~| 19 19 19 19\n36 ~~~~ 19 19 19 19", "has a text form already"},
        Case{"x ~~~~ 19 19 19 19", "expected a tile number"}}) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "tiles");
    dir.WriteText("tiles/tile_text.txt", std::string("# a comment\n") + c.line + "\n");
    try {
      ReadTileTexts(dir.Path().string());
      ADD_FAILURE() << c.line;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("tile_text.txt:"), std::string::npos) << e.what();
    }
  }
}

// The rapids ride on the text screen: rapids 1 at (5, 5), flowing east through a grid of deep
// water that pushes east.
struct RapidsRide : TextView {
  ScreenSeam seam{game};
  RapidsRide() {
    game.config.SoundOn = 0;
    game.world.Rapids.resize(1);
    RapidsRecord& r = game.world.Rapids[0];
    r.X = 5, r.Y = 5, r.Direction = 3;
    for (int x = 1; x <= 10; ++x)
      for (int y = 1; y <= 10; ++y) r.Grid[x][y] = 38;
    game.Players[1].X = 5, game.Players[1].Y = 5, game.Players[1].InBoat = 1;
    game.play.Map.LastMoveKey = kKeyEast;
    game.play.CurrentHole = 201;
    seam.drawer = [this](const DrawRequest& req) { DrawWorldPaced(game, 1, req); };
  }
};

TEST(Rapids, DriftedThroughDownstream) {
  RapidsRide v;
  v.t.platform.PushKey('x');  // "Press any key to run the rapids!"
  v.t.platform.PushWait(60000);
  v.t.platform.PushKey('y');  // after "You made it through without incident!"
  const int64_t start = v.t.platform.NowUs();
  RunRapids(v.game, v.seam, 1, 1);
  EXPECT_EQ(v.game.Players[1].X, 6);
  EXPECT_EQ(v.game.Players[1].Y, 5);
  EXPECT_EQ(v.game.play.CurrentHole, 0);
  EXPECT_EQ(v.t.platform.KeysLeft(), 0u);
  // Ten cells at the slow current's push: about ten seconds of the ride.
  const double seconds = (v.t.platform.NowUs() - start) / 1e6;
  EXPECT_GT(seconds, 7);
  EXPECT_LT(seconds, 61);
}

TEST(Rapids, BackingOutIsChicken) {
  RapidsRide v;
  v.t.platform.PushKey('x');
  v.t.platform.PushExtended(kKeyWest);  // straight back out of the left edge
  v.t.platform.PushKey('y');
  RunRapids(v.game, v.seam, 1, 1);
  EXPECT_EQ(v.game.Players[1].X, 4);
  EXPECT_EQ(v.game.play.CurrentHole, 0);
  EXPECT_EQ(v.t.platform.KeysLeft(), 0u);
}

TEST(Rapids, IncidentOnTheScreenAndBackToTheMap) {
  // Over a waterfall in the rapids: the flood, the list, Space, and the map again.
  RapidsRide v;
  v.game.world.Rapids[0].Grid[2][5] = 75;
  v.game.CharacterSlots[1].Inventory[5] = 3;
  v.game.catalogue.ValidItems.set(5);
  v.game.catalogue.Items[5] = {"Nightcrawlers", 1};
  v.t.platform.PushKey('x');
  v.t.platform.PushExtended(kKeyEast);
  v.t.platform.PushKey('a');  // passed over
  v.t.platform.PushKey(' ');  // "Press <Space> to continue..."
  std::string listed;
  v.seam.drawer = [&](const DrawRequest& req) {
    const auto* world = std::get_if<WorldDrawing>(&req);
    if (world && std::holds_alternative<mapdraw::RedrawMap>(*world)) listed = v.t.Row(5);
    DrawWorldPaced(v.game, 1, req);
  };
  RunRapids(v.game, v.seam, 1, 1);
  EXPECT_EQ(listed, "Nightcrawlers");
  EXPECT_EQ(v.game.Players[1].IncidentCount, 101);
  EXPECT_EQ(v.game.Players[1].X, 6);  // wiped out downstream
  EXPECT_EQ(v.game.play.CurrentHole, 0);
  // The map is back, on black.
  EXPECT_EQ(v.Cells(1, 1, 8), "Player: ");
  EXPECT_EQ(v.t.Attr(36, 5) >> 4, 0);
  EXPECT_EQ(v.t.platform.KeysLeft(), 0u);
}

TEST(CloseUpMoves, StepsInAHoleUntilEnter) {
  RapidsRide v;
  v.game.world.HoleCount = 1;
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) v.game.world.Holes[1].Grid[x][y] = 84;
  v.game.play.CurrentHole = 1;
  ClearViewCache(v.game);
  for (uint8_t k : {kKeyEast, kKeyEast, kKeySouth}) v.t.platform.PushExtended(k);
  v.t.platform.PushKey(13);
  int gx = 5, gy = 5;
  CloseUpMoves(v.game, v.seam, 0, 1, gx, gy);
  EXPECT_EQ(gx, 7);
  EXPECT_EQ(gy, 6);
  EXPECT_EQ(v.t.Row(23), "Press <Enter> when ready");
  // The boat is drawn where it stands: grid cell (7, 6) is columns 16, 17 and rows 12, 13.
  EXPECT_EQ(v.Cells(16, 12, 2), "\x02/");
  EXPECT_EQ(v.t.Row(22), "South");
}

}  // namespace
}  // namespace tanglefin
