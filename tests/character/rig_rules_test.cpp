// The rig's rules: the rig display's lines, the check before a cast, each change with its time
// cost and what it takes from and gives back to the inventory.
#include "character/rig_rules.h"

#include <gtest/gtest.h>

#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

// Goods at the game's fixed numbers, each named "Item" + its number.
Catalogue RigCatalogue() {
  Catalogue c;
  // Both arrays are indexed by category, so slot 0 is only padding. Rods are items 125 to 132; the
  // spinning versions, 141 to 148, get no name here, so a display that looked them up directly
  // instead of going 16 lower would show the wrong text.
  const int first[10] = {0, 1, 235, 25, 181, 121, 125, 157, 197, 229};
  const int count[10] = {0, 11, 8, 23, 9, 3, 8, 9, 13, 3};
  for (int cat = 1; cat <= 9; ++cat) {
    c.CategoryFirst[cat] = static_cast<uint8_t>(first[cat]);
    c.CategoryCount[cat] = static_cast<uint8_t>(count[cat]);
    for (int item = first[cat]; item < first[cat] + count[cat]; ++item)
      c.Items[item] = {"Item" + std::to_string(item), item * 10};
  }
  // Reel r is item 156 + r, with factors from 21 to 29. A reel holds factor * 100 / pounds feet of
  // line.
  for (int r = 1; r <= 9; ++r)
    c.Reels[r].CapacityFactor = static_cast<uint8_t>(20 + r);  // reel 161: 25
  return c;
}

struct Rig : ::testing::Test {
  Catalogue catalogue = RigCatalogue();
  PlayerSession player;
  Character character;
  TournamentSettings settings;
  // The fixed seed makes each run draw the same numbers. Tests that depend on chance copy the
  // generator before the call and draw from the copy to learn what the rules will draw.
  RandomGenerator rng{12345};
  RecordingSeam seam;
  // Declared last because it is built from the members above. It works on those same objects, so a
  // test can change the player after this point and the rules see it. The final 11 and 1 are the
  // text and background colours that show up as "11/1" in the transcripts.
  RigContext rig{player, character, catalogue, settings, rng, seam, 11, 1};

  // A round 60 minutes lets each test write a time cost as 60 minus the cost.
  Rig() { player.TimeLeft = 60; }
  uint8_t& Count(int item) { return character.Inventory[item]; }
};

TEST_F(Rig, AnEmptyRigShowsAllFourCheckLinesAtOnceThenWaitsForAKey) {
  // The third argument is the background colour, the 1 in "7/1". Each missing part gets its own
  // row and sound, but there is just one wait at the end.
  EXPECT_FALSE(RigCheck(player, seam, 1));
  EXPECT_EQ(seam.Transcript(),
            "text 40,20 7/1 \"Select a rod!\"\nsound SoundError\n"
            "text 40,21 7/1 \"Select a reel!\"\nsound SoundError\n"
            "text 40,22 7/1 \"Use more line!\"\nsound SoundError\n"
            "text 40,23 7/1 \"Put on bait or a lure first!\"\nsound SoundError\n"
            "WaitKey\n");
}

TEST_F(Rig, ACompleteRigPassesTheCheckSilentlyAndNineFeetOfLineIsTooLittle) {
  player.RodItem = 125;
  player.ReelItem = 157;
  player.LineItem = 237;
  player.LineFeet = 10;
  player.BaitItem = 30;
  EXPECT_TRUE(RigCheck(player, seam, 0));
  EXPECT_TRUE(seam.transcript.empty());
  // Ten feet is the least that passes. The complaint about the line keeps row 22 even when it is
  // the only one.
  player.LineFeet = 9;
  EXPECT_FALSE(RigCheck(player, seam, 0));
  EXPECT_EQ(seam.Transcript(), "text 40,22 7/0 \"Use more line!\"\nsound SoundError\nWaitKey\n");
}

