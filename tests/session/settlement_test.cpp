// The settling of a session on made-up catches, with no screen: daily limits and culling, points,
// lateness, fees, the rig coming back, winners, the three winnings modes, pots and transcripts.
#include "session/settlement.h"

#include <gtest/gtest.h>

#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

// Most rates equal the species number, so a wrong lookup shows in the result. Species 30 is set to
// 10 after the loop, which would otherwise overwrite it, while 32 keeps a rate of its own that the
// tests expect to be ignored: 2 pounds of species 32 would give 64 by its own rate but must give
// 22.
Catalogue PointsCatalogue() {
  Catalogue c;
  for (int s = 1; s <= 44; ++s) c.SpeciesTable[s].PointsPerPound = static_cast<uint8_t>(s);
  c.SpeciesTable[30].PointsPerPound = 10;
  return c;
}

// The default length of 12 lets tests that are not about minimum lengths leave it out.
CatchRecord Fish(int species, double weight, double length = 12) {
  CatchRecord r;
  r.Species = static_cast<uint8_t>(species);
  r.Weight = weight;
  r.Length = length;
  return r;
}

// The count goes up before the record is stored, so the first fish lands in record 1, and the
// tests read the records from 1 as well.
void Land(PlayerSession& p, const CatchRecord& r) { p.CatchRecords[++p.CatchCount] = r; }

