// A visit to a hole driven by keys on the headless platform: the stocking, the step into the
// water, the depth view, the hole menu with its time checks, the rig check, the aim, the speedup.
#include "fishing/hole_visit.h"

#include <gtest/gtest.h>

#include <optional>

#include "character/character_file.h"
#include "fishing/fishing_action.h"
#include "fixtures/character_fixture.h"
#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// What the fishing action was asked to do, the last time it ran.
struct FishingActionCall {
  int player, cellX, cellY, targetX, targetY;
  bool hadLine;
};

std::optional<FishingActionCall> lastFishingAction;

// The cast as far as the hole menu sees it: it is called with a line made for it. The visits of
// these tests run this in place of the fishing action.
void RecordCast(Game& game, int player, int cellX, int cellY, int targetX, int targetY) {
  lastFishingAction = FishingActionCall{player,  cellX,   cellY,
                                        targetX, targetY, game.fishingAction.Line.has_value()};
}

// The headless platform, keeping the text screen as it stood at every key the game read, and
// what the screen showed while the game waited.
struct VisitPlatform : ShotPlatform {
  using ShotPlatform::ShotPlatform;
  // What the text cell of grid cell (6, 6) showed at every wait for a key or the clock, after
  // `keysRead` keys.
  bool WaitKeyUntil(int64_t deadlineUs) override {
    if (shots.size() == waitsAfter) waits.push_back(GetScreen().Cell(14, 12).ch);
    if (shots.size() == waitsAfter && pixelX >= 0 && GetScreen().IsGraphics())
      pixelWaits.push_back(GetScreen().PagePixel(GetScreen().VisualPage(), pixelX, pixelY));
    return HeadlessPlatform::WaitKeyUntil(deadlineUs);
  }
  // The colour the showing page has at pixel (x, y) at every wait, after `waitsAfter` keys.
  std::vector<uint8_t> pixelWaits;
  int pixelX = -1, pixelY = -1;
  // The screen's row 23 at the first pause.
  void Delay(int ms) override {
    if (firstPauseRow23.empty()) firstPauseRow23 = GetScreen().RowText(23);
    HeadlessPlatform::Delay(ms);
  }
  size_t waitsAfter = 0;
  std::vector<uint8_t> waits;
  std::string firstPauseRow23;
};

struct HoleVisit : ::testing::Test {
  explicit HoleVisit(uint8_t adapter = 0) : platform(dir.Path().string(), adapter), game(platform) {
    game.display.DisplayAdapter = adapter;
    game.catalogue = StoreCatalogue();
    ResetSpeciesMap(game.world);
    game.world.StockBase = 1;
    game.world.HoleCount = 1;
    for (int t = 1; t <= 128; ++t) game.world.TileTerrain[t] = static_cast<uint8_t>(t);
    Hole& hole = game.world.Holes[1];
    hole.Name = "Lily Pad Cove";
    hole.StockCap = 25;
    hole.WaterClarity = 50;
    for (int i = 1; i <= 33; ++i) hole.SpeciesStock[i] = 255;
    for (int x = 1; x <= 10; ++x)
      for (int y = 1; y <= 10; ++y) hole.Grid[x][y] = 72;
    for (int k = 1; k <= 10; ++k) {
      hole.DepthByX[k] = static_cast<int8_t>(k);
      hole.DepthByY[k] = static_cast<int8_t>(2 * k);
    }
    game.play.CurrentHole = 1;
    // Text forms: water, land, the cursor and the angler in a boat and on foot.
    const std::pair<int, uint8_t> forms[] = {
        {72, 0xF7}, {10, 0xB0}, {70, 0xDB}, {98, 'B'}, {100, '@'}};
    for (const auto& [tile, ch] : forms) {
      TileText& t = game.views.map.TileTexts[tile];
      t.ch = {ch, ch, ch, ch};
      t.attr = {0x1F, 0x1F, 0x1F, 0x1F};
      t.present = true;
    }
    game.CharacterSlots[1] = NewCharacter("Bob Smith");
    game.CharacterSlots[1].HoleStock[1] = 40;
    game.Session.SessionHours = 2;
    PlayerSession& p = game.Players[1];
    p.InBoat = 1;
    p.TimeLeft = 110;
    ResetColours(game);
    lastFishingAction.reset();
  }
  void Visit() { VisitHole(game, 1, RecordCast); }
  PlayerSession& Player() { return game.Players[1]; }
  Character& Angler() { return game.CharacterSlots[1]; }
  void Keys(std::initializer_list<int> keys) { PushKeys(platform, keys); }
  // The text of a row of a screen shot from a column.
  std::string Shot(size_t shot, int col, int row, size_t length) const {
    return platform.Shot(shot, col, row, length);
  }
  // The first shot whose row shows `text` at `col`.
  int FindShot(int col, int row, const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < platform.shots.size(); ++i)
      if (Shot(i, col, row, text.size()) == text) return static_cast<int>(i);
    return -1;
  }
  void FullRig() {
    PlayerSession& p = Player();
    p.RodItem = 125;
    p.ReelItem = 157;
    p.LineItem = 237;
    p.LineFeet = 100;
    p.BaitItem = 30;
  }

  TempDir dir;
  VisitPlatform platform;
  Game game;
};

