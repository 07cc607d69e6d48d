// The rig display and the rig menu driven by keys on the headless platform, read off the screen.
#include "character/rig.h"

#include <gtest/gtest.h>

#include "character/character_file.h"
#include "fixtures/character_fixture.h"
#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

constexpr int kEnter = 13, kEsc = 27, kUp = 256 + 72;

struct RigMenu : ::testing::Test {
  RigMenu() : platform(dir.Path().string(), 9), game(platform) {
    game.display.DisplayAdapter = 9;
    game.catalogue = StoreCatalogue();
    game.CharacterSlots[1] = NewCharacter("Bob Smith");
    game.CharacterSlots[1].Inventory.Fill(0);
    game.Players[1].TimeLeft = 60;
    ResetColours(game);
  }
  PlayerSession& Player() { return game.Players[1]; }
  uint8_t& Count(int item) { return game.CharacterSlots[1].Inventory[item]; }
  void Run(std::initializer_list<int> keys, uint8_t lastBait = 1) {
    PushKeys(platform, keys);
    ModifyRig(game, 1, lastBait);
    EXPECT_EQ(platform.KeysLeft(), 0u);
  }
  std::string Shot(size_t shot, int col, int row, size_t length) const {
    return platform.Shot(shot, col, row, length);
  }
  std::string Row(int row) const {
    std::string s = platform.GetScreen().RowText(row);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  TempDir dir;
  ShotPlatform platform;
  Game game;
};

TEST_F(RigMenu, TheRigDisplayIsGreyOnTheScreensBackground) {
  ClrScr(game);
  Player().RodItem = 127;
  Player().ExtraWeight = 0.5;
  ShowRig(game, 1);
  EXPECT_EQ(Row(3), "Casting Rod: Item127");
  EXPECT_EQ(Row(8), "Weight (OZ): 0.500");
  EXPECT_EQ(platform.GetScreen().Cell(1, 3).attr, 0x17);  // grey on the menus' blue
  EXPECT_EQ(Row(7), "");
}

TEST_F(RigMenu, TheMenuOffersTheBobberDepthOnlyWithABobber) {
  Run({kEsc});
  EXPECT_EQ(Shot(0, 1, 13, 19), "1. Change Bait/Lure");
  EXPECT_EQ(Shot(0, 1, 18, 16), "6. Not Available");
  EXPECT_EQ(Shot(0, 1, 19, 24), "7. Back To Previous Menu");
  platform.shots.clear();
  Player().BobberItem = 184;
  Player().BobberDepth = 30;
  Run({'6', kEnter, kUp, kEnter, '7', kEnter});
  EXPECT_EQ(Shot(0, 1, 18, 22), "6. Change Bobber Depth");
  EXPECT_EQ(Player().BobberDepth, 35);
  EXPECT_EQ(Shot(2, 20, 13, 32), "Bobber length in inches (1-72): ");
  EXPECT_EQ(Shot(2, 30, 15, 2), "30");
}

TEST_F(RigMenu, TheBaitListHasTwoColumnsAndStartsOnTheRememberedBait) {
  Count(4) = 2;
  Count(31) = 1;
  Count(181) = 1;
  Run({'1', kEnter, kEnter, '7', kEnter}, 4);
  // The list: baits 1..11 and lures 25..30 in the first column, lures 31..47 in the second.
  // Shot i is the screen as key i was read: the list is up for the third key.
  EXPECT_EQ(Shot(2, 1, 3, 13), "Not Available");
  EXPECT_EQ(Shot(2, 1, 6, 5), "Item4");
  EXPECT_EQ(Shot(2, 41, 3, 6), "Item31");
  EXPECT_EQ(Shot(2, 41, 19, 13), "Not Available");
  EXPECT_EQ(Player().BaitItem, 4);
  EXPECT_EQ(Count(4), 1);
  EXPECT_EQ(Shot(3, 1, 6, 16), "Bait/Lure: Item4");
}

TEST_F(RigMenu, AnEntryNotOwnedChangesNothing) {
  Run({'1', kEnter, '2', kEnter, '7', kEnter});
  EXPECT_EQ(Player().BaitItem, 0);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 60);
}

TEST_F(RigMenu, LineNeedsAReelAndEscLeavesTheLineInTheInventory) {
  Run({'2', kEnter, ' ', '7', kEnter});
  EXPECT_EQ(Shot(2, 1, 21, 20), "Select a reel first!");
  Player().ReelItem = 157;
  Player().LineItem = 237;
  Player().LineFeet = 300;
  Run({'2', kEnter, kEsc, '7', kEnter});
  EXPECT_GE(Count(237), 3);
  EXPECT_EQ(Player().LineFeet, 0);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 60);
}

TEST_F(RigMenu, TheSpinningVersionOfARodIsChosenFromTheSecondHalfOfTheList) {
  Count(127) = 1;
  Count(143) = 1;
  Run({'3', kEnter, 'B', kEnter, '7', kEnter});
  EXPECT_EQ(Shot(2, 1, 5, 33), Padded("Item127", 25) + " Casting");
  EXPECT_EQ(Shot(2, 1, 13, 34), Padded("Item127", 25) + " Spinning");
  EXPECT_EQ(Shot(2, 1, 4, 13), "Not Available");
  EXPECT_EQ(Player().RodItem, 143);
  EXPECT_EQ(Count(143), 0);
  EXPECT_EQ(Count(127), 1);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 60 - 0.8);
  EXPECT_EQ(Shot(4, 1, 3, 21), "Spinning Rod: Item127");
}

TEST_F(RigMenu, MiscItemsAreAddedFromWhatIsOwnedAndRemovedFromTheWholeList) {
  Count(182) = 1;
  Run({'4', kEnter, '1', kEnter, '1', kEnter, '7', kEnter});
  EXPECT_EQ(Shot(2, 40, 16, 6), "1. Add");
  EXPECT_EQ(Shot(2, 1, 13, 19), "1. Change Bait/Lure");  // over the rig menu
  EXPECT_EQ(Shot(4, 1, 3, 7), "Item182");
  EXPECT_EQ(Shot(4, 1, 4, 13), "Not Available");
  EXPECT_DOUBLE_EQ(Player().ExtraWeight, 0.125);
  EXPECT_EQ(Count(182), 0);
  EXPECT_EQ(Shot(6, 1, 8, 18), "Weight (OZ): 0.125");
  platform.shots.clear();
  Run({'4', kEnter, '2', kEnter, '2', kEnter, '7', kEnter});
  EXPECT_EQ(Shot(4, 1, 4, 7), "Item183");  // every item is offered for removing
  EXPECT_DOUBLE_EQ(Player().ExtraWeight, 0);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 60 - 0.8);
}

TEST_F(RigMenu, ANewReelTakesTheOldOneAndItsLineBack) {
  Player().ReelItem = 157;
  Player().LineItem = 236;
  Player().LineFeet = 400;
  Count(159) = 1;
  Run({'5', kEnter, '3', kEnter, '7', kEnter});
  EXPECT_EQ(Player().ReelItem, 159);
  EXPECT_EQ(Count(157), 1);
  EXPECT_EQ(Count(159), 0);
  EXPECT_GE(Count(236), 4);
  EXPECT_EQ(Player().LineFeet, 0);
  EXPECT_DOUBLE_EQ(Player().TimeLeft, 60 - 0.8);
}

}  // namespace
}  // namespace tanglefin
