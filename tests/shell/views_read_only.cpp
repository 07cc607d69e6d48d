// Views only read the game, and the rules' generator is out of their reach. CTest compiles this
// file (tests/shell/CMakeLists.txt): as it is, it must compile, every drawing of the views called
// with the game as const; with one of the FAULT_ switches on, a view drawing from the rules'
// generator, it must not compile (and the compiler must say why: a const game or generator).
#include <cstdint>

#include "fishing/depth_finder.h"
#include "fishing/fish_pictures.h"
#include "fishing/fishing_draw.h"
#include "fishing/fishing_view.h"
#include "fishing/land_panel.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/picture_text.h"
#include "world/key_help.h"
#include "world/map_draw.h"
#include "world/map_view.h"

namespace tanglefin {

// A view as views are written: it is handed the game to read, draws, and takes its randomness
// from the looks generator.
int Shimmer(const Game& game) {
#if defined(FAULT_RULES_GENERATOR)
  return static_cast<int>(game.rng.Random(3));
#elif defined(FAULT_RULES_GENERATOR_REAL)
  return game.rng.Random() < 0.5 ? 1 : 0;
#elif defined(FAULT_GAME_RANDOM)
  return static_cast<int>(game.Random(3));
#else
  game.screen().PutPixel(1, 1, static_cast<uint8_t>(game.lookRng.Random(16)));
  return static_cast<int>(game.lookRng.Random(3));
#endif
}

// Every drawing of the views takes the game as const: one that asked for the whole game would
// not compile here.
void DrawEverything(const Game& game) {
  (void)ProfileAt(game, 1);
  (void)DrawFishingRequest(game, FishingDrawing{fishdraw::Panels{1}});
  (void)DrawFishingRequest(game, DrawRequest{FishingDrawing{fishdraw::Panels{1}}});
  DrawFishingScreen(game, 1);
  DrawFishingPanels(game, 1);
  DrawSideWindow(game, 1, 1);
  { ImagesLifted lifted(game, 0, 0, 1, 1); }
  PutBackImages(game, 1, 2);
  DrawDivider(game, 7);
  DrawLure(game);
  DrawBobber(game);
  DrawFishImage(game, 1, 1);
  EraseFishImages(game, 1);
  for (SwimAway away(game, 1); away.Next();) {
  }
  PlotCastPixel(game, 1.0, 1.0);
  RedrawFishingText(game);
  (void)PlainEchoCode(game, 1);
  DrawDepthFinder(game, 1, 1);
  DrawLandedFish(game, 1, 1, false);
  DrawPicture(game, 1, 0, 0, false, 1);
  DrawPictureLarge(game, 1, 0, 0, false, 1);
  ErasePicture(game, 1, 0, 0);
  DrawPictureText(game, 1, 1, 1);
  CacheFishPicture(game, 1, 0, 0);
  KeepStockedPictures(game, 1);
  DrawCachedPicture(game, 1, 0, 0, 1);
  ReleaseFishPictures(game);
  DrawFishPicture(game, 1, false, 0, 0);
  (void)ShowsLarge(game, 1);
  LoadTileTexts(game);
  DrawMapView(game, 1, 1, 1);
  RedrawMap(game, 1, 1, 1);
  ClearViewCache(game);
  DrawOtherAngler(game, 1, 1, 1, 1);
  DrawCloseUp(game, 0, 1, 1, 1);
  PrepareIcons(game);
  for (FloodRise flood(game); flood.Next();) {
  }
  DrawWorldRequest(game, 1, WorldDrawing{mapdraw::StatusBar{}});
  (void)DrawWorldRequest(game, 1, DrawRequest{WorldDrawing{mapdraw::StatusBar{}}});
  DrawKeyHelpPage(game);
  RenderPictureText(game, 1, 1, 1, 1, 40);
  DrawStatusBar(game, 1, false);
  (void)Shimmer(game);
}

}  // namespace tanglefin