TEST_F(Rig, TheRigDisplayNamesEachPartOnItsRow) {
  EXPECT_EQ(RigLines(player, catalogue), (std::vector<RigLine>{{3, "Rod: None selected"},
                                                               {4, "Reel: None selected"},
                                                               {5, "Line: None selected"},
                                                               {6, "Bait/Lure: None selected"}}));
  player.RodItem = 143;  // the spinning version of rod 127
  player.ReelItem = 160;
  player.LineItem = 238;
  player.LineFeet = 250;
  player.BaitItem = 3;
  player.ExtraWeight = 0.625;
  player.BobberItem = 184;
  player.BobberDepth = 47;
  player.MiscItem = 186;
  EXPECT_EQ(RigLines(player, catalogue), (std::vector<RigLine>{{3, "Spinning Rod: Item127"},
                                                               {4, "Reel: Item160"},
                                                               {5, "Line: 250 Ft Item238"},
                                                               {6, "Bait/Lure: Item3"},
                                                               {7, "Hook"},
                                                               {8, "Weight (OZ): 0.625"},
                                                               {9, "Item184 at 47 inches"},
                                                               {10, "Item186"}}));
  player.RodItem = 132;
  // At 0 feet the length is left out of the line's text altogether.
  player.LineFeet = 0;
  player.BaitItem = 30;  // a lure fished without a hook
  player.ExtraWeight = 12.5;
  const auto lines = RigLines(player, catalogue);
  EXPECT_EQ(lines[0].text, "Casting Rod: Item132");
  EXPECT_EQ(lines[2].text, "Line: Item238");
  // Without a hook the vector closes up but the rows do not: the weight is now element 4 and still
  // belongs on row 8.
  EXPECT_EQ(lines[4], (RigLine{8, "Weight (OZ): 12.500"}));
}

TEST_F(Rig, TheListsMapEntriesToItemsAndStartOnWhatIsRigged) {
  // The 11 baits are followed by the 23 lures, so entry 12 is lure 25 and entry 34 is lure 47.
  // Going back, lure 30 is entry 11 + (30 - 25) + 1 = 17.
  EXPECT_EQ(BaitListCount(catalogue), 34);
  EXPECT_EQ(BaitListItem(catalogue, 11), 11);
  EXPECT_EQ(BaitListItem(catalogue, 12), 25);
  EXPECT_EQ(BaitListItem(catalogue, 34), 47);
  EXPECT_EQ(BaitListStart(player, catalogue, 4), 4);  // nothing on: the remembered bait
  player.BaitItem = 30;
  EXPECT_EQ(BaitListStart(player, catalogue, 4), 17);
  // The list holds the eight casting rods and then their spinning versions, 16 item numbers
  // higher. Entry 9 is 125 + 16 = 141, and rod 143 is entry 8 + 3 = 11.
  EXPECT_EQ(RodListCount(catalogue), 16);
  EXPECT_EQ(RodListItem(catalogue, 8), 132);
  EXPECT_EQ(RodListItem(catalogue, 9), 141);
  EXPECT_EQ(RodListStart(player, catalogue), 1);
  player.RodItem = 143;
  EXPECT_EQ(RodListStart(player, catalogue), 11);
  player.RodItem = 127;
  EXPECT_EQ(RodListStart(player, catalogue), 3);
  EXPECT_EQ(LineListStart(player), 1);
  player.LineItem = 239;
  // Lines start at item 235, so 239 is entry 5; reels start at 157, so 163 is entry 7. With
  // nothing rigged both lists start on entry 1.
  EXPECT_EQ(LineListStart(player), 5);
  EXPECT_EQ(ReelListStart(player), 1);
  player.ReelItem = 163;
  EXPECT_EQ(ReelListStart(player), 7);
}

TEST_F(Rig, ALureOnIsReplacedWithoutAskingAndGoesBackIntoTheInventory) {
  player.BaitItem = 30;
  Count(181) = 1;
  Count(2) = 4;
  EXPECT_TRUE(ConfirmRebait(rig));
  PutOnBait(rig, 2);
  EXPECT_EQ(player.BaitItem, 2);
  EXPECT_EQ(Count(30), 1);
  EXPECT_EQ(Count(2), 3);
  EXPECT_EQ(Count(181), 1);        // the hook is used up only when it is lost
  EXPECT_EQ(player.BaitsLost, 1);  // a bait put on never comes back
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60);
  EXPECT_TRUE(seam.transcript.empty());
}

