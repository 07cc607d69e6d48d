// Breaking records at a session's end: the ranked tables, line classes, worlds and the hall of
// shame.
#include <gtest/gtest.h>

#include <functional>

#include "records/records.h"
#include "records/records_fixture.h"
#include "test_game.h"

namespace tanglefin {
namespace {

const std::string kName = FieldText("Bob Angler", 25);

struct Breaking : ::testing::Test {
  Breaking() {
    t.game.CharacterSlots[1].Name = kName;
    t.game.world.WorldNumber = 2;
    t.game.world.WorldName = "Pike Creek";
    t.game.Session.SessionHours = 2;
  }
  // Lands a fish for a player and checks it against the fish records.
  int Land(int player, uint8_t species, double weight, double length, uint8_t lineTest) {
    PlayerSession& ps = t.game.Players[player];
    ++ps.CatchCount;
    CatchRecord& c = ps.CatchRecords[ps.CatchCount];
    c.Species = species;
    c.Weight = weight;
    c.Length = length;
    c.LineTest = lineTest;
    CheckFishRecords(t.game, table, player, ps.CatchCount);
    return ps.CatchCount;
  }
  bool ScreenHas(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (t.Row(r).find(text) != std::string::npos) return true;
    return false;
  }
  int ScreenCount(const std::string& text) const {
    int n = 0;
    for (int r = 1; r <= 25; ++r) n += t.Row(r).find(text) != std::string::npos;
    return n;
  }
  TestGame t;
  RecordsTable table = EmptyRecordsTable();
};

struct InsertCase {
  const char* name;
  std::vector<double> weights;  // places 1..20
  double weight;
  int place;  // 0: does not enter
};

std::vector<double> Descending() {
  std::vector<double> w;
  for (int i = 1; i <= 20; ++i) w.push_back(21 - i);  // 20, 19, ... 1
  return w;
}

TEST_F(Breaking, RankedInsertionRule) {
  std::vector<double> ties(20, 0.0);
  ties[0] = ties[1] = ties[2] = 5;
  ties[3] = 3;
  const InsertCase cases[] = {
      {"empty table takes the first fish", std::vector<double>(20, 0.0), 0.5, 1},
      {"equal to place 20 does not enter", Descending(), 1, 0},
      {"lighter than place 20 does not enter", Descending(), 0.5, 0},
      {"equal to place 5 enters at 6", Descending(), 16, 6},
      {"heavier than every place enters at 1", Descending(), 25, 1},
      {"between places 10 and 11 enters at 11", Descending(), 10.5, 11},
      {"places of equal weight stay ahead", ties, 5, 4},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame fresh;
    fresh.game.CharacterSlots[1].Name = kName;
    RecordsTable before = EmptyRecordsTable();
    for (int i = 1; i <= 20; ++i) {
      before.HeaviestFish[i].Weight = c.weights[static_cast<size_t>(i - 1)];
      before.HeaviestFish[i].Species = c.weights[static_cast<size_t>(i - 1)] > 0 ? 3 : 0;
    }
    RecordsTable after = before;
    fresh.game.Players[1].CatchCount = 1;
    fresh.game.Players[1].CatchRecords[1] = CatchRecord{7, 0, 14.0, c.weight, 0, 1, 8};
    CheckFishRecords(fresh.game, after, 1, 1);
    if (c.place == 0) {
      for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(after.HeaviestFish[i] == before.HeaviestFish[i]) << i;
      EXPECT_EQ(fresh.Row(1).find("Top 20"), std::string::npos);
      continue;
    }
    for (int i = 1; i < c.place; ++i)
      EXPECT_TRUE(after.HeaviestFish[i] == before.HeaviestFish[i]) << i;
    EXPECT_EQ(after.HeaviestFish[c.place].Weight, c.weight);
    EXPECT_EQ(after.HeaviestFish[c.place].Species, 7);
    for (int i = c.place + 1; i <= 20; ++i)
      EXPECT_TRUE(after.HeaviestFish[i] == before.HeaviestFish[i - 1]) << i;
    EXPECT_EQ(fresh.Row(1),
              kName + " broke a Top 20 Record, rank: " + std::to_string(c.place) + " !");
  }
}

TEST_F(Breaking, BiggestOfSpeciesUsesTheSameRuleOverFivePlaces) {
  for (int j = 1; j <= 5; ++j) table.BiggestOfSpecies[12][j].Weight = 6 - j;  // 5 4 3 2 1
  Land(1, 12, 1.0, 10, 8);
  EXPECT_EQ(table.BiggestOfSpecies[12][5].Weight, 1.0);
  EXPECT_FALSE(ScreenHas("Biggest Of Species"));
  Land(1, 12, 4.0, 20, 8);
  EXPECT_EQ(table.BiggestOfSpecies[12][3].Weight, 4.0);
  EXPECT_EQ(table.BiggestOfSpecies[12][3].Length, 20.0);
  EXPECT_EQ(table.BiggestOfSpecies[12][3].Angler, FieldText("Bob Angler", 20));
  EXPECT_EQ(table.BiggestOfSpecies[12][5].Weight, 2.0);
  EXPECT_TRUE(ScreenHas(kName + " broke a Biggest Of Species Record, rank: 3 !"));
}

TEST_F(Breaking, BlackVariantIsRecordedAsSpecies30) {
  Land(1, 32, 3.0, 15, 8);
  EXPECT_EQ(table.HeaviestFish[1].Species, 30);
  EXPECT_EQ(table.BiggestOfSpecies[30][1].Weight, 3.0);
  EXPECT_EQ(table.BiggestOfSpecies[32][1].Weight, 0.0);
  EXPECT_EQ(table.LineClassRecords[5].Species, 30);
}

TEST_F(Breaking, LineClassComesFromThePoundTest) {
  const struct {
    uint8_t poundTest;
    int lineClass;
  } cases[] = {{2, 8},  {4, 7},  {6, 6},  {8, 5}, {10, 4}, {14, 3},
               {20, 2}, {50, 1}, {21, 1}, {5, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.poundTest));
    EXPECT_EQ(LineClassOf(c.poundTest), c.lineClass);
    TestGame fresh;
    fresh.game.CharacterSlots[1].Name = kName;
    RecordsTable records = EmptyRecordsTable();
    fresh.game.Players[1].CatchCount = 1;
    fresh.game.Players[1].CatchRecords[1] = CatchRecord{4, 0, 14.0, 2.5, 0, 1, c.poundTest};
    CheckFishRecords(fresh.game, records, 1, 1);
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(records.LineClassRecords[k].Weight, k == c.lineClass ? 2.5 : 0.0) << k;
    const std::string message =
        kName + " broke the IFGA record for " + std::to_string(c.poundTest) + " class line!";
    EXPECT_EQ(fresh.Row(3) == message, c.lineClass != 0);
  }
}

TEST_F(Breaking, LineClassNeedsStrictlyMoreWeight) {
  table.LineClassRecords[3] = {2.5, 9, FieldText("Old Hand", 20), FieldText("Somewhere", 25)};
  Land(1, 4, 2.5, 14, 14);
  EXPECT_EQ(table.LineClassRecords[3].Species, 9);
  Land(1, 4, 2.75, 14, 14);
  EXPECT_EQ(table.LineClassRecords[3].Species, 4);
  EXPECT_EQ(table.LineClassRecords[3].Weight, 2.75);
}

TEST_F(Breaking, CulledFishBreaksNoWeightRecordButCanBeTheSmallest) {
  table.HallOfShame.SmallestLength = 99.99;
  t.platform.PushKey('n');
  Land(1, 4, 0.0, 3.5, 8);
  EXPECT_EQ(table.HeaviestFish[1].Weight, 0.0);
  EXPECT_EQ(table.HeaviestFish[1].Species, 0);
  EXPECT_EQ(table.BiggestOfSpecies[4][1].Weight, 0.0);
  EXPECT_EQ(table.LineClassRecords[5].Weight, 0.0);
  EXPECT_EQ(table.HallOfShame.SmallestLength, 3.5);
  EXPECT_EQ(table.HallOfShame.Holders[kShameSmallestFish], FieldText("Bob Angler", 20));
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
  // A fish exactly as small as the record does not take it.
  Land(1, 4, 0.0, 3.5, 8);
  EXPECT_EQ(ScreenCount("Do you wish to remain anonymous (Y/N):"), 1);
}

TEST_F(Breaking, SessionCompetesOnlyInItsOwnHoursTables) {
  t.game.Session.SessionHours = 3;
  t.game.Players[1].CatchCount = 4;
  t.game.Players[1].Summary.SessionPoints = 120;
  CheckSessionRecords(t.game, table, 1);
  for (int h = 1; h <= 4; ++h) {
    EXPECT_EQ(table.MostFish[h][1].Count, h == 3 ? 4 : 0) << h;
    EXPECT_EQ(table.MostPoints[h][1].Points, h == 3 ? 120 : 0) << h;
  }
  EXPECT_EQ(t.Row(1), kName + " broke a Most Fish Record!");
  EXPECT_EQ(t.Row(2), kName + " broke a Most Points Record!");
}

TEST_F(Breaking, MostFishEqualToTheLastPlaceDoesNotEnter) {
  for (int j = 1; j <= 10; ++j)
    table.MostFish[2][j].Count = static_cast<uint8_t>(30 - j);  // 29 .. 20
  t.game.Players[1].CatchCount = 20;
  CheckSessionRecords(t.game, table, 1);
  EXPECT_EQ(table.MostFish[2][10].Count, 20);
  EXPECT_FALSE(ScreenHas("Most Fish Record"));
  t.game.Players[1].CatchCount = 25;
  CheckSessionRecords(t.game, table, 1);
  // Equal to place 5 (25): in behind it, at 6.
  EXPECT_EQ(table.MostFish[2][5].Angler, FieldText("", 20));
  EXPECT_EQ(table.MostFish[2][6].Count, 25);
  EXPECT_EQ(table.MostFish[2][6].Angler, FieldText("Bob Angler", 20));
  EXPECT_EQ(table.MostFish[2][7].Count, 24);
  EXPECT_EQ(table.MostFish[2][10].Count, 21);
}

TEST_F(Breaking, PointsAbove65535AreKeptAs65535) {
  t.game.Players[1].Summary.SessionPoints = 70000;
  CheckSessionRecords(t.game, table, 1);
  EXPECT_EQ(table.MostPoints[2][1].Points, 65535);
  // Compared as the whole number: 65536 still beats a place of 65535.
  for (int j = 1; j <= 10; ++j) table.MostPoints[2][j].Points = 65535;
  t.game.Players[1].Summary.SessionPoints = 65535;
  CheckSessionRecords(t.game, table, 1);
  EXPECT_EQ(ScreenCount("Most Points Record"), 1);
  t.game.Players[1].Summary.SessionPoints = 65536;
  CheckSessionRecords(t.game, table, 1);
  EXPECT_EQ(ScreenCount("Most Points Record"), 2);
}

TEST_F(Breaking, MostSpeciesAndMostOfASpecies) {
  SessionSummary& s = t.game.Players[1].Summary;
  s.SpeciesCaught = 3;
  s.SpeciesCount[5] = 3;
  s.SpeciesCount[30] = 2;
  s.SpeciesCount[32] = 9;  // never its own record
  s.SpeciesCount[33] = 9;
  table.MostOfSpecies[30].Count = 2;  // equal: kept
  CheckSessionRecords(t.game, table, 1);
  EXPECT_EQ(table.MostSpecies[1].Count, 3);
  EXPECT_EQ(table.MostOfSpecies[5].Count, 3);
  EXPECT_EQ(table.MostOfSpecies[30].Angler, FieldText("", 20));
  EXPECT_EQ(table.MostOfSpecies[32].Count, 0);
  EXPECT_EQ(table.MostOfSpecies[33].Count, 0);
  EXPECT_EQ(ScreenCount(kName + " broke a Most Of A Species Record!"), 1);
  EXPECT_TRUE(ScreenHas(kName + " broke a Most Species Record!"));
}

TEST_F(Breaking, UserWorldsHaveAStarInTheFourSessionTablesOnly) {
  const struct {
    uint8_t world;
    bool star;
  } cases[] = {{1, false}, {5, false}, {29, false}, {30, true}, {31, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.world));
    TestGame fresh;
    fresh.game.CharacterSlots[1].Name = kName;
    fresh.game.world.WorldNumber = c.world;
    fresh.game.world.WorldName = "Frog Pond";
    fresh.game.Session.SessionHours = 1;
    RecordsTable records = EmptyRecordsTable();
    PlayerSession& ps = fresh.game.Players[1];
    ps.CatchCount = 1;
    ps.CatchRecords[1] = CatchRecord{6, 0, 14.0, 2.0, 0, 1, 8};
    ps.Summary.SpeciesCaught = 1;
    ps.Summary.SpeciesCount[6] = 1;
    ps.Summary.SessionPoints = 40;
    CheckFishRecords(fresh.game, records, 1, 1);
    CheckSessionRecords(fresh.game, records, 1);
    const std::string plain = FieldText("Frog Pond", 25), starred = FieldText("*Frog Pond", 25);
    EXPECT_EQ(records.HeaviestFish[1].World, plain);
    EXPECT_EQ(records.BiggestOfSpecies[6][1].World, plain);
    EXPECT_EQ(records.LineClassRecords[5].World, plain);
    const std::string session = c.star ? starred : plain;
    EXPECT_EQ(records.MostPoints[1][1].World, session);
    EXPECT_EQ(records.MostFish[1][1].World, session);
    EXPECT_EQ(records.MostSpecies[1].World, session);
    EXPECT_EQ(records.MostOfSpecies[6].World, session);
  }
  // A starred name is cut to 25 characters.
  t.game.world.WorldNumber = 40;
  t.game.world.WorldName = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  EXPECT_EQ(RecordWorld(t.game, true), "*ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(RecordWorld(t.game, false), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

struct ShameCase {
  const char* name;
  std::function<void(PlayerSession&, HallOfShameEntry&)> setUp;
  int record;  // the record broken, 0 for none
  std::function<bool(const HallOfShameEntry&)> holds;
};

TEST_F(Breaking, HallOfShameRules) {
  const ShameCase cases[] = {
      {"fewer fish than the record",
       [](PlayerSession& p, HallOfShameEntry& h) { h.FewestFish = 5, p.CatchCount = 2; },
       kShameFewestFish, [](const HallOfShameEntry& h) { return h.FewestFish == 2; }},
      {"as few fish as the record",
       [](PlayerSession& p, HallOfShameEntry& h) { h.FewestFish = 2, p.CatchCount = 2; }, 0,
       [](const HallOfShameEntry& h) { return h.FewestFish == 2; }},
      {"a session without fish sets 0",
       [](PlayerSession& p, HallOfShameEntry& h) { h.FewestFish = 99, p.CatchCount = 0; },
       kShameFewestFish, [](const HallOfShameEntry& h) { return h.FewestFish == 0; }},
      {"more incidents",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostIncidents = 2, p.IncidentCount = 3; },
       kShameMostIncidents, [](const HallOfShameEntry& h) { return h.MostIncidents == 3; }},
      {"as many incidents",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostIncidents = 3, p.IncidentCount = 3; }, 0,
       [](const HallOfShameEntry& h) { return h.MostIncidents == 3; }},
      {"more fish getting away",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostGotAway = 1, p.FishLost = 4; },
       kShameMostGotAway, [](const HallOfShameEntry& h) { return h.MostGotAway == 4; }},
      {"a lower hook-setting ratio",
       [](PlayerSession& p, HallOfShameEntry& h) {
         h.LowestHookRatio = 1, p.HookSetTries = 4, p.FishHooked = 1;
       },
       kShameLowestHookSetting,
       [](const HallOfShameEntry& h) { return h.LowestHookRatio == 0.25; }},
      {"no hook-set tries cannot set the ratio",
       [](PlayerSession& p, HallOfShameEntry& h) {
         h.LowestHookRatio = 1, p.HookSetTries = 0, p.FishHooked = 0;
       },
       0, [](const HallOfShameEntry& h) { return h.LowestHookRatio == 1; }},
      {"an equal ratio",
       [](PlayerSession& p, HallOfShameEntry& h) {
         h.LowestHookRatio = 0.5, p.HookSetTries = 2, p.FishHooked = 1;
       },
       0, [](const HallOfShameEntry& h) { return h.LowestHookRatio == 0.5; }},
      {"more items lost",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostItemsLost = 3, p.ItemsLost = 9; },
       kShameMostItemsLost, [](const HallOfShameEntry& h) { return h.MostItemsLost == 9; }},
      {"more bait lost",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostBaitLost = 3, p.BaitsLost = 4; },
       kShameMostBaitLost, [](const HallOfShameEntry& h) { return h.MostBaitLost == 4; }},
      {"more line lost",
       [](PlayerSession& p, HallOfShameEntry& h) { h.MostLineLost = 250, p.LineLostFeet = 300; },
       kShameMostLineLost, [](const HallOfShameEntry& h) { return h.MostLineLost == 300; }},
  };
  for (const ShameCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame fresh;
    fresh.game.CharacterSlots[1].Name = kName;
    RecordsTable records = EmptyRecordsTable();
    c.setUp(fresh.game.Players[1], records.HallOfShame);
    if (c.record != 0) fresh.platform.PushKey('n');
    CheckSessionRecords(fresh.game, records, 1);  // a question without a key would end the script
    EXPECT_TRUE(c.holds(records.HallOfShame));
    EXPECT_EQ(fresh.platform.KeysLeft(), 0u);
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(records.HallOfShame.Holders[k],
                k == c.record ? FieldText("Bob Angler", 20) : FieldText("", 20))
          << k;
    bool asked = false;
    for (int r = 1; r < 25; ++r)
      if (fresh.Row(r) == "You set a \"Record you won't brag about!\"" &&
          fresh.Row(r + 1) == "Do you wish to remain anonymous (Y/N):")
        asked = true;
    EXPECT_EQ(asked, c.record != 0);
  }
}

