// The landed-fish panel: the picture of the landed fish in the view (its lines are the catch
// rules').
#include "fishing/land_panel.h"

#include <cmath>

#include "catalogue/species.h"
#include "fishing/fish_pictures.h"
#include "fishing/fishing_view.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/text.h"

namespace tanglefin {

void DrawLandedFish(const Game& game, int slot, int row, bool erase) {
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

}  // namespace tanglefin
