// The tournament options screen, its three species editors and the pot checks.
#include "session/tournament_options.h"
#include "shell/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "catalogue/codec.h"
#include "catalogue/species.h"
#include "character/species_names.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

void Put(Game& game, int col, int row, const std::string& text) {
  WriteTextAt(game, col, row, text, game.display.TextFg, game.display.TextBg);
}

// Writes a prompt at a position and leaves the cursor after it.
void Prompt(Game& game, int col, int row, const std::string& text) {
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
  GotoXY(game, col, row);
  Write(game, text);
}

// A typed line as a whole number: blanks first and a sign are allowed; anything else that is
// not a number counts as 0. Numbers too large for any pot or limit are kept large (saturated)
// so that they are refused rather than taken as 0.
long long ReadWholeNumber(Game& game) {
  const int room = 80 - game.screen().CursorCol();
  const std::string text = ReadLine(game, static_cast<size_t>(room > 1 ? room : 1));
  return ParseWholeNumber(text).value_or(0);
}

std::string Width2(int v) { return Whole(v, 2); }

// The catalogue species of world species slot k, or 0 when the world's table names none.
int SlotSpecies(const Game& game, int slot) {
  return SpeciesOfEntry(game, kWorldSpeciesForm, slot);
}

std::string SlotName(const Game& game, int slot) {
  const int s = SlotSpecies(game, slot);
  return s != 0 ? SpeciesName(game.catalogue, s, 1) : std::string();
}

enum class Limit { kDaily, kLength };

// The loop shared by the daily-limit and the length editors.
void EditLimits(Game& game, Limit which) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  const bool daily = which == Limit::kDaily;
  auto& values = daily ? ts.DailyLimit : ts.MinLength;
  values[kModeElement] = daily ? kDailyModeCustom : kLengthModeCustom;
  for (;;) {
    ClrScr(game);
    ListTournamentSpecies(game, daily ? kListDailyLimit : kListMinLength);
    Prompt(game, 1, 24, daily ? "Another species (Y/N):" : "Another Species (Y/N):");
    if (AskYesNo(game) == 0) return;
    const int entry = AskSpecies(game, kWorldSpeciesForm);
    if (entry == 0) continue;
    Prompt(game, 1, 24,
           daily ? "Daily Limit For This Species (0-99):"
                 : "Min Length Limit For This Species (0-99):");
    const long long value = ReadWholeNumber(game);
    const int species = SlotSpecies(game, entry);
    // Species 32's elements also hold the modes, so its limit changes the mode shown: a quirk
    // kept on purpose (NOT-BUGS.md). A damaged species map naming no species changes
    // nothing.
    if (value < 0 || value > 99 || species == 0) {
      SoundError(game);
      continue;
    }
    values[species] = static_cast<uint8_t>(value);
  }
}

uint16_t& Pot(TournamentSettings& ts, int pot) {
  return pot == 1 ? ts.WinnerPot : pot == 2 ? ts.BigFishPot : ts.MostFishPot;
}

void ShowOptionLines(Game& game) {
  const TournamentSettings& ts = game.Session.TournamentSettings;
  ClrScr(game);
  Put(game, 20, 1, "Tournament Options:");
  Put(game, 1, 2, "Winnings: " + WinningsText(ts));
  Put(game, 1, 3, "Daily Limits: " + DailyLimitsText(ts));
  Put(game, 1, 4, "Minimum Length Limits: " + LengthLimitsText(ts));
  Put(game, 1, 5, "Species Allowed: " + SpeciesAllowedText(ts));
  Put(game, 1, 6, "Scoring: " + ScoringText(ts));
  Put(game, 1, 7, "Culling: " + CullingText(ts));
  Put(game, 1, 8, "Rigs Allowed: " + RigsAllowedText(ts));
  Put(game, 1, 9, "Winner's extra pot: $" + std::to_string(ts.WinnerPot));
  Put(game, 1, 10, "Big Fish Pot: $" + std::to_string(ts.BigFishPot));
  Put(game, 1, 11, "Most Fish Pot: $" + std::to_string(ts.MostFishPot));
}

void ChangeWinnings(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  SetMenuLines(game, {"1. Proportional", "2. Winner-Takes-All!", "3. All To Charity!"});
  uint8_t choice = ts.WinningsMode >= 1 && ts.WinningsMode <= 3 ? ts.WinningsMode : 1;
  Menu(game, 3, 40, 13, 0, choice);
  if (choice != 0) ts.WinningsMode = choice;
}

