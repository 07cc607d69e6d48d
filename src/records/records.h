// The all-time records: reading and writing records.tq3, and breaking records after a session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/records_table.h"
#include "shell/table.h"

namespace tanglefin {

struct Game;
struct Character;

constexpr const char* kRecordsFileName = "records.tq3";
constexpr const char* kAnonymousHolder = "Anonymous!          ";
// The most points a MostPoints place can hold; a bigger session is kept as this.
constexpr uint16_t kMostPointsCeiling = 65535;

// The ranked tables' insertion rule: a value enters only when strictly greater than the last
// place's; it goes in behind every place holding as much or more, the places behind it move down
// and the last one drops out. Gives the new place, or 0 when the value does not qualify.
template <typename Entry, int N, typename Value, typename ValueOf>
int InsertRanked(Table<Entry, 1, N>& places, Value v, ValueOf valueOf, const Entry& entry) {
  if (!(v > static_cast<Value>(valueOf(places[N])))) return 0;
  int p = 1;
  while (!(static_cast<Value>(valueOf(places[p])) < v)) ++p;
  for (int i = N; i > p; --i) places[i] = places[i - 1];
  places[p] = entry;
  return p;
}

// The line class 1..8 of a fish by the pound test of its line: 1 above 20 lb, else the class
// whose label names the test; 0 for a test that no label names.
int LineClassOf(int poundTest);
// The class labels as the IFGA screen shows them (without the colon).
std::string LineClassLabel(int lineClass);

// The angler as the tables keep it: the first 20 characters of the name, blank-padded.
std::string RecordAngler(const Character& character);
// The world as the tables keep it: its name, and in the four session tables a user-created
// world (number 30 and above) with a "*" in front; cut to 25 characters.
std::string RecordWorld(const Game& game, bool sessionTable);

// Allocates the table and reads records.tq3 into it. When the file cannot be opened: the
// message, the error sound, a key, FailureFlag 69 and no table; without memory for the table,
// FailureFlag 69 and no table, silently.
std::unique_ptr<RecordsTable> ReadRecords(Game& game);
// Writes the table to records.tq3 (atomically: a failed write leaves the old file whole, says
// so, sounds the error, waits for a key and sets FailureFlag 69), then reads the line of keyboard
// input that answers the caller's "Press <Enter> to continue...".
void WriteRecords(Game& game, const RecordsTable& table);

// Checks catch number `catchNumber` of a player against the fish records.
void CheckFishRecords(Game& game, RecordsTable& table, int player, int catchNumber);
// Checks a player's whole session (its SessionSummary and counters) against the session records.
void CheckSessionRecords(Game& game, RecordsTable& table, int player);
// Asks whether the holder of a hall-of-shame record (ShameRecord) stays anonymous and stores
// the holder's name.
void AskShameName(Game& game, RecordsTable& table, int player, int record);

// The session end's records step: read the file, check every fish and every session of players
// 1..PlayerCount, prompt for Enter and write the file. FailureFlag is 69 afterwards when the
// file could not be read or written.
void UpdateRecords(Game& game);

}  // namespace tanglefin