constexpr int kEnter = 13, kEsc = 27;
constexpr int kUp = 256 + 72, kDown = 256 + 80, kLeft = 256 + 75;

TEST_F(HoleVisit, TheStockIsCappedWrittenBackAndTheRestOfTheSlotsEmptied) {
  struct Case {
    uint8_t motor;
    int fish;
  } const cases[] = {{0, 25}, {1, 12}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motor);
    Angler().HoleStock[1] = 40;
    Player().MotorOn = c.motor;
    for (int i = 1; i <= 32; ++i) game.fishing.FishSlots[i].Species = 7;  // the last visit's fish
    Keys({kEnter, kEsc});
    Visit();
    EXPECT_EQ(Angler().HoleStock[1], c.fish);
    int stocked = 0;
    for (int i = 1; i <= 32; ++i) stocked += game.fishing.FishSlots[i].Species != 0;
    EXPECT_EQ(stocked, c.fish);
    for (int i = c.fish + 1; i <= 32; ++i) EXPECT_EQ(game.fishing.FishSlots[i].Species, 0) << i;
    EXPECT_EQ(game.play.CurrentHole, 0);
    EXPECT_EQ(Player().AtHole, 0);
    EXPECT_EQ(game.views.fish.WaterColour, 3);
    game.play.CurrentHole = 1;
  }
}

TEST_F(HoleVisit, AWalkerOnAWaterCellStepsOutIntoTheWaterAndLeaves) {
  Player().InBoat = 0;
  Keys({' '});  // the incident waits for Space
  Visit();
  EXPECT_EQ(platform.firstPauseRow23.substr(0, 33), "YOU STEPPED OUT INTO THE WATER!!!");
  EXPECT_EQ(platform.shots.size(), 1u);  // no walk, no menu
  EXPECT_EQ(Player().IncidentCount, 101);
  EXPECT_EQ(Angler().HoleStock[1], 0);  // the incident empties the hole
  EXPECT_EQ(game.play.CurrentHole, 0);
  EXPECT_EQ(Player().AtHole, 0);
}

TEST_F(HoleVisit, AHoleTheWorldDoesNotHaveIsNoVisit) {
  game.play.CurrentHole = 2;
  const auto stock = Angler().HoleStock;
  Visit();
  EXPECT_EQ(game.play.CurrentHole, 0);
  for (int i = 1; i <= 512; ++i) EXPECT_EQ(Angler().HoleStock[i], stock[i]);
  EXPECT_TRUE(platform.shots.empty());
}

