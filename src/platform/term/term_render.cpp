// Showing the PC text screen on a terminal: frames of cells and the escape codes between them.
#include "platform/term/term_render.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace tanglefin {

namespace {

// The ANSI colour number of each of the eight PC colours (the PC puts blue in bit 0, ANSI red).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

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

uint8_t ScreenBackground(const Screen& screen) {
  if (screen.IsGraphics()) return 0;
  std::array<int, 8> count{};
  const int columns = screen.Columns();
  for (int col = 1; col <= columns; ++col) {
    ++count[(screen.Cell(col, 1).attr >> 4) & 7];
    ++count[(screen.Cell(col, Screen::kRows).attr >> 4) & 7];
  }
  for (int row = 2; row < Screen::kRows; ++row) {
    ++count[(screen.Cell(1, row).attr >> 4) & 7];
    ++count[(screen.Cell(columns, row).attr >> 4) & 7];
  }
  // Of equal counts the lower colour (black before the others).
  return static_cast<uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

TermFrame CaptureFrame(const Screen& screen, const std::string& hint) {
  TermFrame frame;
  frame.hint = hint;
  frame.margin = ScreenBackground(screen);
  frame.cells.fill(TextCell{' ', static_cast<uint8_t>(frame.margin << 4 | frame.margin)});
  if (screen.IsGraphics()) return frame;
  const int columns = screen.Columns();
  const int offset = columns == 40 ? TermFrame::kCentredOffset : 0;
  for (int row = 1; row <= TermFrame::kRows; ++row) {
    for (int col = 1; col <= columns; ++col)
      frame.At(col + offset, row) = VisibleCell(screen.Cell(col, row));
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

namespace {

// The colours the terminal writes in; -1 where they are not known.
struct PenState {
  int fg = -1;
  int bg = -1;
  int blink = -1;
};

// The shortest select-graphic-rendition sequence from `pen` to `attr`: the whole attribute, or
// only the parts that change.
void ChangePen(std::string& out, PenState& pen, uint8_t attr, const TermStyle& style) {
  const int fg = attr & 15, bg = (attr >> 4) & 7, blink = (attr & 0x80) ? 1 : 0;
  if (pen.fg == fg && pen.bg == bg && pen.blink == blink) return;
  std::string whole = AttributeSgr(attr, style);
  if (pen.fg >= 0 && pen.bg >= 0 && pen.blink >= 0) {
    std::string delta = "\x1b[";
    bool first = true;
    auto separate = [&] {
      if (!first) delta += ';';
      first = false;
    };
    if (pen.blink != blink) {
      separate();
      delta += blink ? "5" : "25";
    }
    if (pen.fg != fg) {
      separate();
      AppendColour(delta, fg, false, style);
    }
    if (pen.bg != bg) {
      separate();
      AppendColour(delta, bg, true, style);
    }
    delta += 'm';
    if (delta.size() < whole.size()) whole = std::move(delta);
  }
  out += whole;
  pen = PenState{fg, bg, blink};
}

size_t GlyphBytes(uint8_t ch) {
  std::string s;
  AppendGlyph(s, ch);
  return s.size();
}

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// A cell that shows two colours, one over the other (a blank, a full, lower or upper half block,
// not blinking): its top and bottom colours. Such cells look the same however they are written,
// so the terminal is sent the writing that costs the fewest bytes.
struct HalfBlocks {
  bool any = false;
  int upper = 0;
  int lower = 0;
  bool operator==(const HalfBlocks&) const = default;
};

HalfBlocks HalfBlocksOf(const TextCell& cell) {
  if (cell.attr & 0x80) return {};
  const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
  switch (cell.ch) {
    case 0:
    case ' ':
    case 255:
      return {true, bg, bg};
    case 219:
      return {true, fg, fg};
    case 220:
      return {true, bg, fg};
    case 223:
      return {true, fg, bg};
    default:
      return {};
  }
}

bool IsBlank(const TextCell& cell) { return cell.ch == 0 || cell.ch == ' ' || cell.ch == 255; }

// Whether the terminal's cell `shown` already shows `wanted`. A blank the game wants is a blank
// in the terminal too (never a block in its colour), so that what is copied off the screen reads
// as the game's screen.
bool LooksTheSame(const TextCell& shown, const TextCell& wanted) {
  if (shown == wanted) return true;
  if (IsBlank(wanted) && !IsBlank(shown)) return false;
  const HalfBlocks look = HalfBlocksOf(shown);
  return look.any && look == HalfBlocksOf(wanted);
}

size_t PenCost(const PenState& pen, uint8_t attr, const TermStyle& style) {
  std::string out;
  PenState p = pen;
  ChangePen(out, p, attr, style);
  return out.size();
}

// The cheapest writing of a cell from the colours in force.
TextCell CheapestWriting(const TextCell& cell, const PenState& pen, const TermStyle& style) {
  const HalfBlocks look = HalfBlocksOf(cell);
  if (!look.any) return cell;
  TextCell options[2];
  int count = 0;
  auto attr = [](int fg, int bg) { return static_cast<uint8_t>(fg | bg << 4); };
  if (look.upper == look.lower) {
    const int c = look.upper;
    if (c < 8) options[count++] = TextCell{' ', attr(pen.fg >= 0 ? pen.fg : 7, c)};
    if (!IsBlank(cell)) options[count++] = TextCell{219, attr(c, pen.bg >= 0 ? pen.bg : 0)};
  } else {
    if (look.upper < 8) options[count++] = TextCell{220, attr(look.lower, look.upper)};
    if (look.lower < 8) options[count++] = TextCell{223, attr(look.upper, look.lower)};
  }
  if (count == 0) return cell;
  TextCell best = options[0];
  size_t bestCost = PenCost(pen, best.attr, style) + GlyphBytes(best.ch);
  for (int i = 1; i < count; ++i) {
    const size_t cost = PenCost(pen, options[i].attr, style) + GlyphBytes(options[i].ch);
    if (cost < bestCost) best = options[i], bestCost = cost;
  }
  return best;
}

}  // namespace

std::string RenderFrame(const TermFrame* previous, const TermFrame& next, const TermStyle& style,
                        const TermLayout& layout, TermFrame* showsOut) {
  // What the terminal shows afterwards (given back at the end: `showsOut` may be `previous`).
  TermFrame showsNow = next;
  TermFrame* shows = showsOut != nullptr ? &showsNow : nullptr;
  // A new margin colour repaints everything round the screen: drawn whole.
  if (previous != nullptr && previous->margin != next.margin) previous = nullptr;
  std::string out;
  const int left = layout.Left();
  const int top = layout.Top();
  bool cursorHidden = false;  // hidden by this output
  PenState pen;
  if (previous == nullptr) {
    out += "\x1b[?25l";
    // The whole terminal cleared in the margin's colour (terminals erase in the background
    // colour in force), then every cell of the screen written.
    ChangePen(out, pen, static_cast<uint8_t>(next.margin << 4 | next.margin), style);
    out += "\x1b[H\x1b[2J";
    cursorHidden = true;
  }
  int atCol = 0;  // where the terminal's cursor is after the last cell written; 0 = not known
  int atRow = 0;
  bool wroteCells = false;
  for (int row = 1; row <= TermFrame::kRows; ++row) {
    for (int col = 1; col <= TermFrame::kColumns; ++col) {
      if (previous != nullptr && LooksTheSame(previous->At(col, row), next.At(col, row))) {
        if (shows != nullptr) shows->At(col, row) = previous->At(col, row);
        continue;
      }
      if (!cursorHidden && previous->cursorVisible) {
        // Keep the cursor from flickering across the screen while the cells are written.
        out += "\x1b[?25l";
        cursorHidden = true;
      }
      if (atRow != row || atCol != col) {
        // To a cell further along the row: over the cells between when writing them again in the
        // colours in force is shorter than a move, else the shorter of the two moves.
        bool moved = false;
        if (atRow == row && atCol > 0 && col > atCol) {
          const int gap = col - atCol;
          const size_t forward = 3 + static_cast<size_t>(Digits(gap));
          size_t again = 0;
          bool same = true;
          for (int c = atCol; c < col && same; ++c) {
            const TextCell& between = next.At(c, row);
            const int fg = between.attr & 15, bg = (between.attr >> 4) & 7;
            const int blink = (between.attr & 0x80) ? 1 : 0;
            same = pen.fg == fg && pen.bg == bg && pen.blink == blink;
            again += GlyphBytes(between.ch);
          }
          if (same && again <= forward) {
            for (int c = atCol; c < col; ++c) AppendGlyph(out, next.At(c, row).ch);
          } else if (forward < 4u + Digits(row + top) + Digits(col + left)) {
            out += "\x1b[";
            if (gap > 1) AppendNumber(out, gap);
            out += 'C';
          } else {
            MoveTo(out, col + left, row + top);
          }
          moved = true;
        }
        if (!moved) MoveTo(out, col + left, row + top);
      }
      const TextCell cell = CheapestWriting(next.At(col, row), pen, style);
      if (shows != nullptr) shows->At(col, row) = cell;
      ChangePen(out, pen, cell.attr, style);
      AppendGlyph(out, cell.ch);
      wroteCells = true;
      atRow = row;
      // Autowrap is off, so the last column of the terminal leaves the cursor where it is.
      atCol = col < TermFrame::kColumns ? col + 1 : 0;
    }
  }
  const int hintRow = layout.HintRow();
  if (hintRow > 0 && (previous == nullptr || previous->hint != next.hint)) {
    // The hint row in the margin's colour, the text in a colour that reads on it, the rest of the
    // row blank, so an old hint leaves nothing behind.
    MoveTo(out, 1, hintRow);
    const uint8_t fg = next.margin == 7 ? 0 : 15;
    ChangePen(out, pen, static_cast<uint8_t>(next.margin << 4 | fg), style);
    const int width = layout.columns;
    const int length = std::min<int>(width, static_cast<int>(next.hint.size()));
    const int start = (width - length) / 2;
    out.append(static_cast<size_t>(start), ' ');
    for (int i = 0; i < length; ++i) AppendGlyph(out, static_cast<uint8_t>(next.hint[i]));
    out.append(static_cast<size_t>(width - start - length), ' ');
    wroteCells = true;
  }
  const bool wasVisible = previous != nullptr && previous->cursorVisible && !cursorHidden;
  if (next.cursorVisible) {
    const bool moved = previous == nullptr || previous->cursorCol != next.cursorCol ||
                       previous->cursorRow != next.cursorRow;
    if (wroteCells || moved || !wasVisible)
      MoveTo(out, next.cursorCol + left, next.cursorRow + top);
    if (!wasVisible) out += "\x1b[?25h";
  } else if (wasVisible) {
    out += "\x1b[?25l";
  }
  if (showsOut != nullptr) *showsOut = showsNow;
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
