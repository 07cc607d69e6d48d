// The world compiler's play checks: holes, store and takeout within reach, currents and rapids
// that never trap a boat.
#include <gtest/gtest.h>

#include <map>

#include "test_game.h"
#include "tools/worldsrc/worldcheck.h"
#include "tools/worldsrc/worldsrc.h"

namespace tanglefin {
namespace {

// One region from rows of letters: . grass  ~ open water  e shore water  b moored boat
// X hole  S store  H hills  > east current  v south current  R rapids  r rocks.
World Paint(const std::vector<std::string>& rows) {
  static const std::map<char, uint8_t> kCodes = {
      {'.', 1},   {'~', 84}, {'e', 33}, {'b', 26}, {'X', 69}, {'S', kStoreTile},
      {'H', 101}, {'>', 38}, {'v', 37}, {'R', 66}, {'r', 63}};
  World w;
  ResetSpeciesMap(w);
  MapRegion m;
  m.Width = static_cast<uint8_t>(rows[0].size());
  m.Height = static_cast<uint8_t>(rows.size());
  m.FirstCell = 1;
  w.MapRegions.push_back(m);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      w.MapCells[y * m.Width + x] = kCodes.at(rows[y][x]);
      if (rows[y][x] == 'X') {
        Hole& h = w.Holes[++w.HoleCount];
        h.Name = "Hole " + std::to_string(w.HoleCount);
        h.X = static_cast<uint8_t>(x + 1);
        h.Y = static_cast<uint8_t>(y + 1);
      }
    }
  w.CellCount = static_cast<uint16_t>(1 + m.Width * m.Height);
  w.StartX = 2, w.StartY = 2;      // on the grass at the top left
  w.TakeoutX = 5, w.TakeoutY = 4;  // four boats side by side on the lake
  w.WorldNumber = 2;
  return w;
}

std::string All(const std::vector<std::string>& faults) {
  std::string s;
  for (const auto& f : faults) s += f + "\n";
  return s;
}

const std::vector<std::string> kLake = {
    "HHHHHHHHHHHH",  //
    "H..S.......H",  //
    "H..beeeeee.H",  //
    "H..e~~~~~e.H",  //
    "H..e~~X~~e.H",  //
    "H..eeeeeee.H",  //
    "HHHHHHHHHHHH",
};

TEST(WorldPlayCheck, ALakeWithABoatIsSound) {
  EXPECT_EQ(All(CheckWorldPlay(Paint(kLake), kStoreTile)), "");
}

TEST(WorldPlayCheck, FaultsAPlayerWouldMeet) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // (x, y) of the lake painted over
    char with;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"no boat on the lake's shore", {{4, 3}}, 'e', "cannot be reached from the start"},
      {"the store walled in by hills",
       {{3, 2}, {5, 2}, {4, 3}},
       'H',
       "no walker can come up to the store"},
      {"the start in the water", {{2, 2}}, '~', "the start at 2 2"},
      {"a takeout boat on the grass", {{8, 4}}, '.', "tournament boat 4 at the takeout"},
      {"a current into the bank", {{10, 4}}, '>', "pushes a boat into the bank at 11 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = kLake;
    for (auto [x, y] : c.cells)
      rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] = c.with;
    EXPECT_NE(All(CheckWorldPlay(Paint(rows), kStoreTile)).find(c.fault), std::string::npos)
        << All(CheckWorldPlay(Paint(rows), kStoreTile));
  }
}

TEST(WorldPlayCheck, RapidsRunOneWay) {
  // A river leaving the lake southwards over rapids: below them a boat cannot come back,
  // unless a boat waits above for the walker who carries round.
  std::vector<std::string> rows = kLake;
  rows[5][6] = 'v';
  rows.insert(rows.end() - 1,
              {"H.....v....H", "H.....v....H", "H.....R....H", "H.....v....H", "H.....~....H"});
  World w = Paint(rows);
  RapidsRecord rapids;
  rapids.X = 7, rapids.Y = 9, rapids.Direction = 2;  // south, below the weigh-in area
  w.Rapids.push_back(rapids);
  const std::string faults = All(CheckWorldPlay(w, kStoreTile));
  EXPECT_NE(faults.find("cannot get back to the takeout"), std::string::npos) << faults;
  // Going up the rapids is refused, so the river below is no way back either; a shore to get
  // out on below lets the walker go back to the moored boat.
  rows[10][5] = 'e';
  w = Paint(rows);
  w.Rapids.push_back(rapids);
  EXPECT_EQ(All(CheckWorldPlay(w, kStoreTile)), "");
}

