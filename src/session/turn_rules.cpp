// The rules of taking turns: order, steps, history, finishing and the turn change.
#include "session/turn_rules.h"

#include <cmath>
#include <cstdlib>

namespace tanglefin {

namespace {

void KeepStep(TurnHistory& h, int step, const PlayerSession& p) {
  h.HistX[step] = p.X;
  h.HistY[step] = p.Y;
  // A walker's step is cleared too, so that a place once replayed in a boat does not keep the
  // boat for the rest of the session.
  h.HistInBoat.set(static_cast<size_t>(step), p.InBoat != 0);
}

bool Finished(const PlayerSession& p) { return p.AtHole == kFinishedSession; }

// The place in TurnOrder of a player, or 0.
int PlaceOf(const TurnState& turn, int playerCount, int player) {
  for (int j = 1; j <= playerCount; ++j)
    if (turn.TurnOrder[j] == player) return j;
  return 0;
}

}  // namespace

void ShuffleTurnOrder(TurnState& turn, HistoryTable& history, const PlayerTable& players, int n,
                      RandomGenerator& rng) {
  const auto draw = [&] { return static_cast<uint8_t>(rng.Random(static_cast<uint32_t>(n)) + 1); };
  turn.TurnOrder[1] = draw();
  if (n >= 2) {
    do turn.TurnOrder[2] = draw();
    while (turn.TurnOrder[2] == turn.TurnOrder[1]);
  }
  if (n >= 3) {
    do turn.TurnOrder[3] = draw();
    while (turn.TurnOrder[3] == turn.TurnOrder[1] || turn.TurnOrder[3] == turn.TurnOrder[2]);
  }
  if (n == 4)
    turn.TurnOrder[4] =
        static_cast<uint8_t>(10 - turn.TurnOrder[1] - turn.TurnOrder[2] - turn.TurnOrder[3]);
  // The places start from players 1..n - 1, whoever plays first (NOT-BUGS.md).
  for (int j = 1; j <= n - 1 && j <= 3; ++j) KeepStep(history[j], 1, players[j]);
}

int StepOfTurn(double timeLeft, int sessionHours, int roundNumber) {
  const double r = timeLeft - (sessionHours * 60.0 - roundNumber * 15.0);
  const double whole = std::trunc(r);
  return static_cast<int>(4 * (15 - whole) - std::trunc(4 * (r - whole)));
}

void RecordHistory(TurnState& turn, HistoryTable& history, int playerCount, int s,
                   const PlayerSession& player, int j, uint8_t& currentHole) {
  if (s <= turn.StepNumber) return;
  if (s > kStepsPerTurn) {
    turn.TurnOver = 1;
    currentHole = 0;
    s = kStepsPerTurn;
  }
  if (j < playerCount && j >= 1 && j <= 3)
    for (int step = turn.StepNumber + 1; step <= s; ++step) KeepStep(history[j], step, player);
  turn.StepNumber = static_cast<uint8_t>(s);
}

bool AllFinished(const PlayerTable& players, int playerCount) {
  for (int p = 1; p <= playerCount; ++p)
    if (!Finished(players[p])) return false;
  return true;
}

bool OtherAnglerPlace(const TurnState& turn, const HistoryTable& history,
                      const PlayerTable& players, int playerCount, int player, AnglerPlace& place) {
  if (player < 1 || player > playerCount || player == turn.CurrentPlayer()) return false;
  const int j = PlaceOf(turn, playerCount, player);
  if (j == 0) return false;
  const PlayerSession& p = players[player];
  if (j > turn.TurnIndex || j >= playerCount) {
    // Yet to play this round (or last in the order, whose turn is never kept): where they are.
    place = AnglerPlace{p.X, p.Y, p.InBoat != 0, true, j};
    return true;
  }
  const TurnHistory& h = history[j];
  place = AnglerPlace{h.HistX[turn.StepNumber], h.HistY[turn.StepNumber],
                      h.HistInBoat.test(turn.StepNumber), false, j};
  return true;
}

TurnChange NextTurn(TurnState& turn, HistoryTable& history, const PlayerTable& players,
                    int playerCount, int sessionHours, RandomGenerator& rng, uint8_t& currentHole) {
  TurnChange change;
  if (AllFinished(players, playerCount)) {
    change.stop = true;
    return change;
  }
  for (;;) {
    ++turn.TurnIndex;
    if (turn.TurnIndex > playerCount) {
      ShuffleTurnOrder(turn, history, players, playerCount, rng);
      ++turn.RoundNumber;
      if (turn.RoundNumber > sessionHours * 4 + 1) change.lastRound = true;
      turn.TurnIndex = 1;
    }
    const int p = turn.CurrentPlayer();
    if (!Finished(players[p])) break;
    // A finished player's turn passes at once; the others still see it where it ended.
    turn.StepNumber = 1;
    if (turn.TurnIndex < playerCount) KeepStep(history[turn.TurnIndex], 1, players[p]);
    RecordHistory(turn, history, playerCount, kStepsPerTurn + 1, players[p], turn.TurnIndex,
                  currentHole);
  }
  turn.StepNumber = 1;
  turn.TurnOver = 0;
  if (turn.TurnIndex < playerCount)
    KeepStep(history[turn.TurnIndex], 1, players[turn.CurrentPlayer()]);
  return change;
}

bool NearTakeout(const PlayerSession& player, int takeoutX, int takeoutY) {
  return std::abs(player.X - takeoutX) < 5 && std::abs(player.Y - takeoutY) < 5;
}

void StartPlayerSession(PlayerSession& p) {
  p.ItemsLost = p.BaitsLost = 0;
  p.LineLostFeet = 0;
  p.IncidentCount = 0;
  p.MotorOn = 0;
  p.MotorCost = 0;
  p.HookSetTries = 0;
  p.FishHooked = 0;
  p.CatchCount = 0;
  p.FishLost = 0;
  p.RodItem = p.ReelItem = p.LineItem = p.BobberItem = p.BaitItem = p.MiscItem = 0;
  p.ExtraWeight = 0;
  p.LineFeet = 0;
  p.AtHole = 0;
  p.Summary = SessionSummary{};
}

void PlacePlayers(PlayerTable& players, int playerCount, bool tournament, int startX, int startY,
                  int takeoutX, int takeoutY) {
  if (!tournament) {
    players[1].X = static_cast<uint16_t>(startX);
    players[1].Y = static_cast<uint16_t>(startY);
    players[1].InBoat = 0;
    return;
  }
  for (int i = 1; i <= playerCount; ++i) {
    players[i].X = static_cast<uint16_t>(takeoutX + i - 1);
    players[i].Y = static_cast<uint16_t>(takeoutY);
    players[i].InBoat = 1;
    players[i].AtHole = 0;
  }
}

bool TakeoutPointFor(int worldNumber, int& x, int& y) {
  if (worldNumber == 6) {
    x = 181;
    y = 3;
    return true;
  }
  if (worldNumber == 21) {
    x = 7;
    y = 169;
    return true;
  }
  return false;
}

bool MinutesFell(const PlayerSession& p) {
  return static_cast<long>(std::trunc(p.TimeLeft)) < ShownMinutes(p);
}

bool OnePlayerTimeUp(const PlayerSession& player, bool tournament) {
  return tournament ? player.TimeLeft < -16 : player.TimeLeft < 0;
}

void StartTurns(TurnState& turn, uint8_t& currentHole) {
  turn.TurnOrder.Fill(kEmptyTurnPlace);
  turn.TurnOrder[1] = 1;
  turn.TurnIndex = 1;
  turn.StepNumber = 1;
  turn.RoundNumber = 1;
  turn.TurnOver = 0;
  currentHole = 0;
}

void StartSessionClocks(PlayerTable& players, int playerCount, int sessionHours) {
  for (int p = 1; p <= playerCount; ++p) {
    players[p].TimeLeft = sessionHours * 60.0;
    players[p].MinutesLeft = static_cast<uint16_t>(sessionHours * 60);
  }
}

void LateAnglerIsOut(PlayerSession& player) {
  if (player.TimeLeft < -15) player.AtHole = kFinishedSession;
}

bool MotorStalls(const PlayerSession& player, const Catalogue& catalogue, RandomGenerator& rng) {
  return player.MotorOn >= 1 && player.MotorOn <= 3 &&
         rng.Random(2560) < catalogue.Motors[player.MotorOn].StallChance;
}

bool OtherAnglerSeen(int dx, int dy, bool night) {
  return night ? std::abs(dx) <= 1 && std::abs(dy) <= 1
               : dx >= -7 && dx <= 8 && dy >= -4 && dy <= 5;
}

bool EndAnglersSession(TurnState& turn, HistoryTable& history, PlayerTable& players,
                       int playerCount, int player, uint8_t& currentHole) {
  PlayerSession& p = players[player];
  p.AtHole = kFinishedSession;
  p.X = p.Y = kOffTheMap;
  if (AllFinished(players, playerCount)) return true;
  turn.TurnOver = 1;
  currentHole = 0;
  RecordHistory(turn, history, playerCount, kStepsPerTurn + 1, p, turn.TurnIndex, currentHole);
  return false;
}

}  // namespace tanglefin