TEST_F(HoleVisit, AWalkerOnLandGoesOnToTheMenu) {
  Player().InBoat = 0;
  game.world.Holes[1].Grid[5][5] = 10;
  Keys({kEnter, kEsc});
  Visit();
  EXPECT_LT(FindShot(1, 23, "YOU STEPPED OUT"), 0);
  EXPECT_GE(FindShot(1, 14, "Hole: Lily Pad Cove"), 0);
}

TEST_F(HoleVisit, AWalkerArrivingFromTheLeftStartsAtColumnOneRowFive) {
  FullRig();
  Player().InBoat = 0;
  game.play.Map.LastMoveKey = 77;  // the last step went right
  game.world.Holes[1].Grid[1][5] = 10;
  Keys({kEnter, '1', kEnter, kEnter, kEsc});
  Visit();
  EXPECT_EQ(Shot(0, 4, 10, 2), "@@");  // the walker on cell (1, 5)
  ASSERT_TRUE(lastFishingAction);
  EXPECT_EQ(lastFishingAction->cellX, 1);
  EXPECT_EQ(lastFishingAction->cellY, 5);
  EXPECT_EQ(lastFishingAction->targetX, 2);
  EXPECT_EQ(lastFishingAction->targetY, 6);
}

TEST_F(HoleVisit, MovingWithinTheHoleMovesWhereTheCastStarts) {
  FullRig();
  constexpr int kRight = 256 + 77;
  Keys({kEnter, '2', kEnter, kRight, kRight, kEnter, '1', kEnter, kEnter, kEsc});
  Visit();
  ASSERT_TRUE(lastFishingAction);
  EXPECT_EQ(lastFishingAction->cellX, 7);
  EXPECT_EQ(lastFishingAction->cellY, 5);
  EXPECT_EQ(lastFishingAction->targetX, 6);
}

TEST_F(HoleVisit, TheDepthFinderShowsEveryCellsDepth) {
  Angler().Inventory[231] = 1;
  // Enter ends the walk, Y answers the question, a key after the depths, Esc leaves the menu.
  Keys({kEnter, 'y', ' ', kEsc});
  Visit();
  const int shot = FindShot(1, 22, "Want to view depths (Y/N):");
  ASSERT_GE(shot, 0);
  // Column j, row i: 3j, 2i; the depth is j + 2i feet.
  const int depths = FindShot(30, 20, "30");
  ASSERT_GE(depths, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(depths), 3, 2, 1), "3");
  EXPECT_EQ(Shot(static_cast<size_t>(depths), 15, 4, 1), "9");
}

TEST_F(HoleVisit, TheHoleMenuShowsTheRigTheHoleAndTheSpeedup) {
  Keys({kEnter, kEsc});
  Visit();
  const int menu = FindShot(1, 14, "Hole: Lily Pad Cove");
  ASSERT_GE(menu, 0);
  const size_t m = static_cast<size_t>(menu);
  EXPECT_EQ(Shot(m, 1, 3, 18), "Rod: None selected");
  EXPECT_EQ(Shot(m, 1, 1, 15), "Player: Bob Smi");  // the title at column 16 covers the rest
  EXPECT_EQ(Shot(m, 16, 1, 14), "TANGLEFIN 2.31");
  EXPECT_EQ(Shot(m, 1, 16, 14), "1. Cast/Recast");
  EXPECT_EQ(Shot(m, 1, 17, 19), "2. Move Within Hole");
  EXPECT_EQ(Shot(m, 1, 20, 32), "5. Change Speedup Factor (now 4)");
  EXPECT_EQ(Shot(m, 1, 21, 12), "6. Exit Hole");
}

TEST_F(HoleVisit, TheSpeedupMenuStartsOnTheFactorEscKeepsItAndEightXStoresEight) {
  Keys({kEnter, '5', kEnter, kEsc, '5', kEnter, '4', kEnter, '6', kEnter});
  Visit();
  const int first = FindShot(40, 17, "Select speedup factor:");
  ASSERT_GE(first, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(first), 40, 19, 9), "Real Time");
  EXPECT_EQ(Shot(static_cast<size_t>(first), 40, 22, 2), "8x");
  const int kept =
      FindShot(1, 20, "5. Change Speedup Factor (now 4)", static_cast<size_t>(first) + 1);
  ASSERT_GT(kept, first);  // Esc kept 4
  const int second = FindShot(40, 17, "Select speedup factor:", static_cast<size_t>(kept));
  ASSERT_GT(second, kept);
  EXPECT_GT(FindShot(1, 20, "5. Change Speedup Factor (now 8)", static_cast<size_t>(second)),
            second);
  EXPECT_EQ(game.play.SpeedupFactor, 8);
}