void ChangeDailyLimits(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  SetMenuLines(game, {"1. No Daily Limits", "2. Suggested", "3. Custom"});
  const uint8_t mode = ts.DailyLimit[kModeElement];
  uint8_t choice = mode == kDailyModeNone ? 1 : mode == kDailyModeSuggested ? 2 : 3;
  Menu(game, 3, 40, 14, 0, choice);
  if (choice == 0) return;
  if (choice == 1 && mode != kDailyModeNone) {
    for (int s = 1; s <= 32; ++s) ts.DailyLimit[s] = 99;
  } else if (choice == 2 && mode != kDailyModeSuggested) {
    ts.DailyLimit[kModeElement] = kDailyModeSuggested;
    for (int s = 1; s <= 31; ++s)
      ts.DailyLimit[s] = game.catalogue.SpeciesTable[s].SuggestedDailyLimit;
  } else {
    EditDailyLimits(game);
  }
}

void ChangeLengthLimits(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  SetMenuLines(game, {"1. No Min Length Limits", "2. Suggested", "3. Custom"});
  const uint8_t mode = ts.MinLength[kModeElement];
  uint8_t choice = mode == kLengthModeNone ? 1 : mode == kLengthModeSuggested ? 2 : 3;
  Menu(game, 3, 40, 15, 0, choice);
  if (choice == 0) return;
  if (choice == 1 && mode != kLengthModeNone) {
    for (int s = 1; s <= 32; ++s) ts.MinLength[s] = 0;
  } else if (choice == 2 && mode != kLengthModeSuggested) {
    ts.MinLength[kModeElement] = kLengthModeSuggested;
    for (int s = 1; s <= 31; ++s)
      ts.MinLength[s] = game.catalogue.SpeciesTable[s].SuggestedMinLength;
  } else {
    EditMinLengths(game);
  }
}

void ChangeSpeciesAllowed(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  SetMenuLines(game, {"1. All Species", "2. Black Bass", "3. Custom"});
  uint8_t choice = 1;
  Menu(game, 3, 40, 16, 0, choice);
  if (choice == 2) {
    ts.SpeciesAllowed = BlackBassSet();
  } else if (choice == 3) {
    EditSpeciesAllowed(game);
  } else {
    for (size_t s = 1; s <= 32; ++s) ts.SpeciesAllowed.set(s);
  }
}

void ChangePots(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  static constexpr const char* kPrompts[] = {"Winner pot (each): $", "Big Fish Pot (each): $",
                                             "Most Fish Pot (each): $"};
  for (int pot = 1; pot <= 3; ++pot) {
    Prompt(game, 40, 19 + pot, kPrompts[pot - 1]);
    const long long entry = ReadWholeNumber(game);
    if (PotEntryAcceptable(game, pot, entry))
      Pot(ts, pot) = static_cast<uint16_t>(entry * ts.PlayerCount);
    else
      SoundError(game);
  }
}

}  // namespace

std::bitset<48> BlackBassSet() {
  std::bitset<48> s;
  for (size_t i : {10, 24, 30, 32}) s.set(i);
  return s;
}

std::string WinningsText(const TournamentSettings& ts) {
  switch (ts.WinningsMode) {
    case 2:
      return "Winner-Takes-All!";
    case 3:
      return "All To Charity!";
    default:
      return "Proportional";
  }
}

std::string DailyLimitsText(const TournamentSettings& ts) {
  const uint8_t mode = ts.DailyLimit[kModeElement];
  return mode == kDailyModeNone ? "None" : mode == kDailyModeSuggested ? "Suggested" : "Custom";
}

std::string LengthLimitsText(const TournamentSettings& ts) {
  const uint8_t mode = ts.MinLength[kModeElement];
  return mode == kLengthModeNone ? "None" : mode == kLengthModeSuggested ? "Suggested" : "Custom";
}

std::string SpeciesAllowedText(const TournamentSettings& ts) {
  if (ts.SpeciesAllowed == BlackBassSet()) return "Black Bass";
  for (size_t s = 1; s <= 32; ++s)
    if (!ts.SpeciesAllowed.test(s)) return "Custom";
  return "All Species Allowed";
}

std::string ScoringText(const TournamentSettings& ts) {
  return ts.Scoring == 2 ? "Pounds" : "Points";
}

