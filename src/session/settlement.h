// The settling of a session at its end: the rig back to the inventory, the holes restocked, the
// catch counted against the daily limits and scored, the fees, the winner, the money and the pots.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "character/character.h"
#include "seam/seam.h"
#include "session/session.h"
#include "shell/random.h"
#include "shell/table.h"

namespace tanglefin {

using SessionPlayers = Table<PlayerSession, 1, 4>;
using SessionCharacters = Table<Character, 1, 4>;

// Where a world's weigh-in is, for the fee of a relaxing angler who did not come back.
struct TakeoutPoint {
  bool marked = false;  // the world has a takeout point to come back to
  int x = 0;
  int y = 0;
};

// The points of a fish of species s (32 for the black variant of 30), weight w pounds and length
// l inches, under the session's rules (the catch's own point rule; a culled fish of weight 0
// scores 0).
int32_t PointsOfCatch(const Catalogue& catalogue, const TournamentSettings& rules, int s, double w,
                      double l);

// The species a catch is counted and named as: 32 counts as 30.
inline int CountedSpecies(int s) { return s == 32 ? 30 : s; }

// The plain number of incidents of an incident counter (101 after the first incident).
uint8_t PlainIncidentCount(uint8_t counter);

// One more fish in every hole that holds fewer than 32.
void RestockHoles(Character& character);

// Rod, reel, spooled line and lure go back into the inventory; a bait still on the hook is lost
// (and counted with the items lost). A rigged bobber or misc item is still counted in the
// inventory and is not added again. The rig is empty afterwards.
void ReturnRig(PlayerSession& player, Character& character, RandomGenerator& rng);

// The SessionSummary's species counts, with the fish beyond a species' daily limit culled (their
// weight becomes 0): without culling the fish over the limit, with culling the lightest counting
// fish of the species (the latest of equal ones).
void CountCatch(PlayerSession& player, const TournamentSettings& rules);

// SessionPoints and BiggestWeight from the catch records.
void ScoreCatch(PlayerSession& player, const TournamentSettings& rules, const Catalogue& catalogue);

// Step by step for one player: name, incidents, hours, restocking, rig, counting, scoring, and for
// a player with fish the lateness, the lifetime totals, the motor and the takeout fee.
void SettlePlayer(Seam& seam, PlayerSession& player, Character& character,
                  const TournamentSettings& rules, const Catalogue& catalogue, int sessionHours,
                  const TakeoutPoint& takeout, RandomGenerator& rng);

// The player with the most SessionPoints (ties to the lowest number), the heaviest counting fish
// and the most fish landed.
int SessionWinner(const SessionPlayers& players, int playerCount);
int BigFishWinner(const SessionPlayers& players, int playerCount);
int MostFishWinner(const SessionPlayers& players, int playerCount);

// The money of the session by the winnings mode (relaxing sessions pay each player's points).
void PayWinnings(Seam& seam, SessionPlayers& players, SessionCharacters& characters,
                 const TournamentSettings& rules, int winner, RandomGenerator& rng);
// The three pots of a tournament, each to its winner.
void PayPots(Seam& seam, const SessionPlayers& players, SessionCharacters& characters,
             const TournamentSettings& rules, int winner);

// The transcript file's name: the character file's name up to its last "." and the hours fished
// mod 1000 (BOB.C2 with 1234 hours: BOB.234).
std::string TranscriptFileName(const std::string& characterFileName, uint16_t hoursFished);
// Whether a drive with this many free bytes takes the transcript of a player with n fish.
bool TranscriptFits(uint64_t freeBytes, int fishLanded);

}  // namespace tanglefin