TEST_F(HoleVisit, TheRigCheckShowsEveryMissingPartAndGoesBackToTheMenu) {
  Keys({kEnter, '1', kEnter, ' ', kEsc});
  Visit();
  const int check = FindShot(40, 20, "Select a rod!");
  ASSERT_GE(check, 0);
  const size_t c = static_cast<size_t>(check);
  EXPECT_EQ(Shot(c, 40, 21, 14), "Select a reel!");
  EXPECT_EQ(Shot(c, 40, 22, 14), "Use more line!");
  EXPECT_EQ(Shot(c, 40, 23, 28), "Put on bait or a lure first!");
  EXPECT_FALSE(lastFishingAction);
  EXPECT_EQ(platform.KeysLeft(), 0u);
}

TEST_F(HoleVisit, AimingStartsTowardTheMiddleStopsAtTheEdgeAndCastsOnEnter) {
  FullRig();
  // In the boat the angler is at (5, 5); the target starts at (6, 6). Six times up reaches row 1
  // and buzzes once; left once.
  Keys({kEnter, '1', kEnter, kUp, kUp, kUp, kUp, kUp, kUp, kLeft, kEnter, '6', kEnter});
  Visit();
  ASSERT_TRUE(lastFishingAction);
  EXPECT_EQ(lastFishingAction->player, 1);
  EXPECT_EQ(lastFishingAction->cellX, 5);
  EXPECT_EQ(lastFishingAction->cellY, 5);
  EXPECT_EQ(lastFishingAction->targetX, 5);
  EXPECT_EQ(lastFishingAction->targetY, 1);
  EXPECT_TRUE(lastFishingAction->hadLine);
  EXPECT_FALSE(game.fishingAction.Line.has_value());
  EXPECT_EQ(game.config.FishAlarmOn, 0);  // no S-O-A-LCR: the alarm goes off
}

TEST_F(HoleVisit, OnlyAPressPastTheGridsEdgeBuzzes) {
  // From (5, 5) the target starts at (6, 6): five times up reaches row 1, the sixth is refused.
  struct Case {
    int ups;
    bool buzzes;
  } const cases[] = {{5, false}, {6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ups);
    FullRig();
    const size_t tonesBefore = platform.GetSpeaker().Log().size();
    Keys({kEnter, '1', kEnter});
    for (int i = 0; i < c.ups; ++i) Keys({kUp});
    Keys({kEnter, '6', kEnter});
    Visit();
    ASSERT_TRUE(lastFishingAction);
    EXPECT_EQ(lastFishingAction->targetY, 1);
    EXPECT_EQ(platform.GetSpeaker().Log().size() > tonesBefore, c.buzzes);
    game.play.CurrentHole = 1;
  }
}

TEST_F(HoleVisit, EscWhileAimingCastsNothing) {
  FullRig();
  Angler().Inventory[231] = 1;
  Keys({kEnter, 'n', '1', kEnter, kDown, kEsc, kEsc});
  Visit();
  EXPECT_FALSE(lastFishingAction);
  EXPECT_EQ(game.config.FishAlarmOn, 1);
}

