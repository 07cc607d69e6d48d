// Showing the PC text screen on a terminal: frames of cells and the escape codes between them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace tanglefin {

// What the terminal shows: always 80x25 cells at its top left corner. The 40-column mode is shown
// centred in it (terminal columns 21..60, the rest black), one terminal cell a character, which
// keeps its texts readable; the graphics modes, which the game does not use without a graphics
// adapter, show a black screen.
struct TermFrame {
  static constexpr int kColumns = 80;
  static constexpr int kRows = Screen::kRows;
  static constexpr int kCentredOffset = 20;  // terminal columns left of a 40-column screen

  std::array<TextCell, kColumns * kRows> cells{};
  bool cursorVisible = false;
  int cursorCol = 1;  // terminal cell, 1-based
  int cursorRow = 1;

  const TextCell& At(int col, int row) const { return cells[(row - 1) * kColumns + (col - 1)]; }
  TextCell& At(int col, int row) { return cells[(row - 1) * kColumns + (col - 1)]; }
  bool operator==(const TermFrame&) const = default;
};

// How colours are written.
struct TermStyle {
  bool trueColour = false;  // 24-bit escapes with the exact VGA palette, else the 16 ANSI colours
};

// True when the COLORTERM value announces 24-bit colour.
bool WantsTrueColour(const char* colorterm);

// The frame that shows the screen as it is now.
TermFrame CaptureFrame(const Screen& screen);

// The escape codes that turn the terminal from showing `previous` into showing `next`: only the
// cells that differ are written. Without a previous frame the terminal is cleared and drawn whole.
std::string RenderFrame(const TermFrame* previous, const TermFrame& next, const TermStyle& style);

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