TEST_F(Breaking, AnonymityAnswer) {
  t.game.CharacterSlots[1].Name = FieldText("Bartholomew Q. Fisherman", 25);
  t.platform.PushText("xy");  // other keys are ignored
  AskShameName(t.game, table, 1, kShameMostBaitLost);
  EXPECT_EQ(table.HallOfShame.Holders[kShameMostBaitLost], "Anonymous!          ");
  t.platform.PushKey('N');
  AskShameName(t.game, table, 1, kShameMostBaitLost);
  EXPECT_EQ(table.HallOfShame.Holders[kShameMostBaitLost], "Bartholomew Q. Fishe");
}

TEST_F(Breaking, SessionEndStepChecksEveryPlayerAndSavesAfterEnter) {
  t.dir.Write("records.tq3", EncodeRecords([] {
                RecordsTable r = EmptyRecordsTable();
                r.HallOfShame.FewestFish = 99;
                return r;
              }()));
  t.game.Session.TournamentSettings.PlayerCount = 2;
  t.game.CharacterSlots[2].Name = FieldText("Sue", 25);
  PlayerSession& p1 = t.game.Players[1];
  p1.CatchCount = 2;
  p1.CatchRecords[1] = CatchRecord{3, 0, 12.0, 1.5, 0, 1, 8};
  p1.CatchRecords[2] = CatchRecord{3, 0, 16.0, 2.5, 0, 1, 8};
  t.platform.PushKey('n');  // player 1: fewest fish, 2
  t.platform.PushKey('y');  // player 2: fewest fish, 0, anonymous
  t.platform.PushText("\r");
  UpdateRecords(t.game);
  EXPECT_EQ(t.game.FailureFlag, 0);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
  EXPECT_TRUE(ScreenHas("Press <Enter> to continue..."));
  const RecordsTable saved = DecodeRecords(t.dir.Read("records.tq3"));
  EXPECT_EQ(saved.HeaviestFish[1].Weight, 2.5);
  EXPECT_EQ(saved.HeaviestFish[2].Weight, 1.5);
  EXPECT_EQ(saved.HeaviestFish[1].Angler, FieldText("Bob Angler", 20));
  EXPECT_EQ(saved.MostFish[2][1].Count, 2);
  EXPECT_EQ(saved.MostFish[2][2].Count, 0);
  EXPECT_EQ(saved.HallOfShame.FewestFish, 0);
  EXPECT_EQ(saved.HallOfShame.Holders[kShameFewestFish], "Anonymous!          ");
}

TEST_F(Breaking, SessionEndStepWithoutARecordsFileIsSkipped) {
  t.game.Players[1].CatchCount = 1;
  t.game.Players[1].CatchRecords[1] = CatchRecord{3, 0, 12.0, 1.5, 0, 1, 8};
  t.platform.PushKey(' ');
  UpdateRecords(t.game);
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.Row(1), "File RECORDS.TQ3 not found!");
  EXPECT_FALSE(t.game.files().Exists("records.tq3"));
  EXPECT_FALSE(ScreenHas("Press <Enter>"));
}

}  // namespace
}  // namespace tanglefin
