// The settling of a session: rig, restocking, daily limits, points, fees, winners and payouts.
#include "session/settlement.h"

#include <algorithm>
#include <cmath>

#include "catalogue/codec.h"
#include "session/turn_rules.h"
#include "shell/text.h"

namespace tanglefin {

namespace {

// Money is a six-byte real: every sum is kept as the file will keep it.
void AddMoney(Character& c, double dollars) { c.Money = RoundToReal48(c.Money + dollars); }

// One more of an item; a count already at 255 stays there rather than wrapping to nothing.
void GiveBack(Character& c, int item, int count = 1) {
  if (item < 1 || item > 256 || count <= 0) return;
  c.Inventory[item] = static_cast<uint8_t>(std::min(255, c.Inventory[item] + count));
}

std::string Dollars(double amount) { return Fixed(amount, 7, 2); }

// The first player with the most of what `of` measures (a tie goes to the earlier player).
template <typename Measure>
int FirstWithMost(const SessionPlayers& players, int playerCount, Measure of) {
  int winner = 1;
  for (int p = 2; p <= playerCount; ++p)
    if (of(players[p]) > of(players[winner])) winner = p;
  return winner;
}

}  // namespace

int32_t PointsOfCatch(const Catalogue& catalogue, const TournamentSettings& rules, int s, double w,
                      double l) {
  const int counted = CountedSpecies(s);
  if (counted < 1 || counted > 44) return 0;
  int32_t p = static_cast<int32_t>(std::trunc(catalogue.SpeciesTable[counted].PointsPerPound * w));
  if (s == 32) p = static_cast<int32_t>(std::trunc(p * 1.1));
  if (rules.IsTournament == 1) {
    if (rules.Scoring == 2) p = static_cast<int32_t>(std::trunc(w * 50));
    if (!rules.SpeciesAllowed.test(static_cast<size_t>(counted))) p = 0;
    if (l < rules.MinLength[counted]) p = 0;
  }
  return p;
}

uint8_t PlainIncidentCount(uint8_t counter) {
  return counter > 100 ? static_cast<uint8_t>(counter - 100) : 0;
}

void RestockHoles(Character& character) {
  for (uint8_t& fish : character.HoleStock)
    if (fish < 32) ++fish;
}

void ReturnRig(PlayerSession& p, Character& c, RandomGenerator& rng) {
  GiveBack(c, p.RodItem);
  if (p.ReelItem != 0) {
    GiveBack(c, p.ReelItem);
    if (p.LineFeet > 0) {
      // Whole hundreds of feet come back as spools; a part spool by chance of its length.
      int units = p.LineFeet / 100;
      if (static_cast<int>(p.LineFeet % 100) >= static_cast<int>(rng.Random(100))) ++units;
      GiveBack(c, p.LineItem, units);
    }
  }
  // A bobber and the misc item never leave the inventory while rigged (one that is lost is taken
  // from it then), so the one on the rig is already counted there.
  if (p.BaitItem > 24) {
    GiveBack(c, p.BaitItem);
  } else if (p.BaitItem >= 1) {
    if (p.ItemsLost < 255) ++p.ItemsLost;
  }
  p.RodItem = p.ReelItem = p.LineItem = p.BobberItem = p.BaitItem = p.MiscItem = 0;
  p.LineFeet = 0;
  p.ExtraWeight = 0;
}

void CountCatch(PlayerSession& p, const TournamentSettings& rules) {
  SessionSummary& sum = p.Summary;
  const int n = std::min<int>(p.CatchCount, 99);
  for (int r = 1; r <= n; ++r) {
    const int s = CountedSpecies(p.CatchRecords[r].Species);
    if (s < 1 || s > 44) continue;
    if (sum.SpeciesCount[s] == 0) ++sum.SpeciesCaught;
    ++sum.SpeciesCount[s];
    if (sum.SpeciesCount[s] <= rules.DailyLimit[s]) continue;
    if (rules.Culling == 0) {
      p.CatchRecords[r].Weight = 0;
      continue;
    }
    int lightest = 0;
    for (int i = r; i >= 1; --i) {
      const CatchRecord& f = p.CatchRecords[i];
      if (CountedSpecies(f.Species) != s || !(f.Weight > 0)) continue;
      if (lightest == 0 || f.Weight < p.CatchRecords[lightest].Weight) lightest = i;
    }
    if (lightest != 0) p.CatchRecords[lightest].Weight = 0;
  }
}

void ScoreCatch(PlayerSession& p, const TournamentSettings& rules, const Catalogue& catalogue) {
  SessionSummary& sum = p.Summary;
  const int n = std::min<int>(p.CatchCount, 99);
  for (int r = 1; r <= n; ++r) {
    const CatchRecord& f = p.CatchRecords[r];
    sum.SessionPoints += PointsOfCatch(catalogue, rules, f.Species, f.Weight, f.Length);
    if (f.Weight > sum.BiggestWeight) sum.BiggestWeight = f.Weight;
  }
}

void SettlePlayer(Seam& seam, PlayerSession& p, Character& c, const TournamentSettings& rules,
                  const Catalogue& catalogue, int sessionHours, const TakeoutPoint& takeout,
                  RandomGenerator& rng) {
  seam.Line("");
  // Names are written at their full 25 characters, blanks and all (NOT-BUGS.md).
  seam.Line("Character: " + c.Name);
  p.IncidentCount = PlainIncidentCount(p.IncidentCount);
  c.HoursFished = static_cast<uint16_t>(std::min(65535, c.HoursFished + sessionHours));
  RestockHoles(c);
  ReturnRig(p, c, rng);
  p.Summary = SessionSummary{};
  CountCatch(p, rules);
  ScoreCatch(p, rules, catalogue);
  SessionSummary& sum = p.Summary;
  if (p.CatchCount > 0) {
    if (rules.IsTournament == 1 && p.TimeLeft < 0) {
      if (p.TimeLeft < -15.0) {
        sum.SessionPoints = 0;
        seam.Line(c.Name + "Disqualified for being too late!!!");
      } else {
        // $5.00 a minute late.
        const auto fee = static_cast<int32_t>(std::trunc(std::fabs(p.TimeLeft) * 500));
        sum.SessionPoints -= fee;
        seam.Line("Late fee of $" + Dollars(fee / 100.0));
      }
      if (sum.SessionPoints < 0) sum.SessionPoints = 0;
    }
    c.TotalPoints += sum.SessionPoints;
    for (int s = 1; s <= 44; ++s)
      c.FishCaught[s] =
          static_cast<uint16_t>(std::min(65535, c.FishCaught[s] + sum.SpeciesCount[s]));
    if (p.MotorCost > 0) {
      AddMoney(c, -static_cast<double>(p.MotorCost));
      seam.Line("Motor use/repair cost: $" + std::to_string(p.MotorCost));
    }
    if (rules.IsTournament == 0 && takeout.marked && !NearTakeout(p, takeout.x, takeout.y)) {
      seam.Line("Did not return to takeout fee: $5");
      AddMoney(c, -5.00);
    }
  }
  seam.Line("");
}

int SessionWinner(const SessionPlayers& players, int playerCount) {
  return FirstWithMost(players, playerCount,
                       [](const PlayerSession& p) { return p.Summary.SessionPoints; });
}

int BigFishWinner(const SessionPlayers& players, int playerCount) {
  return FirstWithMost(players, playerCount,
                       [](const PlayerSession& p) { return p.Summary.BiggestWeight; });
}

int MostFishWinner(const SessionPlayers& players, int playerCount) {
  return FirstWithMost(players, playerCount, [](const PlayerSession& p) { return p.CatchCount; });
}

void PayWinnings(Seam& seam, SessionPlayers& players, SessionCharacters& characters,
                 const TournamentSettings& rules, int winner, RandomGenerator& rng) {
  const int n = rules.PlayerCount;
  const int mode = rules.IsTournament == 1 ? rules.WinningsMode : 1;
  if (mode == 2) {
    int32_t total = 0;
    for (int p = 1; p <= n; ++p) total += players[p].Summary.SessionPoints;
    players[winner].Summary.SessionPoints = total;
    seam.Line(characters[winner].Name + " wins all: $" + Dollars(total / 100.0));
    if (total > 0) AddMoney(characters[winner], total / 100.0);
    return;
  }
  if (mode == 3) {
    seam.Line("The winnings go to a charity to improve fish habitat!");
    for (int p = 1; p <= n; ++p) {
      Table<uint8_t, 1, 512>& stock = characters[p].HoleStock;
      for (int k = 0; k < 2 * players[p].CatchCount; ++k) {
        // No cap at the usual 32; a full byte stays full rather than emptying the hole.
        uint8_t& fish = stock[1 + static_cast<int>(rng.Random(147))];
        if (fish < 255) ++fish;
      }
    }
    return;
  }
  for (int p = 1; p <= n; ++p) {
    const int32_t points = players[p].Summary.SessionPoints;
    seam.Line(characters[p].Name);
    if (points > 0) AddMoney(characters[p], points / 100.0);
    seam.Line("Your fishing prowess or lack thereof has earned you $" + Dollars(points / 100.0));
    seam.Line("");
  }
}

void PayPots(Seam& seam, const SessionPlayers& players, SessionCharacters& characters,
             const TournamentSettings& rules, int winner) {
  if (rules.IsTournament != 1) return;
  const int n = rules.PlayerCount;
  if (rules.WinnerPot > 0) {
    seam.Line(characters[winner].Name + " won the winner" + "'" + "s pot of $" +
              std::to_string(rules.WinnerPot));
    AddMoney(characters[winner], rules.WinnerPot);
  }
  // A disqualified angler's fish still weigh and count here (NOT-BUGS.md).
  if (rules.BigFishPot > 0) {
    const int w = BigFishWinner(players, n);
    seam.Line(characters[w].Name + " won the Big Fish pot of $" + std::to_string(rules.BigFishPot));
    AddMoney(characters[w], rules.BigFishPot);
  }
  if (rules.MostFishPot > 0) {
    const int w = MostFishWinner(players, n);
    seam.Line(characters[w].Name + " won the Most Fish pot of $" +
              std::to_string(rules.MostFishPot));
    AddMoney(characters[w], rules.MostFishPot);
  }
}

std::string TranscriptFileName(const std::string& characterFileName, uint16_t hoursFished) {
  const std::string name = TrimRight(characterFileName);
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
  return stem + std::to_string(hoursFished % 1000);
}

bool TranscriptFits(uint64_t freeBytes, int fishLanded) {
  return freeBytes >
         static_cast<uint64_t>(80) * static_cast<uint64_t>(std::max(0, fishLanded)) + 100;
}

}  // namespace tanglefin