std::string CullingText(const TournamentSettings& ts) {
  if (ts.DailyLimit[kModeElement] == kDailyModeNone) return "N/A";
  return ts.Culling == 1 ? "Yes" : "No";
}

std::string RigsAllowedText(const TournamentSettings& ts) {
  return ts.RigsAllowed == 1 ? "Bait and Lures Allowed" : "Artificial Lures Only";
}

bool PotEntryAcceptable(const Game& game, int pot, long long entry) {
  const TournamentSettings& ts = game.Session.TournamentSettings;
  if (entry < 0) return false;
  // A pot's total is 16 bits: a stake that would overflow it is refused like one nobody can pay.
  if (entry * ts.PlayerCount > kMaxPotTotal) return false;
  long long others = 0;
  for (int p = 1; p <= 3; ++p)
    if (p != pot) others += p == 1 ? ts.WinnerPot : p == 2 ? ts.BigFishPot : ts.MostFishPot;
  const int players = std::clamp<int>(ts.PlayerCount, 1, 4);
  for (int p = 1; p <= players; ++p)
    if (static_cast<double>(entry + others) > game.CharacterSlots[p].Money) return false;
  return true;
}

void PayTournamentEntryFees(Game& game) {
  const TournamentSettings& ts = game.Session.TournamentSettings;
  const int players = std::clamp<int>(ts.PlayerCount, 1, 4);
  for (int p = 1; p <= players; ++p)
    for (uint16_t total : {ts.WinnerPot, ts.BigFishPot, ts.MostFishPot})
      game.CharacterSlots[p].Money =
          RoundToReal48(game.CharacterSlots[p].Money - static_cast<double>(total) / players);
}

void ShowTournamentOptions(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  uint8_t last = 1;
  for (;;) {
    ShowOptionLines(game);
    SetMenuLines(game, {"1. Change winnings", "2. Change Daily Limits", "3. Change Length Limits",
                        "4. Change Species Allowed", "5. Toggle Scoring", "6. Toggle Culling",
                        "7. Toggle Rigs Allowed", "8. Change Pots", "9. Settings OK, Fish Now!"});
    uint8_t choice = last;
    Menu(game, 9, 1, 13, 0, choice);
    if (choice == 0 || choice == 9) return;
    last = choice;
    switch (choice) {
      case 1:
        ChangeWinnings(game);
        break;
      case 2:
        ChangeDailyLimits(game);
        break;
      case 3:
        ChangeLengthLimits(game);
        break;
      case 4:
        ChangeSpeciesAllowed(game);
        break;
      case 5:
        ts.Scoring = ts.Scoring == 1 ? 2 : 1;
        break;
      case 6:
        Toggle(ts.Culling);
        break;
      case 7:
        Toggle(ts.RigsAllowed);
        break;
      case 8:
        ChangePots(game);
        break;
      default:
        break;
    }
  }
}

void EditDailyLimits(Game& game) { EditLimits(game, Limit::kDaily); }

void EditMinLengths(Game& game) { EditLimits(game, Limit::kLength); }

void EditSpeciesAllowed(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  for (;;) {
    ClrScr(game);
    ListTournamentSpecies(game, kListAllowed);
    Prompt(game, 1, 24, "Another species (Y/N):");
    if (AskYesNo(game) == 0) return;
    const int entry = AskSpecies(game, kWorldSpeciesForm);
    if (entry == 0) continue;
    Prompt(game, 1, 24, "Include this species (Y/N):");
    const bool include = AskYesNo(game) == 1;
    const int species = SlotSpecies(game, entry);
    if (species == 0) {
      SoundError(game);
      continue;
    }
    ts.SpeciesAllowed.set(static_cast<size_t>(species), include);
  }
}

void ListTournamentSpecies(Game& game, int kind) {
  const TournamentSettings& ts = game.Session.TournamentSettings;
  for (int i = 1; i <= 31; ++i) {
    const int col = i <= 15 ? 1 : 41;
    const int row = i <= 15 ? i + 1 : i - 14;
    Put(game, col, row, SlotName(game, i));
    const int s = SlotSpecies(game, i);
    if (s == 0) continue;
    std::string value;
    if (kind == kListAllowed)
      value = ts.SpeciesAllowed.test(static_cast<size_t>(s)) ? "Yes" : "No";
    else if (kind == kListDailyLimit)
      value = Width2(ts.DailyLimit[s]);
    else
      value = Width2(ts.MinLength[s]);
    Put(game, col + 30, row, value);
  }
}

}  // namespace tanglefin