TEST_F(Rig, ABaitOnAsksFirstAndIsLostWhenReplaced) {
  player.BaitItem = 3;
  // Answers are handed out in order: the first question gets No, the second Yes.
  seam.answers = {false, true};
  EXPECT_FALSE(ConfirmRebait(rig));
  EXPECT_EQ(seam.Transcript(),
            "text 1,21 11/1 \"Your current bait will be lost!\"\n"
            "text 1,22 11/1 \"Still want to rebait (Y/N): \"\nask N\n");
  // The question itself changes nothing on the rig; the exchange happens in PutOnBait, which does
  // not ask again.
  EXPECT_TRUE(ConfirmRebait(rig));
  Count(31) = 1;
  PutOnBait(rig, 31);
  EXPECT_EQ(player.BaitItem, 31);
  EXPECT_EQ(Count(3), 0);
  EXPECT_EQ(Count(31), 0);
  // A bait is counted as lost when PutOnBait puts it on, not when it is replaced. Bait 3 was set
  // directly and lure 31 is no bait, so the count stays 0.
  EXPECT_EQ(player.BaitsLost, 0);
}

TEST_F(Rig, RefusalsChangeNothing) {
  struct Case {
    uint8_t item;
    uint8_t rigsAllowed;
    uint8_t hooks;
    const char* refusal;  // nullptr: put on
  };
  // The first two cases own hooks, so the tournament is the only reason to refuse. A RigsAllowed
  // of 0 bars the baits but not the lures: 30 goes on without a hook, and 42 is refused or
  // accepted by its hook alone.
  const Case cases[] = {
      {11, 0, 5, "Bait is not allowed in this tournament!"},  // the last bait of the list too
      {1, 0, 5, "Bait is not allowed in this tournament!"},
      {26, 1, 0, "You need a hook for that bait/lure!"},
      {42, 0, 0, "You need a hook for that bait/lure!"},
      {3, 1, 0, "You need a hook for that bait/lure!"},
      {30, 0, 0, nullptr},
      {42, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case starts afresh, since one that succeeds changes both the player and the inventory.
    // Lure 40 is already on, so success must give it back and a refusal must leave it on.
    PlayerSession before;
    before.BaitItem = 40;
    before.TimeLeft = 60;
    player = before;
    character = Character{};
    Count(c.item) = 2;
    Count(181) = c.hooks;
    settings.RigsAllowed = c.rigsAllowed;
    seam.transcript.clear();
    PutOnBait(rig, c.item);
    if (c.refusal) {
      EXPECT_EQ(seam.Transcript(),
                std::string("text 1,23 11/1 \"") + c.refusal + "\"\nsound SoundError\nWaitKey\n");
      EXPECT_EQ(player.BaitItem, 40);
      EXPECT_EQ(Count(c.item), 2);
      EXPECT_EQ(Count(40), 0);
    } else {
      EXPECT_EQ(player.BaitItem, c.item);
      EXPECT_EQ(Count(c.item), 1);
      EXPECT_EQ(Count(40), 1);
    }
  }
}

TEST_F(Rig, TheCrayfishPinchesAndTheFerociousBaitTakesMinutesToHook) {
  // One hook serves both baits, because putting a bait on does not use it up.
  Count(181) = 1;
  Count(5) = 1;
  PutOnBait(rig, 5);
  EXPECT_EQ(seam.Transcript(), "text 1,23 11/1 \"Don't let him pinch you!\"\nWaitKey\n");
  seam.transcript.clear();
  Count(8) = 1;
  // The copy must be taken before PutOnBait, which moves the real generator on. The same draw then
  // gives the minutes both for the time left and for the message.
  RandomGenerator copy = rng;
  const int n = 3 + static_cast<int>(copy.Random(5));
  PutOnBait(rig, 8);
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - n);
  EXPECT_EQ(seam.Transcript(),
            "text 1,23 11/1 \"It takes " + std::to_string(n) +
                " minutes to hook him!\"\ntext 1,24 11/1 \"They are quite ferocious!\"\nWaitKey\n");
  EXPECT_EQ(player.BaitsLost, 2);
}

