// The readable source of a records file: parsing it into a records table and writing it back.
#pragma once

#include <stdexcept>
#include <string>

#include "records/records_table.h"
#include "tools/datasrc/world_records.h"

namespace tanglefin {

// A fault in a records source, with the line it is on.
struct RecordsSourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a records source: [Section] headers and one entry a line, fields split by commas, names
// in double quotes (UTF-8, kept as code page 437; \" \\ and \xHH escapes). Entries not listed
// are empty. Throws RecordsSourceError.
RecordsTable ParseRecordsSource(const std::string& text);
// Writes a table as a source that ParseRecordsSource reads back to the same table; empty places
// are left out, the hall of shame is always written whole.
std::string WriteRecordsSource(const RecordsTable& table);

// One line for each fish of the table (the heaviest fish, the biggest of each species, the line
// class records) that weighs as much as its species' world record or more; empty when none does.
// A starting records file holds fish a keen angler can still beat, so none may.
std::vector<std::string> RecordsAtOrOverWorldRecords(const RecordsTable& table,
                                                     const WorldRecordTable& records);

}  // namespace tanglefin