// A name as a loaded character holds it: 25 characters, blank-padded.
std::string Padded(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

// Money and hole stock start at known values that the later checks build on: 47.00 dollars for
// fees and winnings, 12 fish in each hole for restocking.
Character Angler(const std::string& name) {
  Character c;
  c.Name = Padded(name);
  c.FileName = "X.C2       ";
  c.Money = 47.00;
  c.HoleStock.Fill(12);
  return c;
}

// Limits, scoring, culling and pots keep their default values, so a test sets just the rules it is
// about.
TournamentSettings Tournament(int players) {
  TournamentSettings t;
  t.IsTournament = 1;
  t.PlayerCount = static_cast<uint8_t>(players);
  return t;
}

// Settles one player with a recording seam; the seam's lines are what the screen shows.
struct Settled {
  // The members keep their state between calls of Run, so each case needs a fresh Settled; a
  // second Run would settle the same catch again on top of the first totals.
  RecordingSeam seam;
  PlayerSession player;
  Character character = Angler("Ann");
  RandomGenerator rng;
  // The defaults describe a two-hour session in a world without a takeout point.
  void Run(const TournamentSettings& rules, TakeoutPoint takeout = {}, int hours = 2) {
    SettlePlayer(seam, player, character, rules, PointsCatalogue(), hours, takeout, rng);
  }
};

TEST(Points, FollowTheSpeciesTheBlackVariantAndTheTournamentRules) {
  const Catalogue cat = PointsCatalogue();
  TournamentSettings relaxing;
  EXPECT_EQ(PointsOfCatch(cat, relaxing, 30, 2.0, 12), 20);
  EXPECT_EQ(PointsOfCatch(cat, relaxing, 32, 2.0, 12), 22);  // 20, then a tenth more
  EXPECT_EQ(PointsOfCatch(cat, relaxing, 5, 0, 12), 0);      // a culled fish
  TournamentSettings pounds = Tournament(2);
  pounds.Scoring = 2;
  // Scoring 2 pays 50 points a pound, so 3.5 pounds give 175; the species rate of 7 would have
  // given 24.5.
  EXPECT_EQ(PointsOfCatch(cat, pounds, 7, 3.5, 12), 175);
  pounds.MinLength[7] = 12;
  EXPECT_EQ(PointsOfCatch(cat, pounds, 7, 3.5, 12.0), 175);  // exactly the minimum counts
  EXPECT_EQ(PointsOfCatch(cat, pounds, 7, 3.5, 11.9), 0);
  // Species 32 itself is still allowed here, so the 0 below can come only from looking up species
  // 30.
  pounds.SpeciesAllowed.reset(30);
  EXPECT_EQ(PointsOfCatch(cat, pounds, 32, 3.5, 12), 0);  // judged as species 30
  // Relaxing sessions know no limits even when the settings hold some.
  relaxing.MinLength[7] = 99;
  // A length of 1 is far below the minimum of 99, yet the pound still earns its 7 points.
  EXPECT_EQ(PointsOfCatch(cat, relaxing, 7, 1.0, 1), 7);
}

TEST(DailyLimit, CullsTheLightestWithCullingAndTheLatestWithout) {
  struct Case {
    uint8_t culling;
    // The weights left in landing order after 3, 1 and 2 pounds meet a limit of two. Culling drops
    // the 1-pound fish, giving 3, 0, 2; without culling the third fish is refused, giving 3, 1, 0.
    // A culled fish keeps its record with weight 0, so the others do not move.
    double expected[3];
  } cases[] = {{1, {3, 0, 2}}, {0, {3, 1, 0}}};
  for (const Case& c : cases) {
    // CountCatch zeroes weights in place, so each case lands its fish in a new session.
    PlayerSession p;
    Land(p, Fish(10, 3));
    Land(p, Fish(10, 1));
    Land(p, Fish(10, 2));
    TournamentSettings rules = Tournament(1);
    rules.DailyLimit[10] = 2;
    rules.Culling = c.culling;
    CountCatch(p, rules);
    for (int r = 1; r <= 3; ++r)
      EXPECT_EQ(p.CatchRecords[r].Weight, c.expected[r - 1]) << "culling " << int(c.culling);
    EXPECT_EQ(p.Summary.SpeciesCount[10], 3);  // culled fish are still counted as landed
    EXPECT_EQ(p.Summary.SpeciesCaught, 1);
  }
}

// Three fish share species 30's limit of two, so one must go. The 0.5-pound fish is the lightest
// of the whole catch but stays, because culling looks only within the species that is over its
// limit.
TEST(DailyLimit, CountsTheBlackVariantWithItsSpeciesAndCullsAmongBoth) {
  PlayerSession p;
  Land(p, Fish(30, 2.0));
  Land(p, Fish(32, 1.5));
  Land(p, Fish(30, 1.5));  // as light as the black one: the later one goes
  Land(p, Fish(4, 0.5));
  TournamentSettings rules = Tournament(1);
  rules.DailyLimit[30] = 2;
  CountCatch(p, rules);
  EXPECT_EQ(p.CatchRecords[1].Weight, 2.0);
  EXPECT_EQ(p.CatchRecords[2].Weight, 1.5);
  EXPECT_EQ(p.CatchRecords[3].Weight, 0);
  EXPECT_EQ(p.CatchRecords[4].Weight, 0.5);
  EXPECT_EQ(p.Summary.SpeciesCount[30], 3);
  EXPECT_EQ(p.Summary.SpeciesCount[32], 0);
  // Species 30 and 4; the black variant does not add a species of its own.
  EXPECT_EQ(p.Summary.SpeciesCaught, 2);
}

TEST(Lateness, FifteenMinutesLatePaysSeventyFiveDollarsAndLaterIsDisqualified) {
  struct Case {
    // Minutes left at the finish, so a negative number is how late the angler is. The fee is 500
    // points a minute and a point is worth a cent: half a minute costs 250 points, shown as $2.50.
    // Exactly 15 minutes late is still charged, a hundredth more is disqualified.
    double timeLeft;
    int32_t points;
    std::string line;
  } cases[] = {
      {-15.0, 10000 - 7500, "line Late fee of $  75.00"},
      {-15.01, 0, "line Ann" + std::string(22, ' ') + "Disqualified for being too late!!!"},
      {-0.5, 10000 - 250, "line Late fee of $   2.50"},
      {-14.0, 0, "line Late fee of $  70.00"},  // more fee than points: nothing left, not less
  };
  for (const Case& c : cases) {
    Settled s;
    s.player.TimeLeft = c.timeLeft;
    // 500 pounds make 10000 points, enough to cover the largest fee of 7500. The 14-minute case
    // lands one pound for 20 points against a fee of 7000, to reach the floor at zero.
    Land(s.player, Fish(20, c.timeLeft == -14.0 ? 1 : 500));  // 20 points a pound
    s.Run(Tournament(2));
    EXPECT_EQ(s.player.Summary.SessionPoints, c.points) << c.timeLeft;
    EXPECT_TRUE(s.seam.Has(c.line)) << s.seam.Transcript();
    // The character starts with no points, so the lifetime total must equal the session's points
    // after the fee, not before it.
    EXPECT_EQ(s.character.TotalPoints, c.points);
  }
}

// Half an hour late would disqualify a tournament angler; here the 20 points stay whole.
TEST(Lateness, IsNoMatterInRelaxingSessions) {
  Settled s;
  s.player.TimeLeft = -30;
  Land(s.player, Fish(20, 1));
  s.Run(TournamentSettings{});
  EXPECT_EQ(s.player.Summary.SessionPoints, 20);
  EXPECT_FALSE(s.seam.Has("line Late fee"));
}

TEST(Fees, MotorAndTakeoutAreChargedOnlyToAnglersWithFish) {
  const TakeoutPoint takeout{true, 20, 20};
  {
    // This angler has both a motor cost and a position 40 cells from the takeout, so either charge
    // would show if the empty catch did not prevent it.
    Settled skunked;
    skunked.player.MotorCost = 7;
    skunked.player.X = 60;
    skunked.Run(TournamentSettings{}, takeout);
    EXPECT_DOUBLE_EQ(skunked.character.Money, 47.00);
    EXPECT_EQ(skunked.seam.Transcript(), "line \nline Character: " + Padded("Ann") + "\nline \n");
  }
  // The takeout is at 20,20 and up to 4 cells away is free, measured separately across and down.
  // The corner 24,16 is therefore free although it is farther in a straight line than 25,20, which
  // is 5 across and pays.
  struct Case {
    int x, y;
    bool fee;
  } cases[] = {{24, 16, false}, {25, 20, true}, {20, 15, true}, {16, 24, false}};
  for (const Case& c : cases) {
    Settled s;
    s.player.MotorCost = 7;
    s.player.X = static_cast<uint16_t>(c.x);
    s.player.Y = static_cast<uint16_t>(c.y);
    Land(s.player, Fish(3, 1));
    s.Run(TournamentSettings{}, takeout);
    EXPECT_TRUE(s.seam.Has("line Motor use/repair cost: $7"));
    EXPECT_EQ(s.seam.Has("line Did not return to takeout fee: $5"), c.fee) << c.x << "," << c.y;
    EXPECT_NEAR(s.character.Money, 47.00 - 7 - (c.fee ? 5 : 0), 1e-9);
  }
  // A world without a takeout point charges no fee, and neither does a tournament.
  Settled unmarked;
  unmarked.player.X = 200;
  Land(unmarked.player, Fish(3, 1));
  unmarked.Run(TournamentSettings{}, TakeoutPoint{});
  EXPECT_FALSE(unmarked.seam.Has("line Did not return"));
  Settled tournament;
  tournament.player.X = 200;
  // Time in hand keeps lateness out of this case, leaving the distance as the only possible reason
  // for a charge.
  tournament.player.TimeLeft = 5;
  Land(tournament.player, Fish(3, 1));
  tournament.Run(Tournament(2), takeout);
  EXPECT_FALSE(tournament.seam.Has("line Did not return"));
}

TEST(Settling, AddsHoursRestocksCountsIncidentsAndLifetimeFish) {
  Settled s;
  // Restocking adds one fish to a hole up to a ceiling of 32: 31 becomes 32, 32 stays, the
  // untouched hole 3 goes from 12 to 13. Hole 512 checks that the last hole is included.
  s.character.HoleStock[1] = 31;
  s.character.HoleStock[2] = 32;
  s.character.HoleStock[512] = 0;
  s.character.HoursFished = 9;
  s.character.FishCaught[30] = 4;
  // 102 comes out as 2, while the 3 further down comes out as 0.
  s.player.IncidentCount = 102;
  Land(s.player, Fish(32, 1));
  Land(s.player, Fish(30, 1));
  s.Run(TournamentSettings{}, {}, 3);
  EXPECT_EQ(s.character.HoursFished, 12);
  EXPECT_EQ(s.character.HoleStock[1], 32);
  EXPECT_EQ(s.character.HoleStock[2], 32);
  EXPECT_EQ(s.character.HoleStock[3], 13);
  EXPECT_EQ(s.character.HoleStock[512], 1);
  EXPECT_EQ(s.player.IncidentCount, 2);
  // The earlier 4 plus both fish of this session, as the black variant is entered under species
  // 30.
  EXPECT_EQ(s.character.FishCaught[30], 6);
  EXPECT_EQ(s.character.FishCaught[32], 0);
  EXPECT_EQ(s.player.Summary.SessionPoints, 11 + 10);
  EXPECT_EQ(s.character.TotalPoints, 21);
  Settled warned;
  warned.player.IncidentCount = 3;  // warnings only
  warned.Run(TournamentSettings{});
  EXPECT_EQ(warned.player.IncidentCount, 0);
}

// A generator whose next Random(100) gives the wanted number.
RandomGenerator GeneratorGiving(uint32_t wanted) {
  // The search has no upper end, so the wanted number must be one that Random(100) can return, or
  // the loop never finishes.
  for (uint32_t seed = 0;; ++seed) {
    RandomGenerator g{seed};
    // The draw is tried on a copy, so the returned generator has not yet used it up.
    RandomGenerator probe = g;
    if (probe.Random(100) == wanted) return g;
  }
}

TEST(Rig, GoesBackToTheInventoryWithTheSpooledLineByChance) {
  // Line comes back in units of 100 feet, and the remainder gives one more unit when the draw is
  // not above it. 250 feet give 2 units, plus a third at a draw of 50 but not at 51. Even 100
  // feet, with remainder 0, gain a unit at a draw of 0. With no line left nothing comes back,
  // whatever the draw.
  struct Case {
    uint16_t feet;
    uint32_t draw;
    int units;
  } cases[] = {{100, 0, 2}, {100, 1, 1}, {199, 99, 2}, {250, 50, 3}, {250, 51, 2}, {0, 0, 0}};
  for (const Case& c : cases) {
    PlayerSession p;
    p.RodItem = 125;
    p.ReelItem = 157;
    p.LineItem = 239;
    p.LineFeet = c.feet;
    p.BobberItem = 184;
    p.MiscItem = 186;
    p.BaitItem = 33;
    Character ch;
    // One unit is already owned, which shows that returned line is added to the count instead of
    // replacing it.
    ch.Inventory[239] = 1;
    // A bobber and the misc item are rigged without leaving the inventory (a lost one is taken
    // from it when it goes), so they are not given back a second time.
    ch.Inventory[184] = 1;
    ch.Inventory[186] = 1;
    RandomGenerator rng = GeneratorGiving(c.draw);
    ReturnRig(p, ch, rng);
    EXPECT_EQ(ch.Inventory[239], 1 + c.units) << c.feet << " feet, draw " << c.draw;
    EXPECT_EQ(ch.Inventory[125], 1);
    EXPECT_EQ(ch.Inventory[157], 1);
    EXPECT_EQ(ch.Inventory[184], 1);
    EXPECT_EQ(ch.Inventory[186], 1);
    EXPECT_EQ(ch.Inventory[33], 1);  // a lure comes back
    EXPECT_EQ(p.ItemsLost, 0);
    // The rig must end up empty, or the same tackle could be given back again.
    EXPECT_EQ(
        p.RodItem + p.ReelItem + p.LineItem + p.LineFeet + p.BaitItem + p.BobberItem + p.MiscItem,
        0);
  }
}

// Bait 3 leaves its inventory count at 7 and raises the lost items from 4 to 5, unlike lure 33
// above, which is returned and not counted as lost. A count of 255 must not wrap round to 0.
TEST(Rig, ABaitOnTheHookIsLostAndACountOf255StaysFull) {
  PlayerSession p;
  p.BaitItem = 3;
  p.RodItem = 125;
  p.ItemsLost = 4;
  Character ch;
  ch.Inventory[3] = 7;
  ch.Inventory[125] = 255;
  RandomGenerator rng;
  ReturnRig(p, ch, rng);
  EXPECT_EQ(ch.Inventory[3], 7);
  EXPECT_EQ(p.ItemsLost, 5);
  EXPECT_EQ(ch.Inventory[125], 255);
}

TEST(Winners, TiesGoToTheLowestPlayerNumber) {
  SessionPlayers players;
  // Players 2, 3 and 4 tie on points and on fish, so a comparison that let a later equal score win
  // would name player 4.
  for (int p = 1; p <= 4; ++p) {
    players[p].Summary.SessionPoints = p == 1 ? 10 : 40;
    players[p].Summary.BiggestWeight = p == 3 ? 2.5 : 1.0;
    players[p].CatchCount = p == 1 ? 3 : 5;
  }
  EXPECT_EQ(SessionWinner(players, 4), 2);
  EXPECT_EQ(BigFishWinner(players, 4), 3);
  EXPECT_EQ(MostFishWinner(players, 4), 2);
  // With nothing scored or caught the answer is still player 1, so callers get a valid player
  // number.
  SessionPlayers none;
  EXPECT_EQ(SessionWinner(none, 3), 1);
  EXPECT_EQ(BigFishWinner(none, 3), 1);
  EXPECT_EQ(MostFishWinner(none, 3), 1);
}

// Sets the results directly, without landing or settling fish. Player numbers follow the order of
// the points given, starting at 1, and the names run A, B, C.
struct Payout {
  SessionPlayers players;
  SessionCharacters characters;
  RecordingSeam seam;
  RandomGenerator rng;
  explicit Payout(std::initializer_list<int32_t> points) {
    int p = 0;
    for (int32_t v : points) {
      ++p;
      players[p].Summary.SessionPoints = v;
      // Each player's fish count equals the player number, which gives the charity and pot tests
      // different counts to tell apart.
      players[p].CatchCount = static_cast<uint8_t>(p);
      characters[p] = Angler(std::string(1, static_cast<char>('A' + p - 1)));
    }
  }
};

// 1234 points pay $12.34. A player with no points still gets a line, for $0.00.
TEST(Winnings, ProportionalPaysEachPlayerTheirPoints) {
  Payout pay({1234, 0});
  TournamentSettings rules = Tournament(2);
  PayWinnings(pay.seam, pay.players, pay.characters, rules, 1, pay.rng);
  EXPECT_NEAR(pay.characters[1].Money, 47.00 + 12.34, 1e-9);
  EXPECT_DOUBLE_EQ(pay.characters[2].Money, 47.00);
  EXPECT_EQ(pay.seam.Transcript(),
            "line " + Padded("A") + "\n" +
                "line Your fishing prowess or lack thereof has earned you $  12.34\n"
                "line \n"
                "line " +
                Padded("B") + "\n" +
                "line Your fishing prowess or lack thereof has earned you $   0.00\n"
                "line \n");
}

TEST(Winnings, WinnerTakesAllPaysTheSumAndNothingAtZero) {
  Payout pay({300, 200, 500});
  TournamentSettings rules = Tournament(3);
  rules.WinningsMode = 2;
  PayWinnings(pay.seam, pay.players, pay.characters, rules, 3, pay.rng);
  // The winner's own points are replaced by the sum 300 + 200 + 500, and the $10.00 paid comes
  // from that sum.
  EXPECT_EQ(pay.players[3].Summary.SessionPoints, 1000);
  EXPECT_NEAR(pay.characters[3].Money, 57.00, 1e-9);
  EXPECT_DOUBLE_EQ(pay.characters[1].Money, 47.00);
  EXPECT_TRUE(pay.seam.Has("line " + Padded("C") + " wins all: $  10.00"));

  Payout zero({0, 0});
  rules.PlayerCount = 2;
  PayWinnings(zero.seam, zero.players, zero.characters, rules, 1, zero.rng);
  EXPECT_EQ(zero.seam.Transcript(), "line " + Padded("A") + " wins all: $   0.00\n");
  EXPECT_DOUBLE_EQ(zero.characters[1].Money, 47.00);
}

// The points of 900 and 100 play no part; the stocking follows the fish counts, so player 1's
// holes gain 2 fish and player 2's gain 4.
TEST(Winnings, CharityStocksTwoFishPerFishLandedAndPaysNobody) {
  Payout pay({900, 100});  // player 1 landed 1 fish, player 2 landed 2
  TournamentSettings rules = Tournament(2);
  rules.WinningsMode = 3;
  PayWinnings(pay.seam, pay.players, pay.characters, rules, 1, pay.rng);
  EXPECT_EQ(pay.seam.Transcript(), "line The winnings go to a charity to improve fish habitat!\n");
  for (int p = 1; p <= 2; ++p) {
    int added = 0;
    for (int h = 1; h <= 512; ++h) {
      // Which holes receive fish is random, so the gain over the initial 12 is summed across the
      // map. Holes above 147 must stay as they were.
      added += pay.characters[p].HoleStock[h] - 12;
      if (h > 147) {
        EXPECT_EQ(pay.characters[p].HoleStock[h], 12);
      }
    }
    EXPECT_EQ(added, 2 * p);
    EXPECT_DOUBLE_EQ(pay.characters[p].Money, 47.00);
  }
}

TEST(Pots, GoToTheWinnerTheBiggestFishAndTheMostFish) {
  Payout pay({100, 100, 50});
  pay.players[1].Summary.BiggestWeight = 1.0;
  pay.players[3].Summary.BiggestWeight = 4.0;
  // The counts are now 5, 2 and 3, so one player collects two pots: 30 + 6 = 36 dollars. The
  // stored pots are totals and are paid out as they stand, not multiplied by the number of
  // players.
  pay.players[1].CatchCount = 5;  // as many as no one else
  TournamentSettings rules = Tournament(3);
  rules.WinnerPot = 30;
  rules.BigFishPot = 15;
  rules.MostFishPot = 6;
  PayPots(pay.seam, pay.players, pay.characters, rules, 1);
  EXPECT_EQ(pay.seam.Transcript(), "line " + Padded("A") + " won the winner's pot of $30\n" +
                                       "line " + Padded("C") + " won the Big Fish pot of $15\n" +
                                       "line " + Padded("A") + " won the Most Fish pot of $6\n");
  EXPECT_NEAR(pay.characters[1].Money, 47.00 + 36, 1e-9);
  EXPECT_NEAR(pay.characters[3].Money, 47.00 + 15, 1e-9);
  // Empty pots are not mentioned, and relaxing sessions have none.
  Payout none({1});
  PayPots(none.seam, none.players, none.characters, Tournament(1), 1);
  // The rules still hold all three pots, so the tournament flag alone must keep them from being
  // paid.
  rules.IsTournament = 0;
  PayPots(none.seam, none.players, none.characters, rules, 1);
  EXPECT_TRUE(none.seam.transcript.empty());
}

// The extension is cut at the last dot and padding is dropped, then the hours modulo 1000 follow
// without leading zeros: 1234 gives 234 and 2000 gives 0. Hours that differ by a multiple of 1000
// therefore give the same name.
TEST(Transcript, IsNamedAfterTheCharacterFileAndTheHoursFished) {
  EXPECT_EQ(TranscriptFileName("BOB.C2     ", 1234), "BOB.234");
  EXPECT_EQ(TranscriptFileName("AB.C2", 7), "AB.7");
  EXPECT_EQ(TranscriptFileName("Bob_Smit.C2", 2000), "Bob_Smit.0");
  EXPECT_EQ(TranscriptFileName("A.B.C2", 12), "A.B.12");
  EXPECT_EQ(TranscriptFileName("NODOT", 3), "NODOT.3");
  // The first number must exceed 80 times the second plus 100. For 5 that is 500, so 500 is
  // refused and 501 accepted; for 0 the margin of 100 still applies.
  EXPECT_FALSE(TranscriptFits(80 * 5 + 100, 5));
  EXPECT_TRUE(TranscriptFits(80 * 5 + 101, 5));
  EXPECT_TRUE(TranscriptFits(101, 0));
}

}  // namespace
}  // namespace tanglefin
