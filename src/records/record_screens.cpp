// The records menu and the eight text screens that show the all-time records.
#include "records/record_screens.h"
#include "character/species_names.h"
#include "shell/text.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "catalogue/species.h"
#include "records/records.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

// Writes text at a position in the screen's colours; whatever would run past column 80 is left
// off, so a damaged file's enormous numbers cannot wrap or scroll the screen.
void Put(Game& game, int col, int row, const std::string& text) {
  const size_t room = static_cast<size_t>(81 - col);
  WriteTextAt(game, col, row, text.substr(0, room), game.display.TextFg, game.display.TextBg);
}

// Whole pounds (width 3), "-", ounces of the rest of the pound (width 2).
std::string PoundsOunces(double w) {
  const double pounds = std::trunc(w);
  const int ounces = static_cast<int>(std::trunc((w - pounds) * 16));
  return Fixed(pounds, 3, 0) + "-" + Whole(ounces, 2);
}

std::string WorldText(const std::string& world) { return world.substr(0, 24); }

bool ValidSpecies(int s) { return s >= 1 && s <= 44; }

// Name 1 of a species, cut to 20 characters; species the catalogue does not have show as
// "Unknown".
std::string SpeciesText(const Game& game, int s) {
  return ValidSpecies(s) ? SpeciesName(game.catalogue, s, 1).substr(0, 20) : std::string("Unknown");
}

void ShowTop20(Game& game, const RecordsTable& t) {
  ClrScr(game);
  Put(game, 15, 1, "The 20 Heaviest Fish Of All Time!");
  Put(game, 1, 2, " # Species            LB-OZ Len  Angler               World");
  for (int i = 1; i <= 20; ++i) {
    const HeaviestFishEntry& e = t.HeaviestFish[i];
    const int row = i + 2;
    Put(game, 1, row, Whole(i, 2) + "." + SpeciesText(game, e.Species));
    Put(game, 22, row, PoundsOunces(e.Weight));
    if (e.Length > 0) Put(game, 29, row, Fixed(e.Length, 4, 1));
    Put(game, 34, row, e.Angler);
    Put(game, 55, row, WorldText(e.World));
  }
  WaitKey(game);
}

// The species question in its records form (species 1..31, then 34..44): the species, 0 for Escape.
int AskRecordsSpecies(Game& game) {
  const int choice = AskSpecies(game, kRecordsSpeciesForm);
  if (choice == 0) return 0;
  return choice <= 31 ? choice : choice + 2;
}

void ShowBiggestOfSpecies(Game& game, const RecordsTable& t) {
  const int s = AskRecordsSpecies(game);
  if (s == 0) return;
  ClrScr(game);
  Put(game, 20, 1, "The 5 Biggest " + SpeciesName(game.catalogue, s, 1));
  Put(game, 1, 2, " #   LB-OZ  Len(\")  Girth(\")    Angler               World");
  for (int j = 1; j <= 5; ++j) {
    const BiggestOfSpeciesEntry& e = t.BiggestOfSpecies[s][j];
    const int row = j + 2;
    Put(game, 1, row, Whole(j, 2) + ".");
    Put(game, 5, row, PoundsOunces(e.Weight));
    if (e.Length > 0) Put(game, 13, row, Fixed(e.Length, 6, 2));
    if (e.Length > 0 && e.Weight > 0)
      Put(game, 22, row, Fixed(std::sqrt(e.Weight * 790 / e.Length), 5, 2));
    Put(game, 33, row, e.Angler);
    Put(game, 54, row, WorldText(e.World));
  }
  WaitKey(game);
}

// The four blocks of Most Points and Most Fish, one a session length.
template <typename Entry, typename ValueText>
void ShowByHours(Game& game, int titleCol, const std::string& title,
                 const Table<Table<Entry, 1, 10>, 1, 4>& blocks, ValueText valueText) {
  ClrScr(game);
  Put(game, titleCol, 1, title);
  for (int h = 1; h <= 4; ++h) {
    const int col = (h == 2 || h == 4) ? 41 : 1;
    const int row = (h == 3 || h == 4) ? 14 : 2;
    Put(game, col, row, std::to_string(h) + " Hour:");
    for (int j = 1; j <= 10; ++j) {
      const Entry& e = blocks[h][j];
      Put(game, col, row + j, valueText(e));
      Put(game, col + 6, row + j, e.Angler.substr(0, 12));
      Put(game, col + 20, row + j, e.World.substr(0, 19));
    }
  }
  WaitKey(game);
}

