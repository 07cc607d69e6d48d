// A visit to a fishing hole: stocking it, the hole menu, the rig check, aiming, the speedup menu.
#include "fishing/hole_visit.h"

#include <optional>
#include <string>

#include "character/rig.h"
#include "character/rig_rules.h"
#include "character/store.h"
#include "extras/sound.h"
#include "fishing/fish.h"
#include "fishing/fish_pictures.h"
#include "fishing/fishing_action.h"
#include "fishing/hole_scene.h"
#include "seam/screen_seam.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/graphics.h"
#include "shell/hints.h"
#include "world/close_up.h"
#include "world/map_view.h"

namespace tanglefin {

namespace {

constexpr uint8_t kDepthFinderWithAlarm = 231;  // the S-O-A-LCR

// A visit's drawings (the walk, an incident) are those of the hole view.
void DrawOnHoleView(ScreenSeam& seam, Game& game, int player) {
  seam.drawer = [&game, player](const DrawRequest& request) {
    DrawWorldPaced(game, player, request);
  };
}

const Hole& VisitedHole(const Game& game) { return game.world.Holes[game.play.CurrentHole]; }

// The hole view on a fresh screen, on both pages when there are two.
void RedrawHoleScreen(Game& game, int player, GridCell at) {
  ClearGameScreen(game);
  ClearViewCache(game);
  DrawHoleView(game, player, at);
  if (game.display.TwoPages && game.screen().IsGraphics()) DrawHoleView(game, player, at);
}

void LeaveHole(Game& game, int player) {
  if (game.display.DisplayMode == 0) StartGraphics(game, 1);
  ClearGameScreen(game);
  ClearViewCache(game);
  game.play.CurrentHole = 0;
  ShowPlayerLine(game, player, false);
  game.Players[player].AtHole = 0;
  ReleaseFishPictures(game);
}

}  // namespace

void ShowCellDepths(Game& game) {
  const Hole& hole = VisitedHole(game);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j)
      WriteTextAt(game, 3 * j, 2 * i, std::to_string(CellDepthFeet(hole, j, i)), 15, 0);
}

void VisitHole(Game& game, int player, CastAction cast) {
  HintScope hint(game, HintScreen::kNone);  // the hole's menus say their keys
  ScreenSeam seam(game);
  DrawOnHoleView(seam, game, player);
  PlayerSession& p = game.Players[player];
  Character& character = game.CharacterSlots[player];
  const int holeNumber = game.play.CurrentHole;
  // A hole number the world does not have (a damaged world) is no visit at all.
  if (holeNumber < 1 || holeNumber > game.world.HoleCount) {
    game.play.CurrentHole = 0;
    return;
  }
  const Hole& hole = VisitedHole(game);

  ReleaseFishPictures(game);
  p.AtHole = static_cast<uint8_t>(holeNumber);
  GridCell cell = HoleStartCell(p.InBoat != 0, HoleArrivalKey(game));
  uint8_t lastBait = p.BaitItem != 0 ? p.BaitItem : 1;

  const int stockIndex = HoleStockIndex(game.world, holeNumber);
  int n = 0;
  if (stockIndex >= 1 && stockIndex <= 512) {
    n = VisitFishCount(character.HoleStock[stockIndex], hole.StockCap, p.MotorOn);
    character.HoleStock[stockIndex] = static_cast<uint8_t>(n);
  }

  RedrawHoleScreen(game, player, cell);
  if (StepsIntoWater(p.InBoat != 0, hole.Grid[cell.x][cell.y])) {
    WriteTextAt(game, 1, 23, "YOU STEPPED OUT INTO THE WATER!!!", 15, 0);
    HoleIncident(game, seam, player);
    LeaveHole(game, player);
    return;
  }
  WalkWithinHole(game, seam, player, cell);
  if (cell.y > 10) {
    LeaveHole(game, player);
    return;
  }

  WriteTextAt(game, 1, 23, "Press <Enter> when ready", 0, 0);
  WriteTextAt(game, 1, 24, "One moment...", 7, 0);
  game.views.fish.WaterColour = WaterColourOf(hole.WaterClarity);
  StockHole(game.fishing.FishSlots, n, 1, hole, game.world, game.catalogue, game.rng,
            game.display.DisplayAdapter);
  KeepStockedPictures(game, n);
  for (int i = n + 1; i <= 32; ++i) game.fishing.FishSlots[i] = FishSlot{};

  if (Owns(character, kDepthFinderWithAlarm)) {
    seam.Message(91, 22, 7);
    if (seam.AskYesNo()) {
      ShowCellDepths(game);
      seam.WaitKey();
    }
  }
  CloseGraphics(game);
  HoleMenu(game, player, cell, lastBait, cast);
  LeaveHole(game, player);
}