// An idle boat on a current drifts by the map's rules for a game hour: a current that leads it
// onto rocks runs it up on them again and again and is refused, naming the cell; one that turns
// along the rocks lets it rest on the still water beside them.
TEST(WorldPlayCheck, IdleBoatsOnCurrents) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, char>> paint;  // (x, y) and what is painted there
    int minHazards, maxHazards;
    std::pair<int, int> rest;  // where the boat is after the hour
    const char* fault;         // a fault of CheckWorldPlay, or "" for a sound world
  };
  const std::vector<Case> cases = {
      {"a current onto rocks",
       {{{5, 5}, 'v'}, {{5, 6}, 'r'}},
       kIdleHazardsAnHour + 1,
       1000,
       {5, 5},
       "an idle boat on the current at 5 5 meets"},
      {"a current along the rocks", {{{5, 5}, '>'}, {{5, 6}, 'r'}}, 0, 0, {6, 5}, ""},
      {"a run of current that ends on still water",
       {{{4, 4}, 'v'}, {{4, 5}, '>'}, {{5, 5}, '>'}},
       0,
       0,
       {6, 5},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = kLake;
    for (auto [at, with] : c.paint)
      rows[static_cast<size_t>(at.second - 1)][static_cast<size_t>(at.first - 1)] = with;
    const World w = Paint(rows);
    const auto [x, y] = c.paint.front().first;
    const IdleDrift drift = DriftIdleBoat(w, x, y);
    EXPECT_GE(drift.hazards, c.minHazards);
    EXPECT_LE(drift.hazards, c.maxHazards);
    EXPECT_EQ(std::make_pair(drift.restX, drift.restY), c.rest);
    const std::string faults = All(CheckWorldPlay(w, kStoreTile));
    if (*c.fault == 0)
      EXPECT_EQ(faults, "");
    else
      EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

// A world source read by the world compiler: the tiles it shows must be in the game (the base set
// or brought by the world), and its store is the tile it names, which a walker must come up to.
TEST(WorldSourceCheck, TilesBroughtAndTheStoreItNames) {
  const std::string kHead = "world 3\nname Test Pond\nstart 2 2\ntakeout 4 4\n";
  const std::string kLegend = "legend\n. 1\n~ 84\ne 33\nb 26\nH 101\n, 19\nS 105\nL 121\nend\n";
  auto map = [](const std::string& second, const std::string& third = "H..beeee.H") {
    return "region 0 0 10 7\nHHHHHHHHHH\n" + second + "\n" + third +
           "\nH..e~~~~eH\nH..e~~~~eH\nH..eeeeeeH\nHHHHHHHHHH\n";
  };
  struct Case {
    const char* what;
    std::string source;
    const char* fault;  // "" when the world is sound
  };
  const std::vector<Case> cases = {
      {"the bait shop by the pond", kHead + kLegend + map("H.S......H") + "use-tile 105\n", ""},
      {"dry scrub not brought", kHead + kLegend + map("H.S,.....H"),
       "shows tile 19, which is not in the base set: bring it with \"use-tile 19\""},
      {"dry scrub brought", kHead + kLegend + map("H.S,.....H") + "use-tile 19\nuse-tile 105\n",
       ""},
      {"a lodge for the store, walled in",
       kHead + "store-tile 121\n" + kLegend + map("H....HLH.H", "H..beeHe.H") + "use-tile 121\n",
       "no walker can come up to the store"},
      {"a lodge for the store by the path",
       kHead + "store-tile 121\n" + kLegend + map("H.....L..H") + "use-tile 121\n", ""},
  };
  const auto tiles = ReadTileSources(std::string(TANGLEFIN_SOURCE_DIR) + "/data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.WriteText("pond.txt", c.source);
    std::string fault;
    try {
      ReadWorldSource(dir.File("pond.txt"), tiles);
    } catch (const SourceError& e) {
      fault = e.what();
    }
    if (*c.fault == 0)
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace tanglefin
