// The rules of taking turns with no screen: the random order, the step of a turn, the history the
// others are replayed from, the turn change with finished players, and the end of the rounds.
#include "session/turn_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tanglefin {
namespace {

PlayerTable PlayersAt(int n) {
  PlayerTable players;
  for (int p = 1; p <= n; ++p) {
    players[p].X = static_cast<uint16_t>(10 * p);
    players[p].Y = static_cast<uint16_t>(100 + p);
    players[p].InBoat = static_cast<uint8_t>(p % 2);
  }
  return players;
}

TEST(TurnOrder, IsARandomPermutationEveryRound) {
  for (int n = 1; n <= 4; ++n) {
    PlayerTable players = PlayersAt(n);
    HistoryTable history;
    TurnState turn;
    RandomGenerator rng{1234};
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 200; ++round) {
      ShuffleTurnOrder(turn, history, players, n, rng);
      std::vector<int> order;
      for (int j = 1; j <= n; ++j) order.push_back(turn.TurnOrder[j]);
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (int j = 1; j <= n; ++j) ASSERT_EQ(sorted[j - 1], j) << "round " << round;
      orders.insert(order);
    }
    const size_t permutations[] = {0, 1, 2, 6, 24};
    EXPECT_EQ(orders.size(), permutations[n]) << n << " players";
    // The history places start at players 1..n - 1 as they are now.
    for (int j = 1; j <= n - 1; ++j) {
      EXPECT_EQ(history[j].HistX[1], players[j].X);
      EXPECT_EQ(history[j].HistY[1], players[j].Y);
      EXPECT_EQ(history[j].HistInBoat.test(1), players[j].InBoat == 1);
    }
  }
}