void HoleMenu(Game& game, int player, GridCell& cell, uint8_t& lastBait, CastAction cast) {
  ScreenSeam seam(game);
  DrawOnHoleView(seam, game, player);
  PlayerSession& p = game.Players[player];
  uint8_t choice = 1;
  while (choice >= 1 && choice <= 5) {
    ResetColours(game);
    ClrScr(game);
    ShowRig(game, player);
    ShowPlayerLine(game, player, false);
    WriteTextAt(game, 1, 14, "Hole: " + VisitedHole(game).Name, game.display.TextFg,
                game.display.TextBg);
    SetMenuLines(game,
                 {"1. Cast/Recast", "2. Move Within Hole", "3. Modify Rig", "4. Inventory",
                  "5. Change Speedup Factor (now " + std::to_string(game.play.SpeedupFactor) + ")",
                  "6. Exit Hole"});
    Menu(game, 6, 1, 15, 0, choice);
    switch (choice) {
      case 1:
        if (RigCheck(p, seam, game.display.TextBg)) {
          StartGraphics(game, 1);
          AimCast(game, player, cell.x, cell.y, cast);
        }
        break;
      case 2:
        StartGraphics(game, 1);
        RedrawHoleScreen(game, player, cell);
        WalkWithinHole(game, seam, player, cell);
        if (cell.y > 10) cell.y = 5;
        break;
      case 3:
        ModifyRig(game, player, lastBait);
        if (p.BaitItem != 0) lastBait = p.BaitItem;
        break;
      case 4:
        ShowInventory(game, player);
        break;
      case 5:
        ChooseSpeedup(game);
        break;
      default:
        return;  // 6 or Esc
    }
    CloseGraphics(game);
    if (HoleTimeUp(p.TimeLeft, game.Session.TournamentSettings.PlayerCount,
                   game.Session.SessionHours, game.Session.Turn.RoundNumber))
      return;
  }
}

void AimCast(Game& game, int player, int cellX, int cellY, CastAction cast) {
  std::optional<HintScope> hint(std::in_place, game, HintScreen::kAimCast);
  Platform& platform = game.platform;
  const GridCell at{cellX, cellY};
  GridCell target = AimStartTarget(at);
  ClearViewCache(game);
  int shownQuarter = platform.TimeOfDay().hundredths / 25 % 4;
  bool cursorOn = true;
  bool redraw = true;
  uint8_t key = 0;
  for (;;) {
    const DosTime now = platform.TimeOfDay();
    const int quarter = now.hundredths / 25 % 4;
    if (quarter != shownQuarter) {
      // The cursor blinks: on for a quarter second, then its cell's own tile for the next.
      shownQuarter = quarter;
      cursorOn = !cursorOn;
      redraw = true;
    }
    if (redraw) {
      redraw = false;
      DrawHoleView(game, player, at);
      if (cursorOn) DrawAimCursor(game, target);
    }
    // Sleep until the next quarter second or a key.
    const int64_t deadline = platform.NowUs() + (25 - now.hundredths % 25) * 10000LL;
    if (!platform.WaitKeyUntil(deadline)) continue;
    key = ReadKeyByte(game);
    if (key == 0) key = ReadKeyByte(game);
    if (key == 13 || key == 27) break;
    if (!MoveAimTarget(target, key)) {
      SoundError(game);
    } else if (game.Session.NightFishing) {
      ClearGameScreen(game);
      ClearViewCache(game);
    }
    // After a key the cursor shows at once where the target now is.
    cursorOn = true;
    redraw = true;
  }
  hint.reset();
  if (key == 27) return;
  if (!Owns(game.CharacterSlots[player], kDepthFinderWithAlarm)) game.config.FishAlarmOn = 0;
  game.fishingAction.Line.emplace();
  cast(game, player, cellX, cellY, target.x, target.y);
  game.fishingAction.Line.reset();
}

void ChooseSpeedup(Game& game) {
  WriteTextAt(game, 40, 17, "Select speedup factor:", game.display.TextFg, game.display.TextBg);
  SetMenuLines(game, {"Real Time", "2x", "4x", "8x"});
  uint8_t entry = static_cast<uint8_t>(SpeedupEntry(game.play.SpeedupFactor));
  Menu(game, 4, 40, 18, 0, entry);
  if (entry >= 1 && entry <= 4) game.play.SpeedupFactor = SpeedupOfEntry(entry);
}

}  // namespace tanglefin
