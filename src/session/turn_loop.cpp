// The turn loop: places the players, shows the takeout, and runs the frames of the session: the
// clock, the hand-over between players, the map, the holes and rapids, and the keys.
#include "session/turn_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "extras/sound.h"
#include "fishing/hole_visit.h"
#include "seam/screen_seam.h"
#include "session/turn_rules.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/messages.h"
#include "shell/text.h"
#include "world/close_up.h"
#include "world/map_rules.h"
#include "world/map_view.h"
#include "world/terrain.h"

namespace tanglefin {

namespace {

constexpr uint8_t kEndSessionKey = 68;  // F10, and the plain letter "D"
constexpr int kTourStepMs = 40;         // so that the replayed tour can be followed

std::string NameOf(const Game& game, int player) {
  return TrimRight(game.CharacterSlots[player].Name);
}

// Message lines on rows 22.. in light grey, and the same in black to erase them.
void ShowLines(Game& game, std::initializer_list<std::string> lines, uint8_t colour) {
  int i = 0;
  for (const std::string& line : lines) game.console.MenuLines[++i] = line;
  ShowMessageLines(game, static_cast<uint8_t>(i), colour);
}

void EraseStepMessage(Game& game) {
  MapState& map = game.play.Map;
  if (!map.StepMessage.empty()) WriteTextAt(game, 1, 22, map.StepMessage, 0, 0);
  map.StepMessage.clear();
}

// The time until the clock's seconds next change, from its hundredths.
int64_t UsToNextSecond(const DosTime& t) {
  return static_cast<int64_t>(100 - std::clamp(t.hundredths, 0, 99)) * 10000;
}

// Draws the map once on each page the screen has.
void DrawMapOnEveryPage(Game& game, int x, int y, int player) {
  DrawMapView(game, x, y, player);
  if (game.display.TwoPages && game.screen().IsGraphics()) DrawMapView(game, x, y, player);
}

}  // namespace

void UpdateTimeShown(Game& game, int player) {
  PlayerSession& p = game.Players[player];
  if (!MinutesFell(p)) return;
  WriteTextAt(game, 35, 15, std::to_string(ShownMinutes(p)), 0, 0);
  const long minutes = static_cast<long>(std::trunc(p.TimeLeft));
  WriteTextAt(game, 35, 15, std::to_string(minutes), 7, 0);
  p.MinutesLeft = static_cast<uint16_t>(minutes);
}

void YourTurnIsUp(Game& game, Seam& seam, int nextPlayer) {
  EraseStepMessage(game);
  const std::initializer_list<std::string> lines = {"Your turn for this round is up!",
                                                    "Next player is " + NameOf(game, nextPlayer),
                                                    "Press <Space> to continue..."};
  ShowLines(game, lines, 7);
  for (;;) {
    const Key k = seam.ReadKey();
    if (!k.extended && k.code == ' ') break;
  }
  ShowLines(game, lines, 0);
}

void ShowTakeoutTour(Game& game, Seam& seam) {
  World& w = game.world;
  const bool canyon = w.WorldNumber == 6;
  uint16_t x = canyon ? 181 : 7;
  uint16_t y = canyon ? 3 : 169;
  DrawMapView(game, x, y, 1);
  const std::initializer_list<std::string> lines = {"Here is the takeout point.",
                                                    "Make it back here before time expires.",
                                                    "Press any key to continue..."};
  ShowLines(game, lines, 7);
  seam.WaitKey();
  ShowLines(game, lines, 0);
  MapRules rules = MapRulesFor(game, 1, seam);
  const size_t keys = std::min<size_t>(canyon ? 260 : 315, w.TakeoutTour.size());
  for (size_t i = 0; i < keys; ++i) {
    MapStep(rules, w.TakeoutTour[i], x, y);
    DrawMapView(game, x, y, 1);
    game.platform.Delay(kTourStepMs);
  }
  // The tour only shows the way: whatever hole or rapids it passed is not entered.
  game.play.CurrentHole = 0;
  EraseStepMessage(game);
}

void TurnLoop(Game& game) {
  HintScope hint(game, HintScreen::kMap);
  FishingSession& s = game.Session;
  TurnState& turn = s.Turn;
  HistoryTable& history = s.TurnHistory;
  const TournamentSettings& rules = s.TournamentSettings;
  const int n = std::clamp<int>(rules.PlayerCount, 1, 4);
  const bool tournament = rules.IsTournament == 1;
  World& w = game.world;
  PlayerTable& players = game.Players;
  uint8_t& currentHole = game.play.CurrentHole;
  ScreenSeam seam(game);
  seam.drawer = [&game, &turn](const DrawRequest& r) {
    DrawWorldRequest(game, turn.CurrentPlayer(), r);
  };

  // A fresh start: no cached map, the first turn of the first round, no hole reached.
  ClearViewCache(game);
  turn.TurnOrder.Fill(kEmptyTurnPlace);
  turn.TurnOrder[1] = 1;
  turn.TurnIndex = 1;
  turn.StepNumber = 1;
  turn.RoundNumber = 1;
  turn.TurnOver = 0;
  currentHole = 0;
  // Every session starts with nothing rigged.
  for (int p = 1; p <= n; ++p) StartPlayerSession(players[p]);
  // The anglers' starting places, and in a tournament the order of the turns.
  PlacePlayers(players, n, tournament, w.StartX, w.StartY, w.TakeoutX, w.TakeoutY);
  if (tournament && n >= 2) ShuffleTurnOrder(turn, history, players, n, game.rng);
  // The drift, the clock's phase and the map on every page.
  game.play.Map.DriftX = 8;
  game.play.Map.DriftY = 8;
  int phase = game.platform.TimeOfDay().seconds % 4;
  ClearGameScreen(game);
  const int first = turn.CurrentPlayer();
  DrawMapOnEveryPage(game, players[first].X, players[first].Y, first);
  // The takeout tour, shown on foot.
  if (w.HasTakeoutTour == 1) {
    players[1].InBoat = 0;
    ShowTakeoutTour(game, seam);
    if (tournament) players[1].InBoat = 1;
  }
  // The rented second boat waits at its mooring.
  if (s.SecondBoat == 1 && w.BoatX != 0 && w.BoatY != 0) {
    uint8_t& cell = w.MapCells[static_cast<size_t>(CellIndex(w, w.BoatX, w.BoatY))];
    cell = SecondBoatCell(cell);
  }
  // Every angler's time for the session.
  for (int p = 1; p <= n; ++p) {
    players[p].TimeLeft = s.SessionHours * 60.0;
    players[p].MinutesLeft = static_cast<uint16_t>(s.SessionHours * 60);
  }
  // The status bar, and the alarm that starts the session.
  ShowStatusBar(game, first, false);
  SoundAlarm(game);
  // Who is up first.
  if (n >= 2) {
    const std::initializer_list<std::string> lines = {"Youre up first, " + NameOf(game, first),
                                                      "Press any key to begin..."};
    ShowLines(game, lines, 7);
    seam.WaitKey();
    ShowLines(game, lines, 0);
  }
  // The takeout point of the world.
  int tx = 0, ty = 0;
  if (TakeoutPointFor(w.WorldNumber, tx, ty)) {
    w.TakeoutX = static_cast<uint8_t>(tx);
    w.TakeoutY = static_cast<uint8_t>(ty);
  }

  // The frames.
  bool redraw = true;
  bool stop = false;
  bool lastTurnChange = false;
  while (!stop) {
    // The hand-over.
    if (turn.TurnOver == 1) {
      if (AllFinished(players, n)) break;
      SoundAlarm(game);
      const int leaving = turn.CurrentPlayer();
      WriteTextAt(game, 1, 1, "Player: " + NameOf(game, leaving), 0, 0);
      WriteTextAt(game, 35, 15, std::to_string(ShownMinutes(players[leaving])), 0, 0);
      const TurnChange change =
          NextTurn(turn, history, players, n, s.SessionHours, game.rng, currentHole);
      if (change.stop) break;
      // Out of rounds, the next player is still named before the loop ends (NOT-BUGS.md).
      lastTurnChange = lastTurnChange || change.lastRound;
      YourTurnIsUp(game, seam, turn.CurrentPlayer());
      ShowStatusBar(game, turn.CurrentPlayer(), false);
      redraw = true;
    }
    const int cp = turn.CurrentPlayer();
    PlayerSession& p = players[cp];
    MapRules step = MapRulesFor(game, cp, seam);
    if (n >= 2)
      step.anglerAt = [&turn, &history, &players, n](int x, int y) {
        for (int i = 1; i <= n; ++i) {
          AnglerPlace place;
          if (OtherAnglerPlace(turn, history, players, n, i, place) && place.x == x && place.y == y)
            return true;
        }
        return false;
      };
    // The clock: one game second for every second of the clock; nothing else happens until
    // a key comes or the clock's seconds change.
    if (!redraw) {
      const DosTime before = game.platform.TimeOfDay();
      if (!game.platform.KeyPressed())
        game.platform.WaitKeyUntil(game.platform.NowUs() + UsToNextSecond(before));
      const DosTime now = game.platform.TimeOfDay();
      if (now.seconds % 4 != phase) {
        phase = now.seconds % 4;
        redraw = true;
        ClockTick(p);
        const uint8_t cell = CellAt(w, p.X, p.Y);
        if (IsCurrent(cell)) {
          const uint8_t drift = DriftKey(game.play.Map, cell);
          if (drift != 0 && turn.TurnOver == 0) MapStep(step, drift, p.X, p.Y);
        }
      }
    }
    // The minutes on the status bar.
    UpdateTimeShown(game, cp);
    // The turn's history, and the late angler who is out.
    if (n >= 2) {
      if (p.TimeLeft < -15) p.AtHole = kFinishedSession;
      RecordHistory(turn, history, n, StepOfTurn(p.TimeLeft, s.SessionHours, turn.RoundNumber), p,
                    turn.TurnIndex, currentHole);
    }
    // The map, the other anglers, and a motor that may stall.
    if (redraw) {
      DrawMapView(game, p.X, p.Y, cp);
      if (n >= 2) {
        const bool night = s.NightFishing != 0;
        for (int i = 1; i <= n; ++i) {
          AnglerPlace place;
          if (!OtherAnglerPlace(turn, history, players, n, i, place)) continue;
          const int dx = place.x - p.X, dy = place.y - p.Y;
          const bool seen = night ? std::abs(dx) <= 1 && std::abs(dy) <= 1
                                  : dx >= -7 && dx <= 8 && dy >= -4 && dy <= 5;
          if (!seen) continue;
          const TurnHistory* kept =
              !place.live && place.place >= 1 && place.place <= 3 ? &history[place.place] : nullptr;
          DrawOtherAngler(game, dx + 8, dy + 5, i, place.live ? 1 : turn.StepNumber, kept);
        }
      }
      if (p.MotorOn >= 1 && p.MotorOn <= 3 &&
          game.Random(2560) < game.catalogue.Motors[p.MotorOn].StallChance)
        MotorOff(step);
      redraw = false;
    }
    // A hole or rapids reached by the step.
    if (currentHole != 0) {
      EraseStepMessage(game);
      if (currentHole >= 200) {
        RunRapids(game, seam, currentHole - 200, cp);
        currentHole = 0;
      } else {
        const std::string hole =
            currentHole <= w.HoleCount ? TrimRight(w.Holes[currentHole].Name) : std::string();
        const std::initializer_list<std::string> lines = {"You are at the following hole:", hole,
                                                          "Do you want to fish here now (Y/N):"};
        ShowLines(game, lines, 7);
        const bool fish = AskYesNo(game) == 1;
        ShowLines(game, lines, 0);
        if (fish) VisitHole(game, cp);
        currentHole = 0;
        if (game.display.DisplayAdapter == 0) {
          ClrScr(game);
          ShowStatusBar(game, cp, false);  // the cleared screen takes the status bar with it
        }
      }
      ClearViewCache(game);
      redraw = true;
    }
    // The keys.
    game.screen().GotoXY(35, 20);
    if (game.platform.KeyPressed()) {
      const Key k = seam.ReadKey();
      redraw = true;
      if (k.code == kEndSessionKey) {
        if (tournament) {
          if (NearTakeout(p, w.TakeoutX, w.TakeoutY)) {
            const std::string ask = "Want to end your session now? (Y/N):";
            WriteTextAt(game, 1, 24, ask, 7, 0);
            if (AskYesNo(game) == 1) {
              p.AtHole = kFinishedSession;
              p.X = p.Y = kOffTheMap;
              if (AllFinished(players, n)) {
                stop = true;
              } else {
                turn.TurnOver = 1;
                currentHole = 0;
                RecordHistory(turn, history, n, kStepsPerTurn + 1, p, turn.TurnIndex, currentHole);
              }
            }
            WriteTextAt(game, 1, 24, ask, 0, 0);
          } else {
            // Kept like a step's message, so the next step takes it away.
            ShowMessage(game, 92, 22, 7);
            game.play.Map.StepMessage = MessageText(92);
          }
        } else {
          const std::string ask = "Are you sure you want to end now? (Y/N):";
          WriteTextAt(game, 1, 24, ask, 7, 0);
          if (AskYesNo(game) == 1) stop = true;
          WriteTextAt(game, 1, 24, ask, 0, 0);
        }
      } else if (turn.TurnOver == 0) {
        MapStep(step, k.code, p.X, p.Y);
      }
    }
    // The end of a one-player session's time, or of the last round.
    if (n == 1 && OnePlayerTimeUp(p, tournament)) stop = true;
    if (lastTurnChange) stop = true;
  }
  currentHole = 0;
}

}  // namespace tanglefin
