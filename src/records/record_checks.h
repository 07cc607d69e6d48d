// Breaking the all-time records after a session: the rules, over the table and a player's
// catches, counters and character, meeting the player through the seam.
#pragma once

#include <cstdint>
#include <string>

#include "character/character.h"
#include "records/records_table.h"
#include "seam/seam.h"
#include "session/session.h"
#include "shell/table.h"

namespace tanglefin {

struct World;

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
std::string RecordWorld(const World& world, bool sessionTable);

// Checks one catch of a character at a world against the fish records; each record broken is a
// line, a new hall-of-shame record asks for the holder's name.
void CheckFishRecords(RecordsTable& table, const CatchRecord& fish, const Character& who,
                      const World& world, Seam& seam);
// Checks a player's whole session (its SessionSummary and counters) against the session records.
void CheckSessionRecords(RecordsTable& table, const PlayerSession& session, const Character& who,
                         const World& world, uint8_t sessionHours, Seam& seam);
// Asks whether the holder of a hall-of-shame record (ShameRecord) stays anonymous and stores
// the holder's name.
void AskShameName(RecordsTable& table, const Character& who, int record, Seam& seam);

}  // namespace tanglefin
