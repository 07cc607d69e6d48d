// The records of one fishing session: the session's values, one record per player, catches.
#pragma once

#include <bitset>
#include <cstdint>

#include "shell/table.h"

namespace tanglefin {

// A table of 44 per-species bytes all holding one value.
inline Table<uint8_t, 1, 44> SpeciesBytes(uint8_t value) {
  Table<uint8_t, 1, 44> t;
  t.Fill(value);
  return t;
}

// The species 1..44, the set a session allows unless its rules say otherwise.
inline std::bitset<48> AllSpecies() {
  std::bitset<48> s;
  for (size_t i = 1; i <= 44; ++i) s.set(i);
  return s;
}

// The mode, the players and the rules of a session; a relaxing session keeps the defaults.
struct TournamentSettings {
  uint8_t IsTournament = 0;  // 0 relaxing, 1 tournament
  uint8_t PlayerCount = 1;   // 1..4
  uint8_t WinningsMode = 1;  // 1 "Proportional", 2 "Winner-Takes-All!", 3 "All To Charity!"
  Table<uint8_t, 1, 44> DailyLimit = SpeciesBytes(99);  // 99: no limit
  Table<uint8_t, 1, 44> MinLength = SpeciesBytes(0);    // inches; 0: none
  std::bitset<48> SpeciesAllowed = AllSpecies();        // species whose fish score
  uint8_t Scoring = 1;                                  // 1 "Points", 2 "Pounds"
  uint8_t Culling = 1;                                  // 1 culling allowed, 0 not
  uint8_t RigsAllowed = 1;                              // 1 bait and lures, 0 artificial lures only
  uint16_t WinnerPot = 0;  // dollars, the total of every player's stake
  uint16_t BigFishPot = 0;
  uint16_t MostFishPot = 0;
};

// Where one of the other players was at each of the 64 steps of a round.
struct TurnHistory {
  Table<uint16_t, 1, 64> HistX;
  Table<uint16_t, 1, 64> HistY;
  std::bitset<65> HistInBoat;  // steps 1..64
};

// One counted fish, in the order landed.
struct CatchRecord {
  uint8_t Species = 0;       // 1..44; 32 for the black variant of species 30
  uint8_t ClockMinutes = 0;  // whole minutes left when landed; 0 when late
  double Length = 0;         // inches
  double Weight = 0;         // pounds; 0 once the daily limit has culled it
  uint8_t BaitItem = 0;
  uint8_t HoleNumber = 0;
  uint8_t LineTest = 0;  // pound test of the line it was landed on
};

// What the session end counts up for a player: kept until the player is released.
struct SessionSummary {
  Table<uint8_t, 1, 44>
      SpeciesCount;           // fish landed per species (32 counted as 30), culled ones too
  int32_t SessionPoints = 0;  // after fees
  double BiggestWeight = 0;   // the heaviest fish that still counts
  uint8_t SpeciesCaught = 0;  // species with a count above 0
};

// One player's state in a session: the rig, the clock, where they are, counters and catches.
struct PlayerSession {
  uint8_t RodItem = 0;
  uint8_t ReelItem = 0;
  uint8_t LineItem = 0;
  uint8_t BobberItem = 0;
  uint8_t BaitItem = 0;
  uint8_t MiscItem = 0;
  double ExtraWeight = 0;    // ounces of extra sinker
  uint16_t LineFeet = 0;     // feet of line on the reel
  uint8_t DragPercent = 0;   // 20..100
  uint8_t BobberDepth = 0;   // inches 1..72; 247 for a cracked bobber
  double TimeLeft = 0;       // minutes; negative when late
  uint16_t MinutesLeft = 0;  // whole minutes last shown
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t InBoat = 0;
  uint8_t IncidentCount =
      0;  // warnings 0..3, then 101 + further incidents; a plain count after the session
  uint8_t MotorOn = 0;  // motor level running, 0 off
  uint8_t AtHole = 0;   // hole being fished, 0 none, 128 finished the session
  uint8_t ItemsLost = 0;
  uint8_t BaitsLost = 0;
  uint16_t LineLostFeet = 0;
  uint16_t MotorCost = 0;  // dollars
  uint16_t HookSetTries = 0;
  uint8_t FishHooked = 0;                  // hook-sets that held
  uint8_t CatchCount = 0;                  // fish landed and counted, at most 99
  Table<CatchRecord, 1, 99> CatchRecords;  // 1..CatchCount in the order landed
  uint8_t FishLost = 0;                    // fish that got away
  SessionSummary Summary;                  // filled by the session end
};

// Whose turn it is: the order of the round, the turn and how far its history has been kept.
struct TurnState {
  Table<uint8_t, 1, 4> TurnOrder;  // player slots in this round's order; 247 an empty place
  uint8_t TurnIndex = 1;           // the place in TurnOrder whose turn it is
  uint8_t RoundNumber = 1;         // from 1
  uint8_t StepNumber = 1;          // 1..64: the step of the turn the history is kept up to
  uint8_t TurnOver = 0;            // 1 when the turn must end

  int CurrentPlayer() const { return TurnOrder[TurnIndex]; }
};

// The session's own values. The session's world, with its `WorldNumber`, is the game's `world`.
struct FishingSession {
  tanglefin::TournamentSettings TournamentSettings;
  uint8_t SessionHours = 2;  // 1..4
  uint8_t NightFishing = 0;
  uint8_t SecondBoat = 0;
  std::bitset<256> StoreStockActive;
  Table<tanglefin::TurnHistory, 1, 3> TurnHistory;  // turn places 1..PlayerCount - 1
  TurnState Turn;
};

}  // namespace tanglefin
