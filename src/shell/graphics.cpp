// Switching between the text screen and graphics, and the exit screen that ends the program.
#include "shell/graphics.h"

#include "catalogue/catalogue.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/picture_text.h"

namespace tanglefin {

namespace {

// Moves the display between text and graphics, and ends the program. StartGraphics and
// CloseGraphics keep DisplayMode and TwoPages in step with the real screen mode, so other code can
// tell from DisplayMode which screen it draws on. ShowExitScreen relies on that to return to text
// first, and it is also where a failed graphics start ends up.
constexpr uint8_t kLightCyan = 11;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kWhite = 15;

}  // namespace

void StartGraphics(Game& game, uint8_t mode) {
  auto& d = game.display;
  if (d.DisplayAdapter == 0) {
    if (!d.textColoursBeforeGraphics) d.textColoursBeforeGraphics = game.console.TextAttr;
    game.screen().SetMode(mode == 1 ? ScreenMode::kText40 : ScreenMode::kText80);
    ClrScr(game);
    return;
  }
  d.DrawPage = 0;
  d.ShowPage = 1;
  d.TwoPages = 0;
  const ScreenMode wanted = mode == 1 ? ScreenMode::kVga350 : ScreenMode::kVga480;
  if (wanted == ScreenMode::kVga350) d.TwoPages = 1;
  const int result = game.platform.InitGraphics(wanted);
  if (result != 0) {
    game.FailureFlag = static_cast<uint16_t>(result);
    d.TwoPages = 0;
    game.screen().SetMode(d.StartupTextMode);
    WriteLn(game, "Graphics error");
    WaitKey(game);
    ShowExitScreen(game);
  }
  d.DisplayMode = mode == 1 ? 3 : 9;
  game.screen().ClearPage();
}

void CloseGraphics(Game& game) {
  game.screen().SetMode(game.display.StartupTextMode);
  // Without a graphics adapter the graphics screen is shown as text, where writing a text also
  // sets the console's colours; the text screens after it go on in the colours they had before,
  // as they do after a graphics screen (else the session end's pages were written in the colour
  // 0 on colour 0 of the session's last erase, and nobody could read them).
  if (game.display.textColoursBeforeGraphics) {
    game.console.TextAttr = *game.display.textColoursBeforeGraphics;
    game.display.textColoursBeforeGraphics.reset();
  }
  game.display.DisplayMode = 0;
  game.display.TwoPages = 0;
}

void DrawExitPicture(Game& game) {
  const Catalogue& c = game.catalogue;
  // A picture less than 50 pixels high and more than 35 wide; a catalogue without one shows none.
  auto fits = [&c](int p) {
    return p <= kPictureCount && c.PictureHeight[p] < 50 && c.PictureWidth[p] > 35 &&
           PictureFits(c, p);
  };
  bool any = false;
  for (int p = 1; p <= kPictureCount; ++p) any = any || fits(p);
  if (!any) return;
  // Which fish the exit screen shows is a look: it draws from the looks generator.
  int r = 0;
  do {
    r = static_cast<int>(game.lookRng.Random(86)) + 1;
  } while (!fits(r));
  const int width = c.PictureWidth[r], height = c.PictureHeight[r];
  const int left = width > 79 ? 1 : 41 - width / 2;
  const int top = height > 27 ? 1 : 7 - height / 4;
  RenderPictureText(game, r, left, top, 1, 80);
}

void ShowExitScreen(Game& game) {
  if (game.display.DisplayMode != 0) CloseGraphics(game);
  if (game.config.TextColourMode == 0) {
    TextColor(game, kLightCyan);
    TextBackground(game, kBlue);
  }
  ClrScr(game);
  // The picture comes before the texts because a 49-pixel one fills 25 rows and would cover them.
  if (game.display.DisplayAdapter != 0 && game.catalogue.PicturesLoaded) DrawExitPicture(game);
  SetColours(game, kLightCyan, kBlue);
  const uint8_t fg = game.display.TextFg, bg = game.display.TextBg;
  WriteTextAt(game, 23, 1, "Hope you enjoyed running TANGLEFIN!", fg, bg);
  for (int i = 0; i < 3; ++i)
    WriteTextAt(game, 29, 22 + i, game.shell.MakerLines[static_cast<size_t>(i)], fg, bg);
  SoundSplash(game, 192);
  WriteTextAt(game, 23, 25, "Press any key to exit the program...", kWhite, bg);
  // Drops keys typed earlier, which would otherwise dismiss the screen at once.
  FlushKeys(game);
  WaitKey(game);
  GotoXY(game, 1, 25);
  if (game.screen().Mode() != game.display.StartupTextMode)
    game.screen().SetMode(game.display.StartupTextMode);
  throw ProgramExit{0};
}

}  // namespace tanglefin
