// The landed-fish panel: the picture of the fish, and its length, weight and points below the view.
#include "fishing/land_panel.h"

#include <cmath>

#include "catalogue/species.h"
#include "fishing/fish_pictures.h"
#include "fishing/fishing_view.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/text.h"

namespace tanglefin {

std::string CatchWeightText(double w) {
  std::string text = "Weight: ";
  const double whole = std::trunc(w);
  if (w >= 1)
    text += Whole(static_cast<long long>(whole), 3) + (whole > 1 ? " pounds, " : " pound, ");
  // The fraction of a pound is always below one, so this is 0..15 and never 16.
  long ounces = static_cast<long>(std::trunc((w - whole) * 16));
  if (ounces > 15) ounces = 15;
  if (ounces < 0) ounces = 0;
  text += Whole(ounces, 2) + (ounces == 1 ? " ounce!" : " ounces!");
  return text;
}

std::array<std::string, 4> LandedFishLines(const Catalogue& c, const FishSlot& fish,
                                           uint8_t nameChoice, long points) {
  std::array<std::string, 4> lines;
  const int species = fish.Species >= 1 && fish.Species <= 44 ? fish.Species : 1;
  std::string tag;
  switch (IsTinyOrTrophy(c, species, fish.Length)) {
    case SizeMark::kTrophy:
      tag = "TROPHY ";
      break;
    case SizeMark::kTiny:
      tag = "TINY ";
      break;
    case SizeMark::kNone:
      break;
  }
  // The black variant of species 30 carries a picture code that is a multiple of 32.
  if (fish.PictureCode != 0 && fish.PictureCode % 32 == 0) tag += " Black ";
  lines[0] = "You catch a " + tag + TrimRight(SpeciesName(c, species, nameChoice));
  lines[1] = "Length: " + Fixed(fish.Length, 5, 1) + " inches!";
  lines[2] = CatchWeightText(fish.Weight);
  lines[3] = "Point value: " + std::to_string(points);
  return lines;
}

void DrawLandedFish(Game& game, int slot, int row, bool erase) {
  if (slot < 1 || slot > 32) return;
  const FishSlot& fish = game.fishing.FishSlots[slot];
  if (fish.PictureCode < 1 || fish.PictureCode > kPictureCount) return;
  if (game.display.DisplayAdapter == 0) {
    if (erase) {
      game.views.fishingView.TextValid = false;  // the picture's cells go back to the view
      RedrawFishingText(game);
      return;
    }
    // The text screen shows the picture in half blocks from the first column, at the text row over
    // the picture's pixel row.
    const int textRow = row * 25 / 480 + 1;
    RenderPictureText(game, fish.PictureCode, 1, textRow - 1, 0, 32);
    return;
  }
  // At night the landed fish is shown on black water, and the water's colour is put back after.
  uint8_t& water = game.views.fish.WaterColour;
  const uint8_t dayWater = water;
  if (game.Session.NightFishing != 0) water = 0;
  const bool kept = game.views.fish.CachedSlots.test(static_cast<size_t>(slot));
  const int scale = ShowsLarge(game, slot) ? 2 : 1;
  ImagesLifted lifted(game, 10, row, 10 + scale * game.catalogue.PictureWidth[fish.PictureCode],
                      row + scale * game.catalogue.PictureHeight[fish.PictureCode] + 1);
  if (kept)
    DrawCachedPicture(game, slot, 10, row, erase ? 3 : 1);
  else
    DrawFishPicture(game, slot, erase, 10, row);
  water = dayWater;
}

void ShowCatchPanel(Game& game, int player, int slot, long points, uint8_t colour) {
  if (slot < 1 || slot > 32 || player < 1 || player > 4) return;
  const FishSlot& fish = game.fishing.FishSlots[slot];
  const int species = fish.Species >= 1 && fish.Species <= 44 ? fish.Species : 1;
  const auto lines = LandedFishLines(
      game.catalogue, fish, game.CharacterSlots[player].SpeciesNameChoice[species], points);
  for (int i = 1; i <= 4; ++i) game.console.MenuLines[i] = lines[static_cast<size_t>(i - 1)];
  ShowMessageLines(game, 4, colour);
}

}  // namespace tanglefin
