// The all-time records: reading and writing records.tq3, and breaking records after a session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/record_checks.h"
#include "records/records_table.h"
#include "shell/table.h"

namespace tanglefin {

struct Game;

constexpr const char* kRecordsFileName = "records.tq3";
// The world as the tables keep it (see the rules' RecordWorld).
std::string RecordWorld(const Game& game, bool sessionTable);

// Allocates the table and reads records.tq3 into it. When the file cannot be opened: the
// message, the error sound, a key, FailureFlag 69 and no table; without memory for the table,
// FailureFlag 69 and no table, silently.
std::unique_ptr<RecordsTable> ReadRecords(Game& game);
// Writes the table to records.tq3 (atomically: a failed write leaves the old file whole, says
// so, sounds the error, waits for a key and sets FailureFlag 69), then reads the line of keyboard
// input that answers the caller's "Press <Enter> to continue...".
void WriteRecords(Game& game, const RecordsTable& table);

// The record checks of record_checks.h for player slot `player`, on the screen.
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
