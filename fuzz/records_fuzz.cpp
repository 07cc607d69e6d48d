// Fuzzes the records file: any bytes read as records.tq3, every records screen shown from them,
// and the table written back, whose bytes must read as the same table.
#include "fuzz_game.h"
#include "records/record_screens.h"
#include "records/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  FuzzGame& fg = FuzzGame::ForInput("records.tq3", data, size);
  Game& game = fg.game;
  const std::unique_ptr<RecordsTable> table = ReadRecords(game);
  if (!table) std::abort();
  const std::vector<uint8_t> bytes = EncodeRecords(*table);
  if (bytes.size() != kRecordsFileSize || !(DecodeRecords(bytes) == *table)) std::abort();
  // The records menu: each of its eight screens, then back.
  for (char k : std::string("1 2 3 4 5 6 7 8 9")) fg.platform.PushKey(static_cast<uint8_t>(k));
  for (int i = 0; i < 8; ++i) fg.platform.PushKey(27);
  RunScreen([&] { ShowRecordsMenu(game); });
  return 0;
}