TEST_F(Rig, SpoolingFillsTheReelOrUsesTheUnitsOwned) {
  // 25 * 100 / 10 pounds is 250 feet. Units are 100 feet, so two and a half are needed and three
  // are taken, leaving 1 of the 4.
  player.ReelItem = 161;  // capacity factor 25: 250 feet of 10-pound line
  Count(239) = 4;         // 10 lb
  SpoolLine(rig, 239);
  EXPECT_EQ(player.LineItem, 239);
  EXPECT_EQ(player.LineFeet, 250);
  EXPECT_EQ(Count(239), 1);
  EXPECT_EQ(player.DragPercent, 75);
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - 1.8);

  player = PlayerSession{};
  player.ReelItem = 161;
  // Here the supply is the limit: 2 * 100 feet is less than 2500 / 4 = 625, so both units go on
  // and the reel is only partly filled.
  Count(236) = 2;  // 4 lb: the reel holds 625 feet, two units give 200
  SpoolLine(rig, 236);
  EXPECT_EQ(player.LineFeet, 200);
  EXPECT_EQ(Count(236), 0);
}

TEST_F(Rig, LineComesOffTheReelInWholeUnitsAndAPartUnitByChance) {
  // The generator runs on from round to round, so repeating gives both outcomes of the draw a
  // chance to occur.
  for (int i = 0; i < 20; ++i) {
    character = Character{};
    player.LineItem = 239;
    player.LineFeet = 250;
    RandomGenerator copy = rng;
    // 250 feet are two whole units and 50 feet over. The part unit comes back whole when the draw
    // is not above those 50 feet, otherwise it is gone.
    const int expected = 2 + (static_cast<int>(copy.Random(100)) <= 50 ? 1 : 0);
    ReturnLine(player, character, rng);
    EXPECT_EQ(Count(239), expected);
    EXPECT_EQ(player.LineFeet, 0);
    EXPECT_EQ(player.LineItem, 0);
  }
  const uint8_t before = Count(239);
  ReturnLine(player, character, rng);  // an empty reel gives nothing back
  EXPECT_EQ(Count(239), before);
}

TEST_F(Rig, ChangingTheRodPutsTheOldOneBack) {
  Count(126) = 1;
  Count(142) = 1;  // the spinning version of rod 126
  // The first change has no old rod to give back but costs the same 0.8 minutes as the second, 1.6
  // in all.
  ChangeRod(rig, 126);
  EXPECT_EQ(player.RodItem, 126);
  EXPECT_EQ(Count(126), 0);
  ChangeRod(rig, 142);
  EXPECT_EQ(player.RodItem, 142);
  EXPECT_EQ(Count(126), 1);
  EXPECT_EQ(Count(142), 0);
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - 1.6);
}

TEST_F(Rig, ChangingTheReelPutsTheOldOneAndItsLineBack) {
  player.ReelItem = 157;
  player.LineItem = 237;
  player.LineFeet = 300;
  player.DragPercent = 75;
  Count(160) = 2;
  RandomGenerator copy = rng;
  // 300 feet leave no part unit, yet the draw is still made and compared with 0, so a draw of
  // exactly 0 returns a fourth unit.
  const int units = 3 + (copy.Random(100) == 0 ? 1 : 0);
  ChangeReel(rig, 160);
  EXPECT_EQ(player.ReelItem, 160);
  EXPECT_EQ(Count(157), 1);
  EXPECT_EQ(Count(160), 1);
  EXPECT_EQ(Count(237), units);
  EXPECT_EQ(player.LineFeet, 0);
  EXPECT_EQ(player.LineItem, 0);
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - 0.8);
}

TEST_F(Rig, SinkersAreUsedUpAndRemovedWeightStopsAtNothing) {
  Count(182) = 2;
  Count(183) = 1;
  AddMiscItem(rig, 182);
  EXPECT_DOUBLE_EQ(player.ExtraWeight, 0.125);
  EXPECT_EQ(Count(182), 1);
  EXPECT_EQ(player.ItemsLost, 1);
  // Item 183 weighs 0.5, more than the 0.125 that is on, so the result is held at 0 and does not
  // turn negative.
  RemoveMiscItem(rig, 183);
  EXPECT_DOUBLE_EQ(player.ExtraWeight, 0);
  EXPECT_EQ(Count(183), 1);  // nothing comes back
  AddMiscItem(rig, 183);
  AddMiscItem(rig, 183);  // none left: nothing happens, no time passes
  EXPECT_DOUBLE_EQ(player.ExtraWeight, 0.5);
  EXPECT_EQ(Count(183), 0);
  // Two additions and one removal at 0.4 minutes each; the addition that found nothing owned is
  // free.
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - 1.2);
}