void ShowMostOfSpecies(Game& game, const RecordsTable& t) {
  auto line = [&](int s, int row) {
    const CountEntry& e = t.MostOfSpecies[s];
    Put(game, 1, row, SpeciesName(game.catalogue, s, 1));
    Put(game, 25, row, Whole(e.Count, 2));
    Put(game, 30, row, e.Angler);
    Put(game, 54, row, WorldText(e.World));
  };
  ClrScr(game);
  for (int s = 1; s <= 21; ++s) line(s, s + 2);
  GotoXY(game, 1, 24);
  Write(game, "Press any key for more...");
  WaitKey(game);
  ClrScr(game);
  for (int s = 22; s <= 31; ++s) line(s, s - 21);
  for (int s = 34; s <= 44; ++s) line(s, s - 23);
  WaitKey(game);
}

void ShowLineClasses(Game& game, const RecordsTable& t) {
  ClrScr(game);
  Put(game, 3, 3, "The IFGA (International Fishing Game Awards) Line Class Records:");
  Put(game, 1, 5, "Class       Lbs-Oz Species           Angler          World");
  for (int i = 1; i <= 8; ++i) {
    const LineClassEntry& e = t.LineClassRecords[i];
    const int row = i + 5;
    Put(game, 1, row, LineClassLabel(i) + ":");
    Put(game, 13, row, PoundsOunces(e.Weight));
    if (e.Species != 0) Put(game, 20, row, SpeciesText(game, e.Species));
    Put(game, 38, row, e.Angler);
    Put(game, 54, row, WorldText(e.World));
  }
  WaitKey(game);
}

void ShowMostSpecies(Game& game, const RecordsTable& t) {
  ClrScr(game);
  Put(game, 22, 3, "Most Species in a Session:");
  for (int i = 1; i <= 5; ++i) {
    const CountEntry& e = t.MostSpecies[i];
    const int row = i + 5;
    Put(game, 1, row, std::to_string(i) + ".");
    Put(game, 5, row, Whole(e.Count, 2));
    Put(game, 20, row, e.Angler);
    Put(game, 50, row, WorldText(e.World));
  }
  WaitKey(game);
}

void ShowHallOfShame(Game& game, const RecordsTable& t) {
  const HallOfShameEntry& h = t.HallOfShame;
  ClrScr(game);
  Put(game, 23, 4, "Records You Won't Brag About!");
  Put(game, 28, 6, "The Hall Of Shame!");
  const char* labels[8] = {
      "Smallest Fish:",        "Fewest Fish:",     "Most \"Incidents\":", "Most Fish Getting Away:",
      "Lowest Hook-Setting %", "Most Items Lost:", "Most Bait Lost:",     "Most Line Lost (Feet):"};
  for (int r = 1; r <= 8; ++r) {
    Put(game, 1, r + 8, labels[r - 1]);
    Put(game, 55, r + 8, h.Holders[r]);
  }
  Put(game, 35, 9, Fixed(h.SmallestLength, 4, 2) + "\"");
  Put(game, 35, 10, std::to_string(h.FewestFish));
  Put(game, 34, 11, Whole(h.MostIncidents, 2));
  Put(game, 33, 12, Whole(h.MostGotAway, 3));
  Put(game, 34, 13, Fixed(h.LowestHookRatio * 100, 4, 1));
  Put(game, 33, 14, Whole(h.MostItemsLost, 3));
  Put(game, 33, 15, Whole(h.MostBaitLost, 3));
  Put(game, 31, 16, Whole(h.MostLineLost, 5));
  WaitKey(game);
}

}  // namespace

void ShowRecordsMenu(Game& game) {
  game.FailureFlag = 0;
  std::unique_ptr<RecordsTable> table = ReadRecords(game);
  if (game.FailureFlag == 69 || !table) return;
  const RecordsTable& t = *table;
  static const char* const kEntries[9] = {"1. The Top 20",        "2. Biggest Of A Species",
                                          "3. Most Points",       "4. Most Fish",
                                          "5. Most Of A Species", "6. IFGA Records",
                                          "7. Most Species",      "8. Records You Won't Brag About",
                                          "9. Back To Main Menu"};
  uint8_t choice = 1;
  for (;;) {
    ClrScr(game);
    for (int i = 1; i <= 9; ++i) game.console.MenuLines[i] = kEntries[i - 1];
    Menu(game, 9, 12, 7, 0, choice);
    switch (choice) {
      case 1:
        ShowTop20(game, t);
        break;
      case 2:
        ShowBiggestOfSpecies(game, t);
        break;
      case 3:
        ShowByHours(game, 25, "Most Points:", t.MostPoints,
                    [](const MostPointsEntry& e) { return Whole(e.Points, 5); });
        break;
      case 4:
        ShowByHours(game, 27, "Most Fish:", t.MostFish,
                    [](const CountEntry& e) { return Whole(e.Count, 2); });
        break;
      case 5:
        ShowMostOfSpecies(game, t);
        break;
      case 6:
        ShowLineClasses(game, t);
        break;
      case 7:
        ShowMostSpecies(game, t);
        break;
      case 8:
        ShowHallOfShame(game, t);
        break;
      default:
        return;  // "9. Back To Main Menu" or Escape; the table goes with `table`
    }
  }
}

}  // namespace tanglefin
