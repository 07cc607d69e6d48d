// Showing the PC text screen on a terminal: frames of cells and the escape codes between them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace tanglefin {

// What the terminal shows: the game's 80x25 cells, centred in the terminal (TermLayout), with
// everything round them in the screen's background colour. The 40-column mode is shown centred in
// the 80 columns (terminal columns 21..60 of them), one terminal cell a character, which keeps its
// texts readable; the graphics modes, which the game does not use without a graphics adapter, show
// a black screen. A cell whose foreground is its background shows only the background: the game
// erases by writing text again in colour 0 on colour 0, and that text must not stay in the
// terminal (where copying, capture-pane and screen readers would find it).
struct TermFrame {
  static constexpr int kColumns = 80;
  static constexpr int kRows = Screen::kRows;
  static constexpr int kCentredOffset = 20;  // terminal columns left of a 40-column screen

  std::array<TextCell, kColumns * kRows> cells{};
  bool cursorVisible = false;
  int cursorCol = 1;  // terminal cell, 1-based
  int cursorRow = 1;
  uint8_t margin = 0;  // the PC colour (0..7) round the game's screen
  std::string hint;    // the line under the screen (code page 437); empty: none

  const TextCell& At(int col, int row) const { return cells[(row - 1) * kColumns + (col - 1)]; }
  TextCell& At(int col, int row) { return cells[(row - 1) * kColumns + (col - 1)]; }
  bool operator==(const TermFrame&) const = default;
};

// The terminal's size: the frame is drawn centred in it, and the row under the game's screen,
// when there is one, carries the hint.
struct TermLayout {
  int columns = TermFrame::kColumns;
  int rows = TermFrame::kRows;
  bool operator==(const TermLayout&) const = default;
  int Left() const {
    return columns > TermFrame::kColumns ? (columns - TermFrame::kColumns) / 2 : 0;
  }
  int Top() const { return rows > TermFrame::kRows ? (rows - TermFrame::kRows) / 2 : 0; }
  // The terminal row of the hint, or 0 when the terminal has no row under the screen.
  int HintRow() const { return rows > TermFrame::kRows ? Top() + TermFrame::kRows + 1 : 0; }
};

// How colours are written.
struct TermStyle {
  bool trueColour = false;  // 24-bit escapes with the exact VGA palette, else the 16 ANSI colours
};

// True when the COLORTERM value announces 24-bit colour.
bool WantsTrueColour(const char* colorterm);

// The frame that shows the screen as it is now, with the hint under it.
TermFrame CaptureFrame(const Screen& screen, const std::string& hint = {});

// The background colour of a screen: the one most of the cells round its edge have.
uint8_t ScreenBackground(const Screen& screen);

// The escape codes that turn a terminal of `layout` from showing `previous` into showing `next`:
// only the cells that differ are written, each colour change with only the colours that change.
// Without a previous frame (or with a new margin colour) the terminal is cleared and drawn whole.
// A cell may be written otherwise than the frame has it when it looks the same (a half block for
// the other half block in swapped colours, a one-colour block as a blank in that colour; never a
// blank as a block): `shows`, when given, receives what the terminal shows afterwards, which is
// the `previous` of the next call.
std::string RenderFrame(const TermFrame* previous, const TermFrame& next, const TermStyle& style,
                        const TermLayout& layout = {}, TermFrame* shows = nullptr);

// The select-graphic-rendition sequence of a PC attribute (blink becomes SGR 5).
std::string AttributeSgr(uint8_t attr, const TermStyle& style);

// The last screen as lines of text for the terminal's normal screen once the program has ended:
// the rows down to the last one with something on it, each up to its last visible cell, in colour,
// with the attributes reset and a line break after each row.
std::string RenderFinalScreen(const TermFrame& frame, const TermStyle& style);

// The game needs an 80x25 terminal.
constexpr int kMinTerminalColumns = 80;
constexpr int kMinTerminalRows = 25;
bool TerminalLargeEnough(int columns, int rows);
// What a too small terminal shows instead of the game: the request to make it larger, wrapped to
// the width there is, with its present size.
std::string RenderSizeMessage(int columns, int rows);

}  // namespace tanglefin
