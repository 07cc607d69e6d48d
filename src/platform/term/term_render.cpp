// Showing the PC text screen on a terminal: frames of cells and the escape codes between them.
#include "platform/term/term_render.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace tanglefin {

namespace {

// The ANSI colour number of each of the eight PC colours (the PC puts blue in bit 0, ANSI red).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr TextCell kBlackCell{' ', 0x00};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void MoveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

void AppendColour(std::string& out, int pcColour, bool background, const TermStyle& style) {
  if (style.trueColour) {
    const Rgb& rgb = PcPalette()[pcColour];
    out += background ? "48;2;" : "38;2;";
    AppendNumber(out, rgb.r);
    out += ';';
    AppendNumber(out, rgb.g);
    out += ';';
    AppendNumber(out, rgb.b);
  } else {
    int base = background ? 40 : (pcColour >= 8 ? 90 : 30);
    AppendNumber(out, base + kAnsiOfPc[pcColour & 7]);
  }
}

void AppendGlyph(std::string& out, uint8_t ch) {
  char32_t cp = Cp437ToUnicode(ch);
  // Never send a control code to the terminal, whatever the table holds.
  if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) cp = U' ';
  AppendUtf8(out, cp);
}

bool ShowsNothing(const TextCell& cell) {
  return (cell.ch == 0 || cell.ch == ' ' || cell.ch == 255) && ((cell.attr >> 4) & 7) == 0;
}

// Splits a text into lines of at most `width` characters at spaces (a longer word is cut).
std::vector<std::string> Wrap(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

bool WantsTrueColour(const char* colorterm) {
  return colorterm != nullptr &&
         (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

TermFrame CaptureFrame(const Screen& screen) {
  TermFrame frame;
  frame.cells.fill(kBlackCell);
  if (screen.IsGraphics()) return frame;
  const int columns = screen.Columns();
  const int offset = columns == 40 ? TermFrame::kCentredOffset : 0;
  for (int row = 1; row <= TermFrame::kRows; ++row) {
    for (int col = 1; col <= columns; ++col) frame.At(col + offset, row) = screen.Cell(col, row);
  }
  const int cursorCol = screen.CursorCol();
  const int cursorRow = screen.CursorRow();
  frame.cursorVisible = screen.CursorOnScreen() && cursorCol >= 1 && cursorCol <= columns &&
                        cursorRow >= 1 && cursorRow <= TermFrame::kRows;
  if (frame.cursorVisible) {
    frame.cursorCol = cursorCol + offset;
    frame.cursorRow = cursorRow;
  }
  return frame;
}

std::string AttributeSgr(uint8_t attr, const TermStyle& style) {
  std::string out = "\x1b[0;";
  if (attr & 0x80) out += "5;";
  AppendColour(out, attr & 15, false, style);
  out += ';';
  AppendColour(out, (attr >> 4) & 7, true, style);
  out += 'm';
  return out;
}

std::string RenderFrame(const TermFrame* previous, const TermFrame& next, const TermStyle& style) {
  std::string out;
  bool cursorHidden = false;  // hidden by this output
  if (previous == nullptr) {
    out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    cursorHidden = true;
  }
  int atCol = 0;  // where the terminal's cursor is after the last cell written; 0 = not known
  int atRow = 0;
  int attr = -1;  // the attribute the terminal writes in now; -1 = not known
  bool wroteCells = false;
  for (int row = 1; row <= TermFrame::kRows; ++row) {
    for (int col = 1; col <= TermFrame::kColumns; ++col) {
      const TextCell& cell = next.At(col, row);
      if (previous != nullptr && previous->At(col, row) == cell) continue;
      if (!cursorHidden && previous->cursorVisible) {
        // Keep the cursor from flickering across the screen while the cells are written.
        out += "\x1b[?25l";
        cursorHidden = true;
      }
      if (atRow != row || atCol != col) MoveTo(out, col, row);
      if (attr != cell.attr) {
        out += AttributeSgr(cell.attr, style);
        attr = cell.attr;
      }
      AppendGlyph(out, cell.ch);
      wroteCells = true;
      atRow = row;
      // Autowrap is off, so the last column leaves the cursor where it is.
      atCol = col < TermFrame::kColumns ? col + 1 : 0;
    }
  }
  const bool wasVisible = previous != nullptr && previous->cursorVisible && !cursorHidden;
  if (next.cursorVisible) {
    const bool moved = previous == nullptr || previous->cursorCol != next.cursorCol ||
                       previous->cursorRow != next.cursorRow;
    if (wroteCells || moved || !wasVisible) MoveTo(out, next.cursorCol, next.cursorRow);
    if (!wasVisible) out += "\x1b[?25h";
  } else if (wasVisible) {
    out += "\x1b[?25l";
  }
  return out;
}

std::string RenderFinalScreen(const TermFrame& frame, const TermStyle& style) {
  int lastRow = 0;
  for (int row = 1; row <= TermFrame::kRows; ++row) {
    for (int col = 1; col <= TermFrame::kColumns; ++col) {
      if (!ShowsNothing(frame.At(col, row))) lastRow = row;
    }
  }
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    int lastCol = 0;
    for (int col = 1; col <= TermFrame::kColumns; ++col) {
      if (!ShowsNothing(frame.At(col, row))) lastCol = col;
    }
    int attr = -1;
    for (int col = 1; col <= lastCol; ++col) {
      const TextCell& cell = frame.At(col, row);
      if (attr != cell.attr) {
        out += AttributeSgr(cell.attr, style);
        attr = cell.attr;
      }
      AppendGlyph(out, cell.ch);
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

bool TerminalLargeEnough(int columns, int rows) {
  return columns >= kMinTerminalColumns && rows >= kMinTerminalRows;
}

std::string RenderSizeMessage(int columns, int rows) {
  const size_t width = columns > 0 ? static_cast<size_t>(columns) : 1;
  const int height = rows > 0 ? rows : 1;
  std::vector<std::string> lines;
  for (const std::string& text :
       {std::string("Please make the terminal at least 80 x 25"),
        "(it is " + std::to_string(columns) + " x " + std::to_string(rows) + " now)",
        std::string("Ctrl+C ends the game.")}) {
    for (std::string& line : Wrap(text, width)) lines.push_back(std::move(line));
  }
  if (lines.size() > static_cast<size_t>(height)) lines.resize(height);
  std::string out = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  const int top = 1 + (height - static_cast<int>(lines.size())) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int left = 1 + static_cast<int>(width - lines[i].size()) / 2;
    MoveTo(out, left, top + static_cast<int>(i));
    out += lines[i];
  }
  return out;
}

}  // namespace tanglefin
