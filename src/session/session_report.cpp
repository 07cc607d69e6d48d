// The session report: angler, world, the catch table, the counts, the mishaps and the hook-setting.
#include "session/session_report.h"

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/species.h"
#include "session/settlement.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/text.h"

namespace tanglefin {

namespace {

constexpr int kWindowTop = 5;     // the catch rows scroll in rows 5..25
constexpr int kRowsPerPage = 19;  // a key after every 19th row

// Where the report goes: the console (with the text window of the catch table) or a file's text.
class ReportWriter {
 public:
  ReportWriter(Game& game, std::string* file) : game_(game), file_(file) {}

  void Text(const std::string& s) {
    if (file_) {
      *file_ += s;
    } else if (window_) {
      WindowText(s);
    } else {
      tanglefin::Write(game_, s);
    }
  }
  void Line(const std::string& s = "") {
    if (file_) {
      *file_ += s + "\r\n";
      return;
    }
    Text(s);
    if (window_) {
      NewLine();
    } else {
      tanglefin::Write(game_, "\r\n");
    }
  }
  void Pause() {
    if (file_) return;
    HintScope hint(game_, HintScreen::kReportPage);
    WaitKey(game_);
  }
  void Window(bool on) {
    if (file_) return;
    window_ = on;
  }
  bool OnScreen() const { return file_ == nullptr; }

 private:
  // The console's writing kept inside rows 5..25: a line end on row 25 scrolls those rows only.
  void WindowText(const std::string& s) {
    Screen& screen = game_.screen();
    for (char ch : s) {
      int col = screen.CursorCol(), row = screen.CursorRow();
      if (col > 80) {
        NewLine();
        col = screen.CursorCol();
        row = screen.CursorRow();
      }
      screen.SetCell(col, row, TextCell{static_cast<uint8_t>(ch), game_.console.TextAttr});
      screen.GotoXY(col + 1, row);
    }
  }
  void NewLine() {
    Screen& screen = game_.screen();
    int row = screen.CursorRow();
    if (row < kWindowTop) row = kWindowTop - 1;
    if (row >= Screen::kRows) {
      for (int r = kWindowTop; r < Screen::kRows; ++r)
        for (int c = 1; c <= 80; ++c) screen.SetCell(c, r, screen.Cell(c, r + 1));
      for (int c = 1; c <= 80; ++c)
        screen.SetCell(c, Screen::kRows, TextCell{' ', game_.console.TextAttr});
      row = Screen::kRows;
    } else {
      ++row;
    }
    screen.GotoXY(1, row);
  }

  Game& game_;
  std::string* file_;
  bool window_ = false;
};

int OuncesOf(double w) { return static_cast<int>(std::trunc((w - std::trunc(w)) * 16)); }

}  // namespace

std::string CatchRow(const Game& game, int player, int r) {
  const Catalogue& cat = game.catalogue;
  const CatchRecord& f = game.Players[player].CatchRecords[r];
  const Character& c = game.CharacterSlots[player];
  const int s = CountedSpecies(f.Species);
  const std::string name =
      s >= 1 && s <= 44 ? SpeciesName(cat, s, c.SpeciesNameChoice[s]) : std::string();
  const int hole = f.HoleNumber;
  const std::string holeName =
      hole >= 1 && hole <= game.world.HoleCount ? game.world.Holes[hole].Name : std::string();
  const int32_t points =
      PointsOfCatch(cat, game.Session.TournamentSettings, f.Species, f.Weight, f.Length);
  return Whole(game.Session.SessionHours * 60 - f.ClockMinutes, 3) + " " + FieldText(name, 16) +
         " " + Fixed(f.Length, 5, 1) + " " +
         Whole(static_cast<long long>(std::trunc(f.Weight)), 3) + "-" +
         Whole(OuncesOf(f.Weight), 2) + " " + Whole(points, 5) + " " + Whole(f.LineTest, 2) + " " +
         FieldText(holeName, 18) + " " + ItemName(cat, f.BaitItem).substr(0, 16);
}

void WriteSessionReport(Game& game, int player, std::string* fileText) {
  ReportWriter out(game, fileText);
  const PlayerSession& p = game.Players[player];
  const Character& c = game.CharacterSlots[player];
  const SessionSummary& sum = p.Summary;
  if (out.OnScreen()) ClrScr(game);
  out.Line("Angler: " + c.Name);
  std::string world = game.world.WorldName.substr(0, 24);
  // The one world whose name is longer than the 24 characters shown gets its last letter back.
  if (game.world.WorldNumber == 5) world += "r";
  out.Line("World: " + world);
  out.Line("Hours Fished: " + std::to_string(game.Session.SessionHours));
  const int n = std::min<int>(p.CatchCount, 99);
  if (n == 0) {
    out.Line("You got skunked! What a shame!");
  } else {
    out.Line(std::string("Time Species         Len") + '"' +
             "  Lbs-Oz   Pts LT Hole               Bait/Lure");
    out.Window(true);
    for (int r = 1; r <= n; ++r) {
      out.Line(CatchRow(game, player, r));
      if (r % kRowsPerPage == 0) out.Pause();
    }
  }
  out.Line("You caught: " + std::to_string(p.CatchCount) + " fish of " +
           std::to_string(sum.SpeciesCaught) + " species!");
  out.Line("Total Points: " + std::to_string(sum.SessionPoints));
  out.Pause();
  out.Line("Numbers of Fish Caught:");
  for (int s = 1; s <= 44; ++s)
    if (sum.SpeciesCount[s] > 0)
      out.Line(SpeciesName(game.catalogue, s, c.SpeciesNameChoice[s]) +
               std::to_string(sum.SpeciesCount[s]));
  out.Pause();
  if (p.IncidentCount > 0) out.Line("Incidents: " + std::to_string(p.IncidentCount));
  out.Line("Bait Lost: " + std::to_string(p.BaitsLost));
  out.Line("Items Lost: " + std::to_string(p.ItemsLost));
  out.Line("Line Lost: " + std::to_string(p.LineLostFeet) + " Feet");
  out.Line(std::to_string(p.FishLost) + " fish got away!");
  if (p.HookSetTries > 0)
    out.Text("Hook setting %: " + std::to_string(p.FishHooked) + "/" +
             std::to_string(p.HookSetTries) + " = " +
             Fixed(p.FishHooked * 100.0 / p.HookSetTries, 5, 1) + "%");
  out.Pause();
  out.Window(false);
}

}  // namespace tanglefin
