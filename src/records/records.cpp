// Reading and writing records.tq3, and the record checks of the session end on the screen.
#include "records/records.h"

#include <algorithm>
#include <new>

#include "catalogue/codec.h"
#include "catalogue/datafile.h"
#include "extras/sound.h"
#include "seam/screen_seam.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

std::string RecordWorld(const Game& game, bool sessionTable) {
  return RecordWorld(game.world, sessionTable);
}

std::unique_ptr<RecordsTable> ReadRecords(Game& game) {
  std::unique_ptr<RecordsTable> table;
  try {
    table = std::make_unique<RecordsTable>();
  } catch (const std::bad_alloc&) {
    game.FailureFlag = 69;
    return nullptr;
  }
  if (!OpenInputFile(game, kRecordsFileName)) {
    CloseDataFile(game);
    WriteLn(game, "File RECORDS.TQ3 not found!");
    SoundError(game);
    WaitKey(game);
    game.FailureFlag = 69;
    return nullptr;
  }
  *table = DecodeRecords(*game.SharedInput.file);
  CloseDataFile(game);
  return table;
}

void WriteRecords(Game& game, const RecordsTable& table) {
  // The whole file goes to disk in one atomic step, before the Enter that the record screens
  // wait for: a failed or interrupted save never leaves half a file behind.
  if (!game.files().WriteAtomic(kRecordsFileName, EncodeRecords(table))) {
    WriteLn(game, "File RECORDS.TQ3 not found; any new records not saved!");
    SoundError(game);
    WaitKey(game);
    game.FailureFlag = 69;
    return;
  }
  ReadLine(game);
}

void AskShameName(Game& game, RecordsTable& table, int player, int record) {
  ScreenSeam seam(game);
  AskShameName(table, game.CharacterSlots[player], record, seam);
}

void CheckFishRecords(Game& game, RecordsTable& table, int player, int catchNumber) {
  ScreenSeam seam(game);
  CheckFishRecords(table, game.Players[player].CatchRecords[catchNumber],
                   game.CharacterSlots[player], game.world, seam);
}

void CheckSessionRecords(Game& game, RecordsTable& table, int player) {
  ScreenSeam seam(game);
  CheckSessionRecords(table, game.Players[player], game.CharacterSlots[player], game.world,
                      game.Session.SessionHours, seam);
}

void UpdateRecords(Game& game) {
  game.FailureFlag = 0;
  std::unique_ptr<RecordsTable> table = ReadRecords(game);
  if (!table) return;
  const int players = std::clamp<int>(game.Session.TournamentSettings.PlayerCount, 1, 4);
  for (int p = 1; p <= players; ++p) {
    const int catches = std::min<int>(game.Players[p].CatchCount, 99);
    for (int r = 1; r <= catches; ++r) CheckFishRecords(game, *table, p, r);
    CheckSessionRecords(game, *table, p);
  }
  Write(game, "Press <Enter> to continue...");
  WriteRecords(game, *table);
}

}  // namespace tanglefin
