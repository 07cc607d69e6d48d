// The rules of taking turns: the order of a round, the step of a turn, the history of where the
// other players were, finishing, and the end of a session on the clock.
#pragma once

#include <cstdint>

#include "catalogue/catalogue.h"
#include "session/session.h"
#include "shell/random.h"
#include "shell/table.h"

namespace tanglefin {

using PlayerTable = Table<PlayerSession, 1, 4>;
using HistoryTable = Table<TurnHistory, 1, 3>;

constexpr uint8_t kEmptyTurnPlace = 247;   // a place in TurnOrder that no player takes
constexpr uint8_t kFinishedSession = 128;  // AtHole of a player who has finished the session
constexpr int kStepsPerTurn = 64;          // a turn: 16 minutes of 15-second steps
constexpr uint16_t kOffTheMap = static_cast<uint16_t>(-10000);  // where a finished player goes

// A random order of players 1..n (n 1..4) for a new round; then history places 1..n - 1 start
// with where players 1..n - 1 are now.
void ShuffleTurnOrder(TurnState& turn, HistoryTable& history, const PlayerTable& players, int n,
                      RandomGenerator& rng);

// The step of the turn reached with `timeLeft` minutes on the player's clock in round
// `roundNumber`: 0 at the start of the turn, 60 when its quarter of an hour is used up, above 64
// a minute later.
int StepOfTurn(double timeLeft, int sessionHours, int roundNumber);

// Keeps the history of the player at turn place j up to step s: nothing when s is not beyond
// StepNumber; beyond step 64 the turn is over (TurnOver 1, currentHole 0) and s is 64. Only the
// places before the last of the round are kept (the last player's turn is never replayed).
void RecordHistory(TurnState& turn, HistoryTable& history, int playerCount, int s,
                   const PlayerSession& player, int j, uint8_t& currentHole);

// True when no player is in the session or every player has finished.
bool AllFinished(const PlayerTable& players, int playerCount);

// Where another player is shown (and stands, for a step onto the cell) during the current turn:
// live when they come later in this round's order than the current player, else where their
// turn's history has them at the current step. False for the current player and empty places.
struct AnglerPlace {
  int x = 0;
  int y = 0;
  bool inBoat = false;
  bool live = false;  // a live position (not replayed from the history)
  int place = 0;      // the player's place in this round's order (its history's place)
};
bool OtherAnglerPlace(const TurnState& turn, const HistoryTable& history,
                      const PlayerTable& players, int playerCount, int player, AnglerPlace& place);

// What the end of a turn decides.
struct TurnChange {
  bool stop = false;       // every player has finished: the loop stops, no new turn
  bool lastRound = false;  // the rounds have run out: the loop stops after this turn change
};
// The turn change of a frame whose turn is over: the next unfinished player in this round's
// order (the finished ones skipped, their history kept to the end of the turn), or a new round
// with a new order. The new turn starts at step 1 with TurnOver 0, and when the new player is not
// last in the order, its history starts with where it is now.
TurnChange NextTurn(TurnState& turn, HistoryTable& history, const PlayerTable& players,
                    int playerCount, int sessionHours, RandomGenerator& rng, uint8_t& currentHole);

// Whether a player is near enough the takeout point to end the session there (fewer than 5 cells
// away across and down).
bool NearTakeout(const PlayerSession& player, int takeoutX, int takeoutY);

// The end of a session on the clock with one player: relaxing stops when the time is used up, a
// tournament 16 minutes later.
bool OnePlayerTimeUp(const PlayerSession& player, bool tournament);

// A player's record at the start of a session: every counter cleared, nothing rigged, the motor
// off, not at a hole.
void StartPlayerSession(PlayerSession& player);

// Where the players start: a tournament's side by side from the takeout point eastwards in boats,
// a relaxing angler on foot at the world's start.
void PlacePlayers(PlayerTable& players, int playerCount, bool tournament, int startX, int startY,
                  int takeoutX, int takeoutY);

// The moored boat a rented second boat makes of a map cell: a shore boat for the three boat
// launch codes 33..35, else the plain moored boat.
inline uint8_t SecondBoatCell(uint8_t code) {
  return code >= 33 && code <= 35 ? static_cast<uint8_t>(code - 7) : uint8_t{26};
}

// Worlds whose weigh-in lies away from where their tournaments start.
bool TakeoutPointFor(int worldNumber, int& x, int& y);

// The minutes the status bar shows for a clock, and whether they have fallen below those shown
// (kept as a signed word, so a late angler's minutes count on below 0).
inline int ShownMinutes(const PlayerSession& player) {
  return static_cast<int16_t>(player.MinutesLeft);
}
bool MinutesFell(const PlayerSession& player);

// The start of a session's turns: the first turn of the first round, player 1 first and the other
// places empty, no hole reached.
void StartTurns(TurnState& turn, uint8_t& currentHole);

// Every angler's clock at the start of a session: the session's hours in minutes, shown whole.
void StartSessionClocks(PlayerTable& players, int playerCount, int sessionHours);

// With several players, an angler still out more than 15 minutes after the time is up has
// finished the session.
void LateAnglerIsOut(PlayerSession& player);

// Whether the running motor (1..3) stalls at a frame of the map: its StallChance in 2560. The
// generator is drawn from only while a motor runs.
bool MotorStalls(const PlayerSession& player, const Catalogue& catalogue, RandomGenerator& rng);

// Whether another angler dx, dy cells from the player shows on the map (the window's 16 x 10
// cells around the player; at night only the cells next to the player).
bool OtherAnglerSeen(int dx, int dy, bool night);

// A tournament angler ending the session at the takeout: finished and off the map. True when
// every angler has now finished (the session ends); else the angler's turn is over, its history
// kept to the end of the turn.
bool EndAnglersSession(TurnState& turn, HistoryTable& history, PlayerTable& players,
                       int playerCount, int player, uint8_t& currentHole);

// The frame's clock tick: the map clock runs one game second per second.
inline void ClockTick(PlayerSession& player) { player.TimeLeft -= 1.0 / 60; }

}  // namespace tanglefin