TEST(StepOfTurn, CountsQuarterMinutesOfTheRoundsQuarterHour) {
  struct Case {
    double timeLeft;
    int hours, round, step;
  } cases[] = {
      {120.0, 2, 1, 0},   {119.75, 2, 1, 1}, {119.5, 2, 1, 2},   {105.0, 2, 1, 60},
      {104.0, 2, 1, 64},  {103.8, 2, 1, 64}, {103.75, 2, 1, 65}, {103.0, 2, 1, 68},
      {60.0, 1, 1, 0},    {45.0, 1, 2, 0},   {30.0, 1, 2, 60},   {0.0, 1, 4, 60},
      {-1.0, 1, 4, 64},   {-1.25, 1, 4, 65}, {0.0, 1, 5, 0},     {-15.0, 1, 5, 60},
      {-16.25, 1, 5, 65}, {240.0, 4, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepOfTurn(c.timeLeft, c.hours, c.round), c.step)
        << c.timeLeft << " minutes, " << c.hours << " hours, round " << c.round;
}

TEST(History, KeepsEachStepOnceAndEndsTheTurnPastStep64) {
  PlayerTable players = PlayersAt(3);
  HistoryTable history;
  TurnState turn;
  uint8_t hole = 9;
  players[2].InBoat = 1;
  RecordHistory(turn, history, 3, 1, players[2], 2, hole);  // step 1 is not beyond StepNumber
  EXPECT_EQ(history[2].HistX[1], 0);
  RecordHistory(turn, history, 3, 5, players[2], 2, hole);
  EXPECT_EQ(turn.StepNumber, 5);
  for (int s = 2; s <= 5; ++s) EXPECT_EQ(history[2].HistX[s], players[2].X);
  EXPECT_EQ(history[2].HistX[6], 0);
  players[2].X = 77;
  players[2].InBoat = 0;
  RecordHistory(turn, history, 3, 4, players[2], 2, hole);  // going back changes nothing
  EXPECT_EQ(history[2].HistX[5], 20);
  EXPECT_EQ(turn.TurnOver, 0);
  EXPECT_EQ(hole, 9);
  RecordHistory(turn, history, 3, 70, players[2], 2, hole);
  EXPECT_EQ(turn.TurnOver, 1);
  EXPECT_EQ(hole, 0);
  EXPECT_EQ(turn.StepNumber, 64);
  EXPECT_EQ(history[2].HistX[6], 77);
  EXPECT_EQ(history[2].HistX[64], 77);
  EXPECT_FALSE(history[2].HistInBoat.test(64));
  EXPECT_TRUE(history[2].HistInBoat.test(5));
  // The last place of the round is never replayed, so nothing of it is kept.
  TurnState last;
  HistoryTable none;
  RecordHistory(last, none, 3, 10, players[3], 3, hole);
  EXPECT_EQ(last.StepNumber, 10);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(none[j].HistX[10], 0);
}

TEST(OtherAnglers, LaterPlayersAreLiveAndEarlierOnesReplayed) {
  PlayerTable players = PlayersAt(3);
  HistoryTable history;
  TurnState turn;
  turn.TurnOrder[1] = 3;
  turn.TurnOrder[2] = 1;
  turn.TurnOrder[3] = 2;
  turn.TurnIndex = 2;  // player 1's turn, after player 3's
  turn.StepNumber = 7;
  history[1].HistX[7] = 5;
  history[1].HistY[7] = 6;
  history[1].HistInBoat.set(7);
  AnglerPlace place;
  EXPECT_FALSE(OtherAnglerPlace(turn, history, players, 3, 1, place));  // the current player
  ASSERT_TRUE(OtherAnglerPlace(turn, history, players, 3, 3, place));
  EXPECT_EQ(place.x, 5);
  EXPECT_EQ(place.y, 6);
  EXPECT_TRUE(place.inBoat);
  EXPECT_FALSE(place.live);
  ASSERT_TRUE(OtherAnglerPlace(turn, history, players, 3, 2, place));
  EXPECT_EQ(place.x, 20);
  EXPECT_EQ(place.y, 102);
  EXPECT_FALSE(place.inBoat);
  EXPECT_TRUE(place.live);
  EXPECT_FALSE(OtherAnglerPlace(turn, history, players, 3, 4, place));
}

TEST(NextTurn, HandsOverSkipsFinishedPlayersAndShufflesANewRound) {
  PlayerTable players = PlayersAt(4);
  HistoryTable history;
  TurnState turn;
  RandomGenerator rng{99};
  uint8_t hole = 0;
  ShuffleTurnOrder(turn, history, players, 4, rng);
  turn.TurnOver = 1;
  turn.StepNumber = 64;
  const int second = turn.TurnOrder[2];
  TurnChange change = NextTurn(turn, history, players, 4, 2, rng, hole);
  EXPECT_FALSE(change.stop);
  EXPECT_EQ(turn.TurnIndex, 2);
  EXPECT_EQ(turn.CurrentPlayer(), second);
  EXPECT_EQ(turn.StepNumber, 1);
  EXPECT_EQ(turn.TurnOver, 0);
  EXPECT_EQ(history[2].HistX[1], players[second].X);  // its history starts where it stands

  // The third player has finished: its turn passes at once, its place kept where it ended.
  const int third = turn.TurnOrder[3];
  players[third].AtHole = kFinishedSession;
  NextTurn(turn, history, players, 4, 2, rng, hole);
  EXPECT_EQ(turn.TurnIndex, 4);
  for (int s = 1; s <= 64; ++s) EXPECT_EQ(history[3].HistX[s], players[third].X) << s;

  // Past the last place a new round begins at the first unfinished player.
  change = NextTurn(turn, history, players, 4, 2, rng, hole);
  EXPECT_EQ(turn.RoundNumber, 2);
  EXPECT_FALSE(change.lastRound);
  EXPECT_NE(turn.CurrentPlayer(), third);
  for (int j = 1; j < turn.TurnIndex; ++j) EXPECT_EQ(turn.TurnOrder[j], third);

  for (int p = 1; p <= 4; ++p) players[p].AtHole = kFinishedSession;
  EXPECT_TRUE(AllFinished(players, 4));
  EXPECT_TRUE(NextTurn(turn, history, players, 4, 2, rng, hole).stop);
}

TEST(NextTurn, AnHourHasFiveRounds) {
  PlayerTable players = PlayersAt(2);
  HistoryTable history;
  TurnState turn;
  RandomGenerator rng{5};
  uint8_t hole = 0;
  ShuffleTurnOrder(turn, history, players, 2, rng);
  int rounds = 1;
  for (;;) {
    const TurnChange change = NextTurn(turn, history, players, 2, 1, rng, hole);
    if (change.lastRound) break;
    if (turn.TurnIndex == 1) ++rounds;
  }
  EXPECT_EQ(rounds, 5);
  EXPECT_EQ(turn.RoundNumber, 6);
}

TEST(Finishing, NearTheTakeoutAndOnThePlayersClock) {
  PlayerSession p;
  p.X = 24;
  p.Y = 16;
  EXPECT_TRUE(NearTakeout(p, 20, 20));
  p.X = 25;
  EXPECT_FALSE(NearTakeout(p, 20, 20));
  p.X = 15;
  EXPECT_FALSE(NearTakeout(p, 20, 20));
  p.TimeLeft = -0.01;
  EXPECT_TRUE(OnePlayerTimeUp(p, false));
  EXPECT_FALSE(OnePlayerTimeUp(p, true));
  p.TimeLeft = -16.0;
  EXPECT_FALSE(OnePlayerTimeUp(p, true));
  p.TimeLeft = -16.01;
  EXPECT_TRUE(OnePlayerTimeUp(p, true));
  PlayerTable none;
  EXPECT_TRUE(AllFinished(none, 0));
  EXPECT_FALSE(AllFinished(none, 1));
}

TEST(Finishing, ALateAnglerIsOutAfterFifteenMinutes) {
  struct Case {
    double timeLeft;
    bool out;
  };
  for (const Case c : {Case{30, false}, Case{0, false}, Case{-14.99, false}, Case{-15, false},
                       Case{-15.01, true}, Case{-40, true}}) {
    PlayerSession p;
    p.AtHole = 3;
    p.TimeLeft = c.timeLeft;
    LateAnglerIsOut(p);
    EXPECT_EQ(p.AtHole, c.out ? kFinishedSession : 3) << c.timeLeft;
  }
}

TEST(Finishing, AnAnglerEndingAtTheTakeoutLeavesTheTurnOrEndsTheSession) {
  PlayerTable players = PlayersAt(2);
  HistoryTable history;
  TurnState turn;
  uint8_t currentHole = 7;
  StartTurns(turn, currentHole);
  EXPECT_EQ(currentHole, 0);
  EXPECT_EQ(turn.TurnOrder[1], 1);
  EXPECT_EQ(turn.TurnOrder[2], kEmptyTurnPlace);
  EXPECT_EQ(turn.RoundNumber, 1);
  turn.TurnOrder[2] = 2;
  currentHole = 7;
  // The first of two ends: off the map, finished, the turn over; the other plays on.
  EXPECT_FALSE(EndAnglersSession(turn, history, players, 2, 1, currentHole));
  EXPECT_EQ(players[1].AtHole, kFinishedSession);
  EXPECT_EQ(players[1].X, kOffTheMap);
  EXPECT_EQ(players[1].Y, kOffTheMap);
  EXPECT_EQ(turn.TurnOver, 1);
  EXPECT_EQ(currentHole, 0);
  EXPECT_EQ(history[1].HistX[kStepsPerTurn], kOffTheMap);  // the turn's history kept to its end
  // The second ends too: the session is over.
  EXPECT_TRUE(EndAnglersSession(turn, history, players, 2, 2, currentHole));
  EXPECT_TRUE(AllFinished(players, 2));
}

TEST(SessionStart, EveryAnglersClockHasTheSessionsHours) {
  PlayerTable players = PlayersAt(4);
  StartSessionClocks(players, 3, 2);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(players[p].TimeLeft, 120.0);
    EXPECT_EQ(ShownMinutes(players[p]), 120);
  }
  EXPECT_EQ(players[4].TimeLeft, PlayerSession{}.TimeLeft);  // not in the session
}