TEST_F(HoleVisit, TheCursorBlinksEveryQuarterSecondWhileWaiting) {
  FullRig();
  platform.waitsAfter = 3;  // the aim begins after the third key
  Keys({kEnter, '1', kEnter});
  platform.PushWait(1000);
  Keys({kEsc, kEsc});
  const int64_t before = platform.NowUs();
  Visit();
  EXPECT_GE(platform.NowUs() - before, 1000000);
  // The target (6, 6) shows the cursor and the water by turns, a quarter second each, and the
  // second of waiting takes a wait per quarter, not a busy loop.
  ASSERT_GE(platform.waits.size(), 4u);
  EXPECT_LE(platform.waits.size(), 6u);
  EXPECT_EQ(platform.waits[0], 0xDB);
  for (size_t i = 1; i < platform.waits.size(); ++i)
    EXPECT_NE(platform.waits[i], platform.waits[i - 1]) << i;
  EXPECT_TRUE(platform.waits[1] == 0xF7);
}

// An image of one colour, the size of a tile.
Image TileOf(uint8_t colour) { return Image{32, 28, std::vector<uint8_t>(32 * 28, colour)}; }

TEST_F(HoleVisit, OnTheGraphicsScreenTheCursorTileBlinksOnTheTargetCell) {
  FullRig();
  game.display.DisplayAdapter = 9;
  platform.SetAdapter(9);
  game.views.map.TileImage[72] = TileOf(1);
  game.views.map.TileImage[70] = TileOf(14);
  game.views.map.TileImage[98] = TileOf(4);
  // The target starts at (6, 6): pixel (48 + 160, 8 + 140) is its top-left corner.
  platform.pixelX = 208 + 5;
  platform.pixelY = 148 + 5;
  platform.waitsAfter = 3;
  Keys({kEnter, '1', kEnter});
  platform.PushWait(1000);
  Keys({kEsc, kEsc});
  Visit();
  ASSERT_GE(platform.pixelWaits.size(), 4u);
  for (size_t i = 0; i < platform.pixelWaits.size(); ++i)
    EXPECT_EQ(platform.pixelWaits[i], i % 2 == 0 ? 14 : 1) << i;
}

TEST_F(HoleVisit, WithTwoPlayersTheVisitEndsWhenTheRoundsTimeIsUsed) {
  game.Session.TournamentSettings.PlayerCount = 2;
  game.Session.Turn.RoundNumber = 1;  // two hours: the hole is kept down to 104 minutes left
  struct Case {
    double timeLeft;
    bool ends;
  } const cases[] = {{104.5, false}, {103.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeLeft);
    Player().TimeLeft = c.timeLeft;
    Keys({kEnter, '5', kEnter, kEsc, kEsc});
    Visit();
    EXPECT_EQ(platform.KeysLeft(), c.ends ? 1u : 0u);
    while (platform.KeysLeft() > 0) platform.ReadKey();
    game.play.CurrentHole = 1;
  }
}

TEST_F(HoleVisit, RiggingCostsTimeThatCanEndTheVisit) {
  game.Session.TournamentSettings.PlayerCount = 2;
  Player().TimeLeft = 105;
  Player().ReelItem = 161;
  Angler().Inventory[239] = 4;
  // Modify rig, add line, the 10-pound line (entry 5), back: 1.8 minutes pass.
  Keys({kEnter, '3', kEnter, '2', kEnter, '5', kEnter, '7', kEnter});
  Visit();
  EXPECT_EQ(Player().LineFeet, 250);
  EXPECT_EQ(Angler().Inventory[239], 1);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 105 - 1.8);
  EXPECT_EQ(platform.KeysLeft(), 0u);  // the visit ended without another menu
  EXPECT_EQ(game.play.CurrentHole, 0);
}

TEST_F(HoleVisit, OnePlayerKeepsTheHoleUntilTheClockPassesZero) {
  Player().TimeLeft = 0.5;
  Keys({kEnter, '5', kEnter, kEsc, kEsc});
  Visit();
  EXPECT_EQ(platform.KeysLeft(), 0u);
  Player().TimeLeft = -0.5;
  game.play.CurrentHole = 1;
  Keys({kEnter, '5', kEnter, kEsc, kEsc});
  Visit();
  EXPECT_EQ(platform.KeysLeft(), 1u);
}

}  // namespace
}  // namespace tanglefin
