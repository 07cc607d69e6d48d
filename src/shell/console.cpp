// The console toolkit: keys, line input, text at positions, menus and the colour rules.
#include "shell/console.h"
#include "shell/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "shell/game.h"

namespace tanglefin {

namespace {

bool InGraphics(const Game& game) { return game.display.DisplayMode != 0; }

}  // namespace

void TextColor(const Game& game, uint8_t fg) {
  game.console.TextAttr =
      static_cast<uint8_t>((game.console.TextAttr & 0x70) | (fg & 15) | (fg > 15 ? 0x80 : 0));
}

void TextBackground(const Game& game, uint8_t bg) {
  game.console.TextAttr = static_cast<uint8_t>((game.console.TextAttr & 0x8F) | ((bg & 7) << 4));
}

void ClrScr(const Game& game) { game.screen().ClearText(game.console.TextAttr); }

void GotoXY(const Game& game, int col, int row) { game.screen().GotoXY(col, row); }

void Write(const Game& game, const std::string& text) {
  game.screen().WriteText(text, game.console.TextAttr);
}

void WriteLn(const Game& game, const std::string& text) { Write(game, text + "\r\n"); }

uint8_t ReadKeyByte(Game& game) { return game.platform.ReadKey(); }

bool KeyWaiting(Game& game) { return game.platform.KeyPressed(); }

void WaitKey(Game& game) {
  // A wait for any key: its hint says so, unless the screen's own hint does already.
  std::optional<HintScope> hint;
  if (!AnyKeyHint(game.console.hintScreen)) hint.emplace(game, HintScreen::kAnyKey);
  if (ReadKeyByte(game) == 0) ReadKeyByte(game);
}

uint8_t AskYesNo(Game& game) {
  HintScope hint(game, HintScreen::kNone);  // the question names its keys
  for (;;) {
    uint8_t k = ReadKeyByte(game);
    if (k == 0) k = ReadKeyByte(game);
    if (k == 'Y' || k == 'y') return 1;
    if (k == 'N' || k == 'n') return 0;
  }
}

void FlushKeys(Game& game) {
  while (KeyWaiting(game)) {
    if (ReadKeyByte(game) == 0) ReadKeyByte(game);
  }
}

void GraphicsPosition(const Game& game, int col, int row, int& x, int& y) {
  x = 16 * (col - 1);
  // Rows are spread over the screen's height: 2.4 pixels a unit on 480 lines, 1.75 on 350.
  y = Screen::GridY(row, game.platform.GetScreen().Height());
}

std::string ReadLine(Game& game, size_t maxLength) {
  HintScope hint(game, HintScreen::kNone);  // a prompt says what to type
  std::string line;
  Screen& screen = game.screen();
  // Where the line starts; typed text runs on past the last column into the next row as on a
  // console, and the row moves up when the screen scrolls under it.
  const int col = std::clamp(screen.CursorCol(), 1, screen.Columns());
  int row = screen.CursorRow();
  const int columns = screen.Columns();
  auto cellOf = [&](size_t index, int& c, int& r) {
    const int p = col - 1 + static_cast<int>(index);
    c = p % columns + 1;
    r = row + p / columns;
  };
  auto placeCursor = [&](size_t index) {
    int c = 0, r = 0;
    cellOf(index, c, r);
    screen.GotoXY(c, r);
  };
  auto erase = [&](size_t index) {
    int c = 0, r = 0;
    cellOf(index, c, r);
    if (InGraphics(game)) {
      int x = 0, y = 0;
      GraphicsPosition(game, c, r, x, y);
      screen.Bar(x, y, x + 7, y + 7, game.console.TextAttr >> 4 & 7);
    } else {
      screen.SetCell(c, r, TextCell{' ', game.console.TextAttr});
    }
  };
  auto append = [&](uint8_t ch, size_t index) {
    int c = 0, r = 0;
    cellOf(index, c, r);
    if (InGraphics(game)) {
      // The cell is cleared first: the character is drawn over what was there.
      erase(index);
      int x = 0, y = 0;
      GraphicsPosition(game, c, r, x, y);
      screen.OutTextXY(x, y, std::string(1, static_cast<char>(ch)), game.console.TextAttr & 15);
      return;
    }
    screen.GotoXY(c, r);
    screen.WriteText(std::string(1, static_cast<char>(ch)), game.console.TextAttr);
    // Past the last cell of the screen the console scrolled up a row, and the line with it.
    int nc = 0, nr = 0;
    cellOf(index + 1, nc, nr);
    if (nr > Screen::kRows) --row;
  };
  for (;;) {
    uint8_t k = ReadKeyByte(game);
    if (k == 0) {
      ReadKeyByte(game);  // extended keys do not edit the line
      continue;
    }
    if (k == 13) break;
    if (k == 8) {
      if (!line.empty()) {
        line.pop_back();
        erase(line.size());
        if (!InGraphics(game)) placeCursor(line.size());
      }
      continue;
    }
    if (k == 27) {
      // Escape clears what was typed.
      while (!line.empty()) {
        line.pop_back();
        erase(line.size());
      }
      if (!InGraphics(game)) placeCursor(0);
      continue;
    }
    if (k < 32 || line.size() >= maxLength) continue;
    append(k, line.size());
    line.push_back(static_cast<char>(k));
  }
  if (!InGraphics(game)) {
    placeCursor(line.size());
    screen.WriteText("\r\n", game.console.TextAttr);
  }
  return line;
}

uint8_t ReadSmallNumber(Game& game) {
  const std::optional<long long> value = ParseWholeNumber(ReadLine(game));
  return value && *value >= 1 && *value <= 255 ? static_cast<uint8_t>(*value) : 0;
}

void WriteAt(const Game& game, int col, int row, uint8_t fg, uint8_t bg) {
  Screen& screen = game.screen();
  const std::string& text = game.console.LineBuffer;
  if (!InGraphics(game)) {
    screen.GotoXY(col, row);
    TextColor(game, fg);
    TextBackground(game, bg);
    screen.WriteText(text, game.console.TextAttr);
    return;
  }
  int x = 0, y = 0;
  GraphicsPosition(game, col, row, x, y);
  screen.SetBackgroundColour(bg);
  if (game.display.TwoPages) {
    screen.SetActivePage(game.display.ShowPage);
    screen.OutTextXY(x, y, text, fg);
    screen.SetActivePage(game.display.DrawPage);
  }
  screen.OutTextXY(x, y, text, fg);
}

void WriteOnBar(const Game& game, int col, int row, uint8_t fg, uint8_t bg) {
  Screen& screen = game.screen();
  const std::string& text = game.console.LineBuffer;
  int x = 0, y = 0;
  GraphicsPosition(game, col, row, x, y);
  const int right = x + 8 * static_cast<int>(text.size()) - 1;
  auto draw = [&] {
    if (!text.empty()) screen.Bar(x, y, right, y + 7, bg);
    // Glyph pixels in colour 0 show the screen's background colour, which stays as it is.
    screen.OutTextXY(x, y, text, fg);
  };
  if (game.display.TwoPages) {
    screen.SetActivePage(game.display.ShowPage);
    draw();
    screen.SetActivePage(game.display.DrawPage);
  }
  draw();
}

void WriteTextAt(const Game& game, int col, int row, const std::string& text, uint8_t fg,
                 uint8_t bg) {
  game.console.LineBuffer = text.substr(0, 80);
  WriteAt(game, col, row, fg, bg);
}

void MenuLinePosition(uint8_t count, uint8_t col, uint8_t row, uint8_t twoColumns, int i,
                      int& lineCol, int& lineRow) {
  const int half = count / 2;
  if (twoColumns == 1 && i > half) {
    lineCol = col + 40;
    lineRow = row - half + i;
  } else {
    lineCol = col;
    lineRow = row + i;
  }
}

uint8_t SetMenuLines(Game& game, std::initializer_list<std::string> lines) {
  uint8_t n = 0;
  for (const std::string& line : lines) game.console.MenuLines[++n] = line;
  return n;
}

void Menu(Game& game, uint8_t count, uint8_t col, uint8_t row, uint8_t twoColumns,
          uint8_t& selection, uint8_t eightSelects) {
  HintScope hint(game, HintScreen::kNone);  // a menu shows its choices
  auto& d = game.display;
  auto draw = [&](int i, bool highlighted) {
    int c = 0, r = 0;
    MenuLinePosition(count, col, row, twoColumns, i, c, r);
    game.console.LineBuffer = game.console.MenuLines[i];
    if (InGraphics(game)) {
      // On the graphics screen the background colour is the whole screen's: a highlight drawn
      // with it would turn every black pixel into the text colour. The line's own cells get a
      // bar of its background instead (the highlight's, or the menu's to take a highlight away).
      const uint8_t fg = highlighted ? d.TextBg : d.TextFg, bg = highlighted ? d.TextFg : d.TextBg;
      game.screen().SetBackgroundColour(d.TextBg);
      WriteOnBar(game, c, r, fg, bg);
      return;
    }
    if (!highlighted) {
      WriteAt(game, c, r, d.TextFg, d.TextBg);
      return;
    }
    uint8_t fg = d.TextBg, bg = d.TextFg;
    if (!InGraphics(game)) {
      // Text backgrounds have only eight colours; a bright foreground's twin needs white text.
      if (d.TextFg > 7) bg = static_cast<uint8_t>(d.TextFg - 8);
      if (d.TextFg == d.TextBg + 8) fg = 15;
    }
    WriteAt(game, c, r, fg, bg);
  };
  for (int i = 1; i <= count; ++i) draw(i, false);
  // Once a key ends the menu, the cursor comes back from where it was parked to the start of the
  // row below the menu, so that a line written next (a file that is missing) starts at the
  // start of a line instead of being split from the screen's last cell.
  auto unpark = [&] {
    int lowest = row;
    for (int i = 1; i <= count; ++i) {
      int c = 0, r = 0;
      MenuLinePosition(count, col, row, twoColumns, i, c, r);
      lowest = std::max(lowest, r);
    }
    game.screen().GotoXY(1, std::min(lowest + 1, 25));
  };
  for (;;) {
    if (selection >= 1 && selection <= count) draw(selection, true);
    game.screen().GotoXY(81, 26);
    uint8_t k = ReadKeyByte(game);
    if (k == 0) k = ReadKeyByte(game);
    TextColor(game, d.TextFg);
    TextBackground(game, d.TextBg);
    const uint8_t before = selection;
    bool chosen = false;
    if (k == 13 || k == 32) {
      chosen = true;
    } else if (k == 77 || k == 80) {
      selection = selection >= count ? 1 : static_cast<uint8_t>(selection + 1);
    } else if (k == 72 || k == 75) {
      selection = selection <= 1 ? count : static_cast<uint8_t>(selection - 1);
    } else if (k >= '1' && k <= '9') {
      if (k - '0' <= count) selection = static_cast<uint8_t>(k - '0');
      if (k == '8' && eightSelects != 0) selection = eightSelects;
    } else if (k >= 'A' && k <= 'Z') {
      if (k - 55 <= count) selection = static_cast<uint8_t>(k - 55);
    } else if (k >= 'a' && k <= 'z') {
      if (k - 87 <= count) selection = static_cast<uint8_t>(k - 87);
    } else if (k == 27) {
      if (before >= 1 && before <= count) draw(before, false);
      selection = 0;
      unpark();
      return;
    }
    if (chosen) {
      unpark();
      return;
    }
    if (selection != before && before >= 1 && before <= count) draw(before, false);
  }
}

void ShowMessageLines(Game& game, uint8_t count, uint8_t colour) {
  for (int i = 1; i <= count; ++i) {
    game.console.LineBuffer = game.console.MenuLines[i];
    WriteAt(game, 1, 21 + i, colour, 0);
  }
}

void SetColours(const Game& game, uint8_t fg, uint8_t bg) {
  game.display.TextFg = fg;
  game.display.TextBg = bg;
  ApplyColourMode(game);
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
}

void ApplyColourMode(const Game& game) {
  const uint8_t mode = game.config.TextColourMode;
  if (mode != 0) {
    game.display.TextBg = 0;
    game.display.TextFg = mode;
  }
}

void ResetColours(const Game& game) {
  game.display.TextFg = 11;
  game.display.TextBg = 1;
  ApplyColourMode(game);
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
}

void ClearGameScreen(const Game& game) {
  Screen& screen = game.screen();
  if (game.display.DisplayAdapter == 0) {
    ClrScr(game);
    return;
  }
  if (game.display.TwoPages) {
    const int active = screen.ActivePage();
    for (int p = 0; p < screen.Pages(); ++p) {
      screen.SetActivePage(p);
      screen.ClearPage();
    }
    screen.SetActivePage(active);
  } else {
    screen.ClearPage();
  }
}

uint8_t Clamp(uint8_t low, uint8_t high, long value) {
  if (value > high) return high;
  if (value < low) return low;
  return static_cast<uint8_t>(value);
}

void ShowPlayerLine(const Game& game, int player, bool shortBar) {
  // The name's padding is left off; on the graphics screen blanks draw nothing anyway.
  WriteTextAt(game, 1, 1, "Player: " + TrimRight(game.CharacterSlots[player].Name), 7, 0);
  if (!shortBar) {
    WriteTextAt(game, 16, 1, "TANGLEFIN 2.31", 7, 0);
    WriteTextAt(game, 34, 1, "F1 Help", 7, 0);
  }
  WriteTextAt(game, 35, 13, "Time", 7, 0);
  WriteTextAt(game, 35, 14, "Left:", 7, 0);
  WriteTextAt(game, 35, 15, std::to_string(static_cast<long>(game.Players[player].TimeLeft)), 7, 0);
}

void ShowStatusBar(Game& game, int player, bool shortBar) {
  DrawStatusBar(game, player, shortBar);
  NoteMinutesShown(game.Players[player]);
}

void NoteMinutesShown(PlayerSession& p) {
  p.MinutesLeft = static_cast<uint16_t>(static_cast<long>(p.TimeLeft));
}

void DrawStatusBar(const Game& game, int player, bool shortBar) {
  ShowPlayerLine(game, player, shortBar);
  const PlayerSession& p = game.Players[player];
  WriteTextAt(game, 33, 10, "Motor On", p.MotorOn != 0 ? 7 : 0, 0);
  std::string world = game.world.WorldName.substr(0, 24);
  if (game.world.WorldNumber == 5) world += "r";
  WriteTextAt(game, 9, 25, "World: " + world, 7, 0);
}

bool NeedsHook(uint8_t item) { return (item >= 1 && item <= 29) || item == 42; }

void CloseDataFile(Game& game) { game.SharedInput.file.reset(); }

}  // namespace tanglefin
