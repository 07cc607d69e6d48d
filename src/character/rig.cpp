// The rig display and the rig menu: the lists of baits and lures, lines, rods, misc items and
// reels.
#include "character/rig.h"

#include <algorithm>

#include "character/rig_rules.h"
#include "seam/screen_seam.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr int kMostMenuLines = 50;

// Clears the screen and offers MenuLines 1..count at column 1, row 2; the entry chosen, 0 for Esc.
int ChooseFromList(Game& game, int count, bool twoColumns, int start) {
  ClrScr(game);
  uint8_t selection = static_cast<uint8_t>(start);
  Menu(game, static_cast<uint8_t>(count), 1, 2, twoColumns ? 1 : 0, selection);
  return selection;
}

int ListSize(int count) { return std::clamp(count, 0, kMostMenuLines); }

// MenuLines 1..count name the items of a list, "Not Available" for those the character lacks.
template <typename ItemOf>
void OfferItems(Game& game, const RigContext& rig, int count, ItemOf itemOf) {
  for (int i = 1; i <= count; ++i) {
    const uint8_t item = itemOf(i);
    game.console.MenuLines[i] =
        Owns(rig.character, item) ? ItemName(game.catalogue, item) : "Not Available";
  }
}

void ChangeBait(Game& game, RigContext& rig, uint8_t lastBait) {
  if (!ConfirmRebait(rig)) return;
  const Catalogue& cat = game.catalogue;
  const int count = ListSize(BaitListCount(cat));
  OfferItems(game, rig, count, [&cat](int i) { return BaitListItem(cat, i); });
  const int entry =
      ChooseFromList(game, count, true, std::min(BaitListStart(rig.player, cat, lastBait), count));
  if (entry == 0) return;
  const uint8_t item = BaitListItem(cat, entry);
  if (Owns(rig.character, item)) PutOnBait(rig, item);
}

void ChangeLine(Game& game, RigContext& rig) {
  if (rig.player.ReelItem == 0) {
    rig.seam.Text(1, 21, "Select a reel first!", rig.fg, rig.bg);
    rig.seam.WaitKey();
    return;
  }
  const Catalogue& cat = game.catalogue;
  const int start = LineListStart(rig.player);
  // The line comes off the reel before the new one is chosen; the reel stays empty when nothing
  // is chosen, so the same feet are never both on the reel and in the inventory.
  ReturnLine(rig.player, rig.character, rig.rng);
  const int count = ListSize(LineListCount(cat));
  OfferItems(game, rig, count, LineListItem);
  const int entry = ChooseFromList(game, count, false, std::clamp(start, 1, std::max(count, 1)));
  if (entry == 0) return;
  const uint8_t item = LineListItem(entry);
  if (Owns(rig.character, item)) SpoolLine(rig, item);
}

void ChangeRodMenu(Game& game, RigContext& rig) {
  const Catalogue& cat = game.catalogue;
  const int rods = cat.CategoryCount[6];
  const int count = ListSize(RodListCount(cat));
  for (int i = 1; i <= count; ++i) {
    const uint8_t item = RodListItem(cat, i);
    const uint8_t named = static_cast<uint8_t>(i <= rods ? item : item - kSpinningOffset);
    game.console.MenuLines[i] = !Owns(rig.character, item) ? "Not Available"
                                : i <= rods                ? ItemName(cat, named) + " Casting"
                                                           : ItemName(cat, named) + " Spinning";
  }
  const int entry =
      ChooseFromList(game, count, false, std::min(RodListStart(rig.player, cat), count));
  if (entry == 0) return;
  const uint8_t item = RodListItem(cat, entry);
  if (Owns(rig.character, item)) ChangeRod(rig, item);
}

void MiscItems(Game& game, RigContext& rig) {
  auto& lines = game.console.MenuLines;
  SetMenuLines(game, {"1. Add", "2. Remove", "3. Cancel"});
  uint8_t mode = 1;
  Menu(game, 3, 40, 15, 0, mode);
  if (mode != 1 && mode != 2) return;
  const bool adding = mode == 1;
  for (int i = 1; i <= 5; ++i) {
    const uint8_t item = static_cast<uint8_t>(kSmallSinker - 1 + i);
    lines[i] =
        !adding || Owns(rig.character, item) ? ItemName(game.catalogue, item) : "Not Available";
  }
  const int entry = ChooseFromList(game, 5, false, 1);
  if (entry == 0) return;
  const uint8_t item = static_cast<uint8_t>(kSmallSinker - 1 + entry);
  if (adding) {
    if (Owns(rig.character, item)) AddMiscItem(rig, item);
  } else {
    RemoveMiscItem(rig, item);
  }
}

void ChangeReelMenu(Game& game, RigContext& rig) {
  const Catalogue& cat = game.catalogue;
  const int count = ListSize(ReelListCount(cat));
  OfferItems(game, rig, count, ReelListItem);
  const int entry = ChooseFromList(game, count, false,
                                   std::clamp(ReelListStart(rig.player), 1, std::max(count, 1)));
  if (entry == 0) return;
  const uint8_t item = ReelListItem(entry);
  if (Owns(rig.character, item)) ChangeReel(rig, item);
}

}  // namespace

void ShowRig(Game& game, int player) {
  for (const RigLine& line : RigLines(game.Players[player], game.catalogue))
    WriteTextAt(game, 1, line.row, line.text, 7, game.display.TextBg);
}

void ModifyRig(Game& game, int player, uint8_t lastBait) {
  ScreenSeam seam(game);
  RigContext rig{game.Players[player],
                 game.CharacterSlots[player],
                 game.catalogue,
                 game.Session.TournamentSettings,
                 game.rng,
                 seam,
                 game.display.TextFg,
                 game.display.TextBg};
  uint8_t choice = 1;
  for (;;) {
    rig.fg = game.display.TextFg;
    rig.bg = game.display.TextBg;
    ClrScr(game);
    ShowRig(game, player);
    SetMenuLines(game, {"1. Change Bait/Lure", "2. Add/Change Line", "3. Select/Change Rod",
                        "4. Add/Remove Misc Item", "5. Select/Change Reel",
                        rig.player.BobberItem != 0 ? "6. Change Bobber Depth" : "6. Not Available",
                        "7. Back To Previous Menu"});
    Menu(game, 7, 1, 12, 0, choice);
    switch (choice) {
      case 1:
        ChangeBait(game, rig, lastBait);
        break;
      case 2:
        ChangeLine(game, rig);
        break;
      case 3:
        ChangeRodMenu(game, rig);
        break;
      case 4:
        MiscItems(game, rig);
        break;
      case 5:
        ChangeReelMenu(game, rig);
        break;
      case 6:
        if (rig.player.BobberItem != 0) {
          ClrScr(game);
          rig.player.BobberDepth = AskBobberDepth(rig, rig.player.BobberDepth);
        }
        break;
      default:
        return;  // 7 or Esc
    }
  }
}

}  // namespace tanglefin
