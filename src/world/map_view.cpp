// The icons of the map view, drawn once a run and kept as screen images.
#include "world/map_view.h"

#include "shell/game.h"

namespace tanglefin {

void PrepareIcons(Game& game) {
  Screen& screen = game.screen();
  for (int k = 1; k <= kIconCount; ++k) {
    const auto& icon = game.catalogue.Icons[k];
    for (int x = 0; x < 18; ++x)
      for (int y = 0; y < 18; ++y) {
        const uint8_t c = icon[static_cast<size_t>(x * 18 + y)] & 15;
        screen.PutPixel(50 + x, 150 + y, c == 13 ? 0 : c);
      }
    game.views.map.IconImage[k] = screen.GetImage(50, 150, 67, 167);
  }
  game.views.map.IconsReady = 1;
}

}  // namespace tanglefin
