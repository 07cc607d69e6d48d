// Start-up in its fixed order, the title screen, the main menu and the exit screen.
#include "shell/startup.h"

#include <new>
#include <vector>

#include "catalogue/codec.h"
#include "extras/instructions.h"
#include "extras/sound.h"
#include "shell/config.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

// The maker's lines, kept scrambled in the program and turned back into text at start-up.
constexpr std::array<std::array<uint8_t, 25>, 3> kStoredMakerLines = {
    ScrambledConstant("Bluegill Bay Software"),
    ScrambledConstant("Lakeshore Road, Box 231"),
    ScrambledConstant("Share it with a friend!"),
};

constexpr uint8_t kLightCyan = 11;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kWhite = 15;

void SetColours(Game& game, uint8_t fg, uint8_t bg) {
  game.display.TextFg = fg;
  game.display.TextBg = bg;
  ApplyColourMode(game);
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
}

std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

void WriteCentred(Game& game, int row, const std::string& text, uint8_t fg, uint8_t bg) {
  WriteTextAt(game, (80 - static_cast<int>(text.size())) / 2 + 1, row, text, fg, bg);
}

}  // namespace

std::string MakerLine(int i) {
  const auto& stored = kStoredMakerLines.at(static_cast<size_t>(i));
  return ScrambleText25(std::string(stored.begin(), stored.end()));
}

void InitialiseTables(Game& game) {
  for (int i = 0; i < 3; ++i) game.MakerLines[static_cast<size_t>(i)] = MakerLine(i);
  game.FishingSpeedup = 4;
}

void ShowTitle(Game& game) {
  SetColours(game, kLightCyan, kBlue);
  ClrScr(game);
  const uint8_t fg = game.display.TextFg, bg = game.display.TextBg;
  WriteTextAt(game, 29, 4, "TANGLEFIN Version 2.31", fg, bg);
  WriteTextAt(game, 13, 6, "An exciting, multi-species fishing game for 1-4 players!", fg, bg);
  WriteCentred(game, 23, "Written by " + Trimmed(game.MakerLines[0]) + ", 2026", fg, bg);
  WriteCentred(game, 24, "Free to copy and to share with every angler you know.", fg, bg);
  WriteTextAt(game, 28, 13, "Press any key to begin...", fg, bg);
  WaitKey(game);
  WriteTextAt(game, 28, 13, std::string(25, ' '), kBlue, bg);
  WriteTextAt(game, 35, 15, "One moment...", kWhite, bg);
  TextBackground(game, 0);
}

void SeedRandom(Game& game) {
  const DosTime t = game.platform.TimeOfDay();
  game.rng.seed = static_cast<uint32_t>(t.hours) << 24 | static_cast<uint32_t>(t.minutes) << 16 |
                  static_cast<uint32_t>(t.seconds) << 8 | static_cast<uint32_t>(t.hundredths);
  const int draws = t.hours + t.minutes + t.seconds + t.hundredths;
  for (int i = 0; i < draws; ++i) game.Random(47);
}