TEST_F(Rig, ABobberAsksItsDepthAndTheMiscItemComesAndGoes) {
  Count(185) = 1;
  Count(186) = 1;
  // Code 80 is the Down arrow, worth 5 inches, so the result of 42 means the question opened at
  // 47. Enter then accepts it.
  seam.keys = {ExtendedKey(80), PlainKey(13)};
  AddMiscItem(rig, 185);
  EXPECT_EQ(player.BobberItem, 185);
  EXPECT_EQ(player.BobberDepth, 42);
  EXPECT_TRUE(seam.Has("text 20,13 11/1 \"Bobber length in inches (1-72): \""));
  AddMiscItem(rig, 186);
  EXPECT_EQ(player.MiscItem, 186);
  RemoveMiscItem(rig, 184);  // taking a bobber off leaves no bobber, whichever it was
  RemoveMiscItem(rig, 186);
  EXPECT_EQ(player.BobberItem, 0);
  EXPECT_EQ(player.MiscItem, 0);
  EXPECT_EQ(Count(185), 1);  // bobbers and the misc item stay counted in the inventory
  EXPECT_EQ(Count(186), 1);
  // Two additions and two removals at 0.4 minutes each; answering the depth question adds nothing.
  EXPECT_DOUBLE_EQ(player.TimeLeft, 60 - 1.6);
}

TEST_F(Rig, TheBobberDepthQuestion) {
  struct Case {
    uint8_t start;
    std::vector<Key> keys;
    uint8_t typed;
    uint8_t result;
  };
  const Key up = ExtendedKey(72), down = ExtendedKey(80), left = ExtendedKey(75),
            right = ExtendedKey(77), enter = PlainKey(13), esc = PlainKey(27), space = PlainKey(32);
  // Up and Down step by 5, Left and Right by 1. From 3, Down gives -2 and so 72, but Left from 1
  // gives exactly 0, which becomes 1. From 70, Up gives 75 and is held at 72. Escape drops the
  // steps made and returns the starting value; Space takes the typed number instead.
  const Case cases[] = {
      {3, {down, enter}, 0, 72},  // below 0 wraps to the top
      {1, {left, enter}, 0, 1},   {70, {up, enter}, 0, 72},  {47, {right, right, up, enter}, 0, 54},
      {47, {up, up, esc}, 0, 47}, {47, {up, space}, 12, 12}, {47, {space}, 72, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    RecordingSeam s;
    s.keys.assign(c.keys.begin(), c.keys.end());
    // Queued for every case, but asked for only in those that press Space.
    s.numbers = {c.typed};
    RigContext r{player, character, catalogue, settings, rng, s, 7, 0};
    EXPECT_EQ(AskBobberDepth(r, c.start), c.result);
  }
}

TEST_F(Rig, ATypedDepthOutsideOneToSeventyTwoIsIllegalAndKeepsTheValue) {
  // Up makes 52, Space asks for a number and 'x' answers the wait after the error. The illegal 80
  // ends the question with the stepped 52, not the 47 it began with.
  seam.keys = {ExtendedKey(72), PlainKey(32), PlainKey('x')};
  seam.numbers = {80};
  EXPECT_EQ(AskBobberDepth(rig, 47), 52);
  EXPECT_EQ(seam.Transcript(),
            "text 20,13 11/1 \"Bobber length in inches (1-72): \"\n"
            "text 20,14 11/1 \"Arrows change, <Space> enter # directly, <Enter> selects\"\n"
            "text 30,15 11/1 \"47\"\nkey 0 72\n"
            "text 30,15 11/1 \"52\"\nkey 32\n"
            "text 30,15 11/1 \"\"\nnumber 80\n"
            "text 20,15 11/1 \"Illegal number!  Press any key...\"\nsound SoundError\nWaitKey\n");
}

}  // namespace
}  // namespace tanglefin
