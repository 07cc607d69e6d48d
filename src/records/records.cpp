// Reading and writing records.tq3 and the checks that break records at a session's end.
#include "records/records.h"

#include <algorithm>
#include <new>

#include "catalogue/codec.h"
#include "catalogue/datafile.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr int kLineClassPounds[9] = {0, 0, 20, 14, 10, 8, 6, 4, 2};  // classes 2..8

bool ValidSpecies(int s) { return s >= 1 && s <= 44; }

std::string Number(long long v) { return std::to_string(v); }

}  // namespace

int LineClassOf(int poundTest) {
  if (poundTest > 20) return 1;
  for (int c = 2; c <= 8; ++c)
    if (kLineClassPounds[c] == poundTest) return c;
  return 0;
}

std::string LineClassLabel(int lineClass) {
  if (lineClass == 1) return "Over 20 LB";
  const int lb = kLineClassPounds[lineClass];
  return (lb < 10 ? " " : "") + std::to_string(lb) + " LB Line";
}

std::string RecordAngler(const Character& character) {
  return FieldText(character.Name, kAnglerWidth);
}

std::string RecordWorld(const Game& game, bool sessionTable) {
  const bool userWorld = game.world.WorldNumber >= 30;
  return FieldText((sessionTable && userWorld ? "*" : "") + game.world.WorldName, kWorldWidth);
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
  // The whole file goes to disk in one atomic step, before the Enter that a DOS program read
  // between its two halves: a failed or interrupted save never leaves half a file behind.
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
  WriteLn(game, "You set a \"Record you won't brag about!\"");
  WriteLn(game, "Do you wish to remain anonymous (Y/N):");
  const bool anonymous = AskYesNo(game) == 1;
  table.HallOfShame.Holders[record] =
      anonymous ? std::string(kAnonymousHolder) : RecordAngler(game.CharacterSlots[player]);
}

void CheckFishRecords(Game& game, RecordsTable& table, int player, int catchNumber) {
  const CatchRecord& fish = game.Players[player].CatchRecords[catchNumber];
  const Character& who = game.CharacterSlots[player];
  const int s = fish.Species == 32 ? 30 : fish.Species;
  // Compared as the file will keep them, so a fish "as heavy as" a record is exactly that.
  const double w = RoundToReal48(fish.Weight);
  const double length = RoundToReal48(fish.Length);
  const std::string angler = RecordAngler(who);
  const std::string world = RecordWorld(game, false);

  // A fish culled by the daily limit (weight 0) breaks no weight record.
  if (w > 0) {
    const int p = InsertRanked(
        table.HeaviestFish, w, [](const HeaviestFishEntry& e) { return e.Weight; },
        HeaviestFishEntry{static_cast<uint8_t>(s), w, length, angler, world});
    if (p > 0) WriteLn(game, who.Name + " broke a Top 20 Record, rank: " + Number(p) + " !");
    if (ValidSpecies(s)) {
      const int q = InsertRanked(
          table.BiggestOfSpecies[s], w, [](const BiggestOfSpeciesEntry& e) { return e.Weight; },
          BiggestOfSpeciesEntry{w, length, angler, world});
      if (q > 0)
        WriteLn(game, who.Name + " broke a Biggest Of Species Record, rank: " + Number(q) + " !");
    }
    const int c = LineClassOf(fish.LineTest);
    if (c > 0 && w > table.LineClassRecords[c].Weight) {
      table.LineClassRecords[c] = LineClassEntry{w, static_cast<uint8_t>(s), angler, world};
      WriteLn(game,
              who.Name + " broke the IFGA record for " + Number(fish.LineTest) + " class line!");
    }
  }
  if (length < table.HallOfShame.SmallestLength) {
    table.HallOfShame.SmallestLength = length;
    AskShameName(game, table, player, kShameSmallestFish);
  }
}

void CheckSessionRecords(Game& game, RecordsTable& table, int player) {
  const PlayerSession& ps = game.Players[player];
  const SessionSummary& summary = ps.Summary;
  const Character& who = game.CharacterSlots[player];
  const std::string angler = RecordAngler(who);
  const std::string world = RecordWorld(game, true);
  const int n = ps.CatchCount;
  const int hours = game.Session.SessionHours;

  if (hours >= 1 && hours <= 4) {
    if (InsertRanked(
            table.MostFish[hours], n, [](const CountEntry& e) { return static_cast<int>(e.Count); },
            CountEntry{static_cast<uint8_t>(n), angler, world}) > 0)
      WriteLn(game, who.Name + " broke a Most Fish Record!");
    const long long points = summary.SessionPoints;
    const auto kept = static_cast<uint16_t>(std::clamp<long long>(points, 0, kMostPointsCeiling));
    if (InsertRanked(
            table.MostPoints[hours], points,
            [](const MostPointsEntry& e) { return static_cast<long long>(e.Points); },
            MostPointsEntry{kept, angler, world}) > 0)
      WriteLn(game, who.Name + " broke a Most Points Record!");
  }
  if (InsertRanked(
          table.MostSpecies, static_cast<int>(summary.SpeciesCaught),
          [](const CountEntry& e) { return static_cast<int>(e.Count); },
          CountEntry{summary.SpeciesCaught, angler, world}) > 0)
    WriteLn(game, who.Name + " broke a Most Species Record!");
  for (int s = 1; s <= 44; ++s) {
    if (s == 32 || s == 33) continue;
    const uint8_t count = summary.SpeciesCount[s];
    if (count > table.MostOfSpecies[s].Count) {
      table.MostOfSpecies[s] = CountEntry{count, angler, world};
      WriteLn(game, who.Name + " broke a Most Of A Species Record!");
    }
  }

  HallOfShameEntry& shame = table.HallOfShame;
  if (n < shame.FewestFish) {
    shame.FewestFish = static_cast<uint8_t>(n);
    AskShameName(game, table, player, kShameFewestFish);
  }
  if (ps.IncidentCount > shame.MostIncidents) {
    shame.MostIncidents = ps.IncidentCount;
    AskShameName(game, table, player, kShameMostIncidents);
  }
  if (ps.FishLost > shame.MostGotAway) {
    shame.MostGotAway = ps.FishLost;
    AskShameName(game, table, player, kShameMostGotAway);
  }
  if (ps.HookSetTries > 0) {
    const double ratio = RoundToReal48(static_cast<double>(ps.FishHooked) / ps.HookSetTries);
    if (ratio < shame.LowestHookRatio) {
      shame.LowestHookRatio = ratio;
      AskShameName(game, table, player, kShameLowestHookSetting);
    }
  }
  if (ps.ItemsLost > shame.MostItemsLost) {
    shame.MostItemsLost = ps.ItemsLost;
    AskShameName(game, table, player, kShameMostItemsLost);
  }
  if (ps.BaitsLost > shame.MostBaitLost) {
    shame.MostBaitLost = ps.BaitsLost;
    AskShameName(game, table, player, kShameMostBaitLost);
  }
  if (ps.LineLostFeet > shame.MostLineLost) {
    shame.MostLineLost = ps.LineLostFeet;
    AskShameName(game, table, player, kShameMostLineLost);
  }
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