TEST(MapFrame, ARunningMotorStallsWithItsChance) {
  Catalogue cat;
  cat.Motors[1].StallChance = 0;
  cat.Motors[2].StallChance = 255;
  cat.Motors[3].StallChance = 128;
  PlayerSession p;
  // No motor running: no stall, and nothing drawn from the generator.
  for (uint8_t off : {0, 4, 200}) {
    p.MotorOn = off;
    RandomGenerator rng{99};
    EXPECT_FALSE(MotorStalls(p, cat, rng));
    EXPECT_EQ(rng.seed, 99u);
  }
  // A running motor draws once a frame: 0 never stalls; 128 in 2560 is about one frame in 20.
  struct Case {
    uint8_t motor;
    int low, high;  // stalls in 20000 frames
  };
  for (const Case c : {Case{1, 0, 0}, Case{2, 1800, 2200}, Case{3, 850, 1150}}) {
    p.MotorOn = c.motor;
    RandomGenerator rng{7};
    int stalls = 0;
    for (int i = 0; i < 20000; ++i) {
      const uint32_t before = rng.seed;
      stalls += MotorStalls(p, cat, rng);
      ASSERT_NE(rng.seed, before);
    }
    EXPECT_GE(stalls, c.low) << int(c.motor);
    EXPECT_LE(stalls, c.high) << int(c.motor);
  }
}

TEST(MapFrame, OtherAnglersShowInTheWindowOrNextToThePlayerAtNight) {
  struct Case {
    int dx, dy;
    bool day, night;
  };
  for (const Case c : {Case{0, 0, true, true}, Case{1, -1, true, true}, Case{-1, 1, true, true},
                       Case{2, 0, true, false}, Case{-7, -4, true, false}, Case{8, 5, true, false},
                       Case{-8, 0, false, false}, Case{9, 0, false, false},
                       Case{0, -5, false, false}, Case{0, 6, false, false}}) {
    EXPECT_EQ(OtherAnglerSeen(c.dx, c.dy, false), c.day) << c.dx << "," << c.dy;
    EXPECT_EQ(OtherAnglerSeen(c.dx, c.dy, true), c.night) << c.dx << "," << c.dy;
  }
}

}  // namespace
}  // namespace tanglefin
