// The record checks of the session end: which records a catch or a session breaks.
#include "records/record_checks.h"

#include <algorithm>

#include "catalogue/codec.h"
#include "world/world.h"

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
  // Appended to one string: GCC 12 at -O3 takes `"" + std::to_string(...)` for an overlapping copy.
  std::string label = lb < 10 ? " " : "";
  label += std::to_string(lb);
  label += " LB Line";
  return label;
}

std::string RecordAngler(const Character& character) {
  return FieldText(character.Name, kAnglerWidth);
}

std::string RecordWorld(const World& world, bool sessionTable) {
  const bool userWorld = world.WorldNumber >= 30;
  return FieldText((sessionTable && userWorld ? "*" : "") + world.WorldName, kWorldWidth);
}

void AskShameName(RecordsTable& table, const Character& who, int record, Seam& seam) {
  seam.Line("You set a \"Record you won't brag about!\"");
  seam.Line("Do you wish to remain anonymous (Y/N):");
  const bool anonymous = seam.AskYesNo();
  table.HallOfShame.Holders[record] = anonymous ? std::string(kAnonymousHolder) : RecordAngler(who);
}

void CheckFishRecords(RecordsTable& table, const CatchRecord& fish, const Character& who,
                      const World& world, Seam& seam) {
  const int s = fish.Species == 32 ? 30 : fish.Species;
  // Compared as the file will keep them, so a fish "as heavy as" a record is exactly that.
  const double w = RoundToReal48(fish.Weight);
  const double length = RoundToReal48(fish.Length);
  const std::string angler = RecordAngler(who);
  const std::string where = RecordWorld(world, false);

  // A fish culled by the daily limit (weight 0) breaks no weight record.
  if (w > 0) {
    const int p = InsertRanked(
        table.HeaviestFish, w, [](const HeaviestFishEntry& e) { return e.Weight; },
        HeaviestFishEntry{static_cast<uint8_t>(s), w, length, angler, where});
    if (p > 0) seam.Line(who.Name + " broke a Top 20 Record, rank: " + Number(p) + " !");
    if (ValidSpecies(s)) {
      const int q = InsertRanked(
          table.BiggestOfSpecies[s], w, [](const BiggestOfSpeciesEntry& e) { return e.Weight; },
          BiggestOfSpeciesEntry{w, length, angler, where});
      if (q > 0)
        seam.Line(who.Name + " broke a Biggest Of Species Record, rank: " + Number(q) + " !");
    }
    const int c = LineClassOf(fish.LineTest);
    if (c > 0 && w > table.LineClassRecords[c].Weight) {
      table.LineClassRecords[c] = LineClassEntry{w, static_cast<uint8_t>(s), angler, where};
      seam.Line(who.Name + " broke the IFGA record for " + Number(fish.LineTest) + " class line!");
    }
  }
  if (length < table.HallOfShame.SmallestLength) {
    table.HallOfShame.SmallestLength = length;
    AskShameName(table, who, kShameSmallestFish, seam);
  }
}

void CheckSessionRecords(RecordsTable& table, const PlayerSession& ps, const Character& who,
                         const World& world, uint8_t sessionHours, Seam& seam) {
  const SessionSummary& summary = ps.Summary;
  const std::string angler = RecordAngler(who);
  const std::string where = RecordWorld(world, true);
  const int n = ps.CatchCount;
  const int hours = sessionHours;

  if (hours >= 1 && hours <= 4) {
    if (InsertRanked(
            table.MostFish[hours], n, [](const CountEntry& e) { return static_cast<int>(e.Count); },
            CountEntry{static_cast<uint8_t>(n), angler, where}) > 0)
      seam.Line(who.Name + " broke a Most Fish Record!");
    const long long points = summary.SessionPoints;
    const auto kept = static_cast<uint16_t>(std::clamp<long long>(points, 0, kMostPointsCeiling));
    if (InsertRanked(
            table.MostPoints[hours], points,
            [](const MostPointsEntry& e) { return static_cast<long long>(e.Points); },
            MostPointsEntry{kept, angler, where}) > 0)
      seam.Line(who.Name + " broke a Most Points Record!");
  }
  if (InsertRanked(
          table.MostSpecies, static_cast<int>(summary.SpeciesCaught),
          [](const CountEntry& e) { return static_cast<int>(e.Count); },
          CountEntry{summary.SpeciesCaught, angler, where}) > 0)
    seam.Line(who.Name + " broke a Most Species Record!");
  for (int s = 1; s <= 44; ++s) {
    if (s == 32 || s == 33) continue;
    const uint8_t count = summary.SpeciesCount[s];
    if (count > table.MostOfSpecies[s].Count) {
      table.MostOfSpecies[s] = CountEntry{count, angler, where};
      seam.Line(who.Name + " broke a Most Of A Species Record!");
    }
  }

  HallOfShameEntry& shame = table.HallOfShame;
  if (n < shame.FewestFish) {
    shame.FewestFish = static_cast<uint8_t>(n);
    AskShameName(table, who, kShameFewestFish, seam);
  }
  // A count above the record's: the record is the count and its holder is asked for a name.
  auto most = [&](auto count, auto& record, int which) {
    if (count > record) {
      record = count;
      AskShameName(table, who, which, seam);
    }
  };
  most(ps.IncidentCount, shame.MostIncidents, kShameMostIncidents);
  most(ps.FishLost, shame.MostGotAway, kShameMostGotAway);
  if (ps.HookSetTries > 0) {
    const double ratio = RoundToReal48(static_cast<double>(ps.FishHooked) / ps.HookSetTries);
    if (ratio < shame.LowestHookRatio) {
      shame.LowestHookRatio = ratio;
      AskShameName(table, who, kShameLowestHookSetting, seam);
    }
  }
  most(ps.ItemsLost, shame.MostItemsLost, kShameMostItemsLost);
  most(ps.BaitsLost, shame.MostBaitLost, kShameMostBaitLost);
  most(ps.LineLostFeet, shame.MostLineLost, kShameMostLineLost);
}

}  // namespace tanglefin