void StartGraphics(Game& game, uint8_t mode) {
  auto& d = game.display;
  if (d.DisplayAdapter == 0) {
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
  game.display.DisplayMode = 0;
  game.display.TwoPages = 0;
}

void MainMenu(Game& game) {
  auto& lines = game.console.MenuLines;
  uint8_t choice = 1;
  while (choice != 0) {
    game.FailureFlag = 0;
    SetColours(game, kLightCyan, 0);
    ClrScr(game);
    const uint8_t fg = game.display.TextFg, bg = game.display.TextBg;
    WriteTextAt(game, 23, 3, game.MakerLines[0], fg, bg);
    WriteTextAt(game, 23, 4, "presents...", fg, bg);
    WriteTextAt(game, 23, 6, "TANGLEFIN Version II", kWhite, bg);
    TextColor(game, fg);
    lines[1] = "1. Go Fishin'";
    lines[2] = "2. Instructions";
    lines[3] = "3. Configuration Menu";
    lines[4] = "4. Create New Character";
    lines[5] = "5. \"Screensaver\"";
    lines[6] = "6. View Records";
    lines[7] = "8. Exit";
    uint8_t row = game.MainMenuRow;
    Menu(game, 7, 23, 10, 0, row, 7);
    // Esc leaves like "8. Exit"; the next menu starts on the first row again.
    game.MainMenuRow = row == 0 ? 1 : row;
    choice = row == 7 ? 0 : row;
    switch (choice) {
      case 2: {
        // The manual needs its 41,472-byte buffer.
        std::vector<uint8_t> buffer;
        try {
          buffer.resize(41472);
        } catch (const std::bad_alloc&) {
          ClrScr(game);
          WriteLn(game, "Not enough memory to view instructions!");
          WriteLn(game, "Exit the program and view BRACK2.DOC");
          SoundError(game);
          WaitKey(game);
          break;
        }
        ShowInstructions(game);
        break;
      }
      case 3:
        ShowConfigMenu(game);
        break;
      default:
        // "1. Go Fishin'", "4. Create New Character", "5. \"Screensaver\"" and
        // "6. View Records" come back straight to the menu until their screens are built.
        break;
    }
  }
}

void DrawTextPicture(Game& game, const TextPicture& picture, int left, int top) {
  Screen& screen = game.screen();
  auto pixel = [&](int x, int y) -> uint8_t {
    if (y >= picture.height) return kBlue;
    const uint8_t byte = picture.pixels[(static_cast<size_t>(y) * picture.width + x) / 2];
    const uint8_t c = ((static_cast<size_t>(y) * picture.width + x) % 2 == 0) ? byte >> 4 : byte & 15;
    return c == picture.keyColour ? kBlue : c;
  };
  const int widthShown = picture.width < 80 ? picture.width : 80;
  for (int i = 1; i <= picture.height / 2; ++i) {
    for (int x = 0; x < widthShown; ++x) {
      uint8_t upper = pixel(x, 2 * i - 1);
      uint8_t lower = pixel(x, 2 * i);
      TextCell cell;
      if (upper == lower) {
        cell = TextCell{219, upper};
      } else {
        // Text backgrounds have only eight colours: lower one bright colour of two by eight.
        if (upper > 8 && lower > 8) {
          if (game.Random(2) == 0) upper -= 8;
          else lower -= 8;
        }
        if (upper < 9)
          cell = TextCell{220, static_cast<uint8_t>((lower & 15) | (upper & 7) << 4)};
        else
          cell = TextCell{223, static_cast<uint8_t>((upper & 15) | (lower & 7) << 4)};
      }
      screen.SetCell(left + x, top + i, cell);
    }
  }
}

void ShowExitScreen(Game& game) {
  if (game.display.DisplayMode != 0) CloseGraphics(game);
  if (game.config.TextColourMode == 0) {
    TextColor(game, kLightCyan);
    TextBackground(game, kBlue);
  }
  ClrScr(game);
  // The fish picture comes from the picture catalogue once it is loaded.
  SetColours(game, kLightCyan, kBlue);
  const uint8_t fg = game.display.TextFg, bg = game.display.TextBg;
  WriteTextAt(game, 23, 1, "Hope you enjoyed running TANGLEFIN!", fg, bg);
  for (int i = 0; i < 3; ++i) WriteTextAt(game, 29, 22 + i, game.MakerLines[static_cast<size_t>(i)], fg, bg);
  SoundSplash(game, 192);
  WriteTextAt(game, 23, 25, "Press any key to exit the program...", kWhite, bg);
  FlushKeys(game);
  WaitKey(game);
  GotoXY(game, 1, 25);
  if (game.screen().Mode() != game.display.StartupTextMode)
    game.screen().SetMode(game.display.StartupTextMode);
  throw ProgramExit{0};
}

void Main(Game& game) {
  auto& d = game.display;
  d.StartupTextMode = ScreenMode::kText80;
  d.DisplayMode = 0;
  d.DisplayAdapter = game.platform.DetectAdapter() == 9 ? 9 : 0;
  LoadConfig(game);
  InitialiseTables(game);
  ShowTitle(game);
  d.DisplayMode = d.DisplayAdapter;
  SeedRandom(game);
  // The catalogue files and the screensaver come here once they are part of the game; the
  // screensaver leaves the text screen behind it.
  d.DisplayMode = 0;
  MainMenu(game);
  ShowExitScreen(game);
}

}  // namespace tanglefin
