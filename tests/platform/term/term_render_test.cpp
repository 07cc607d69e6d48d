// Tests of the terminal renderer: what a terminal shows after the escape codes for a screen.
#include "platform/term/term_render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/term/virtual_terminal.h"

namespace tanglefin {
namespace {

using test::VirtualTerminal;

const TermStyle kAnsi{false};
const TermStyle kTrueColour{true};

// A terminal of the game's size showing `frame` drawn whole.
VirtualTerminal Shown(const TermFrame& frame, const TermStyle& style) {
  VirtualTerminal vt(80, 25);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  vt.Feed(RenderFrame(nullptr, frame, style));
  return vt;
}

void ExpectSameCells(const VirtualTerminal& actual, const VirtualTerminal& expected,
                     const std::string& what) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(actual.At(col, row).Look(), expected.At(col, row).Look())
          << what << " at " << col << "," << row;
    }
  }
  EXPECT_EQ(actual.CursorVisible(), expected.CursorVisible()) << what;
  if (expected.CursorVisible()) {
    EXPECT_EQ(actual.CursorCol(), expected.CursorCol()) << what;
    EXPECT_EQ(actual.CursorRow(), expected.CursorRow()) << what;
  }
}

TEST(TermRender, ColoursMapFromPcToAnsi) {
  // PC colours 0..15 in the order black, blue, green, cyan, red, magenta, brown, light grey, then
  // the bright ones; ANSI numbers red as 1 and blue as 4.
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const auto attr = static_cast<uint8_t>(bg << 4 | fg);
      EXPECT_EQ(AttributeSgr(attr, kAnsi), "\x1b[0;" + std::to_string(foreground[fg]) + ";" +
                                               std::to_string(background[bg]) + "m")
          << "attribute " << int(attr);
    }
  }
}

TEST(TermRender, TrueColourUsesTheVgaPalette) {
  const struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x06, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},        // brown is AA5500
      {0x1E, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},    // yellow on blue
      {0x78, "\x1b[0;38;2;85;85;85;48;2;170;170;170m"},  // dark grey on light grey
      {0x4F, "\x1b[0;38;2;255;255;255;48;2;170;0;0m"},   // white on red
      {0xB0, "\x1b[0;5;38;2;0;0;0;48;2;0;170;170m"},     // blinking black on cyan
  };
  for (const auto& c : cases) EXPECT_EQ(AttributeSgr(c.attr, kTrueColour), c.sgr) << int(c.attr);
}

TEST(TermRender, BlinkBitBecomesSgrBlink) {
  EXPECT_EQ(AttributeSgr(0x8C, kAnsi), "\x1b[0;5;91;40m");
  EXPECT_EQ(AttributeSgr(0xF4, kAnsi), "\x1b[0;5;31;47m");
}

TEST(TermRender, TrueColourIsChosenFromColorterm) {
  EXPECT_TRUE(WantsTrueColour("truecolor"));
  EXPECT_TRUE(WantsTrueColour("24bit"));
  EXPECT_FALSE(WantsTrueColour(nullptr));
  EXPECT_FALSE(WantsTrueColour(""));
  EXPECT_FALSE(WantsTrueColour("256color"));
}

TEST(TermRender, CellsShowCodePage437InTheirColours) {
  Screen screen;
  screen.ClearText(0x07);
  const struct {
    int col;
    uint8_t ch;
    uint8_t attr;
    const char* glyph;
    const char* sgr;
  } cells[] = {
      {1, 201, 0x1E, "\xe2\x95\x94", "0;93;44"},  // double top-left corner
      {2, 205, 0x1E, "\xe2\x95\x90", "0;93;44"},  // double horizontal line
      {3, 220, 0x4F, "\xe2\x96\x84", "0;97;41"},  // lower half block
      {4, 24, 0x07, "\xe2\x86\x91", "0;37;40"},   // up arrow
      {5, 1, 0x0B, "\xe2\x98\xba", "0;96;40"},    // smiley
      {6, 130, 0x0A, "\xc3\xa9", "0;92;40"},      // e acute
      {7, 'A', 0x9C, "A", "0;5;91;44"},           // blinking light red on blue
  };
  for (const auto& c : cells) screen.SetCell(c.col, 1, TextCell{c.ch, c.attr});
  screen.GotoXY(81, 26);
  VirtualTerminal vt = Shown(CaptureFrame(screen), kAnsi);
  for (const auto& c : cells) {
    EXPECT_EQ(vt.At(c.col, 1).glyph, c.glyph) << "column " << c.col;
    EXPECT_EQ(vt.At(c.col, 1).sgr, c.sgr) << "column " << c.col;
  }
  // A zero byte shows as a blank; a blank in any foreground colour looks the same.
  screen.SetCell(8, 1, TextCell{0, 0x70});
  vt = Shown(CaptureFrame(screen), kAnsi);
  EXPECT_EQ(vt.At(8, 1).Look(), "top 7 bottom 7");
  EXPECT_EQ(vt.At(9, 1).Look(), "top 0 bottom 0");
  EXPECT_EQ(vt.At(80, 25).Look(), "top 0 bottom 0");
  EXPECT_TRUE(vt.Unknown().empty());
  EXPECT_EQ(vt.Overflow(), 0);
}

TEST(TermRender, NoControlCodeReachesTheTerminal) {
  Screen screen;
  for (int ch = 0; ch < 256; ++ch) {
    screen.SetCell(ch % 80 + 1, ch / 80 + 1, TextCell{static_cast<uint8_t>(ch), 0x07});
  }
  const std::string out = RenderFrame(nullptr, CaptureFrame(screen), kAnsi);
  for (char c : out) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 0x20 || b == 0x1b) << "control byte " << int(b);
  }
  VirtualTerminal vt = Shown(CaptureFrame(screen), kAnsi);
  EXPECT_TRUE(vt.Unknown().empty());
  for (int ch = 1; ch < 256; ++ch) {
    EXPECT_NE(vt.At(ch % 80 + 1, ch / 80 + 1).glyph, "") << ch;
  }
}

TEST(TermRender, AnUnchangedScreenWritesNothing) {
  Screen screen;
  screen.ClearText(0x1B);
  screen.GotoXY(10, 5);
  screen.WriteText("Hope you enjoyed it", 0x1B);
  const TermFrame frame = CaptureFrame(screen);
  EXPECT_EQ(RenderFrame(&frame, CaptureFrame(screen), kAnsi), "");
  EXPECT_EQ(RenderFrame(&frame, CaptureFrame(screen), kTrueColour), "");
}

TEST(TermRender, OnlyChangedCellsAreWritten) {
  Screen screen;
  screen.ClearText(0x07);
  screen.GotoXY(81, 26);
  const TermFrame before = CaptureFrame(screen);
  screen.SetCell(5, 3, TextCell{219, 0x0E});
  screen.SetCell(80, 25, TextCell{'Z', 0x1F});
  const TermFrame after = CaptureFrame(screen);

  // A terminal that shows '#' everywhere sees only the two cells that changed.
  VirtualTerminal vt(80, 25);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  for (int row = 1; row <= 25; ++row) {
    vt.Feed("\x1b[" + std::to_string(row) + ";1H");
    vt.Feed(std::string(80, '#'));
  }
  vt.Feed(RenderFrame(&before, after, kAnsi));
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const std::string& glyph = vt.At(col, row).glyph;
      if (col == 5 && row == 3) {
        EXPECT_EQ(glyph, "\xe2\x96\x88");  // full block
        EXPECT_EQ(vt.At(col, row).sgr, "0;93;40");
      } else if (col == 80 && row == 25) {
        EXPECT_EQ(glyph, "Z");
        EXPECT_EQ(vt.At(col, row).sgr, "0;97;44");
      } else {
        ASSERT_EQ(glyph, "#") << col << "," << row;
      }
    }
  }
}

TEST(TermRender, ChangesOnTopOfAnyScreenShowTheNewScreen) {
  // Random edits, each drawn as a difference, end up as if the screen had been drawn whole.
  std::mt19937 random(2024);
  for (const TermStyle& style : {kAnsi, kTrueColour}) {
    Screen screen;
    screen.ClearText(0x07);
    TermFrame shown = CaptureFrame(screen);
    VirtualTerminal vt = Shown(shown, style);
    for (int step = 0; step < 60; ++step) {
      const int edits = static_cast<int>(random() % 40);
      for (int i = 0; i < edits; ++i) {
        screen.SetCell(static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1,
                       TextCell{static_cast<uint8_t>(random()), static_cast<uint8_t>(random())});
      }
      if (step % 7 == 3) screen.ClearText(static_cast<uint8_t>(random() & 0x7f));
      if (step % 5 == 1)
        screen.GotoXY(static_cast<int>(random() % 85), static_cast<int>(random() % 28));
      if (step == 30) screen.SetMode(ScreenMode::kText40);
      if (step == 45) screen.SetMode(ScreenMode::kText80);
      const TermFrame next = CaptureFrame(screen);
      vt.Feed(RenderFrame(&shown, next, style));
      shown = next;
      ExpectSameCells(vt, Shown(next, style), "step " + std::to_string(step));
      ASSERT_EQ(vt.Overflow(), 0);
      ASSERT_TRUE(vt.Unknown().empty());
    }
  }
}

TEST(TermRender, CursorShowsOnlyOnTheScreen) {
  Screen screen;
  screen.GotoXY(12, 7);
  TermFrame on = CaptureFrame(screen);
  VirtualTerminal vt = Shown(on, kAnsi);
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorCol(), 12);
  EXPECT_EQ(vt.CursorRow(), 7);

  screen.GotoXY(81, 26);  // where the menus park it
  TermFrame off = CaptureFrame(screen);
  vt.Feed(RenderFrame(&on, off, kAnsi));
  EXPECT_FALSE(vt.CursorVisible());

  screen.GotoXY(1, 25);
  TermFrame back = CaptureFrame(screen);
  vt.Feed(RenderFrame(&off, back, kAnsi));
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorCol(), 1);
  EXPECT_EQ(vt.CursorRow(), 25);
}

TEST(TermRender, FortyColumnsAreShownCentred) {
  Screen screen;
  screen.SetMode(ScreenMode::kText40);
  screen.ClearText(0x1F);
  screen.GotoXY(1, 1);
  screen.WriteText("Player: Bob", 0x07);
  screen.SetCell(40, 25, TextCell{'E', 0x1F});
  VirtualTerminal vt = Shown(CaptureFrame(screen), kAnsi);
  EXPECT_EQ(vt.RowText(1).substr(20, 11), "Player: Bob");
  EXPECT_EQ(vt.RowText(1).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(vt.At(60, 25).glyph, "E");
  EXPECT_EQ(vt.At(60, 25).sgr, "0;97;44");
  // Beside the screen, its background colour.
  EXPECT_EQ(vt.At(20, 25).Look(), "top 1 bottom 1");
  EXPECT_EQ(vt.At(61, 25).Look(), "top 1 bottom 1");
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorCol(), 32);
  EXPECT_EQ(vt.CursorRow(), 1);
}

TEST(TermRender, TextErasedInItsBackgroundColourLeavesBlanks) {
  // The game erases by writing a text again in the background colour; the terminal must hold
  // blanks there, not the old letters, or copying the screen reads garbled lines.
  const struct {
    const char* what;
    uint8_t eraseAttr;
  } cases[] = {{"colour 0 on colour 0", 0x00}, {"blue on blue", 0x11}, {"blinking", 0x80}};
  for (const auto& c : cases) {
    Screen screen;
    screen.ClearText(c.eraseAttr & 0x7F);
    screen.GotoXY(1, 22);
    screen.WriteText("HE BROKE THE LINE!", 0x0E);
    const TermFrame before = CaptureFrame(screen);
    VirtualTerminal vt = Shown(before, kAnsi);
    ASSERT_EQ(vt.RowText(22).substr(0, 18), "HE BROKE THE LINE!") << c.what;
    screen.GotoXY(1, 22);
    screen.WriteText("HE BROKE THE LINE!", c.eraseAttr);
    screen.GotoXY(1, 23);
    screen.WriteText("Motor On", c.eraseAttr);
    const TermFrame after = CaptureFrame(screen);
    vt.Feed(RenderFrame(&before, after, kAnsi));
    EXPECT_EQ(vt.RowText(22), std::string(80, ' ')) << c.what;
    EXPECT_EQ(vt.RowText(23), std::string(80, ' ')) << c.what;
    const std::string background = std::to_string((c.eraseAttr >> 4) & 7);
    std::string look = "top ";
    look += background;
    look += " bottom ";
    look += background;
    EXPECT_EQ(vt.At(5, 22).Look(), look) << c.what;
    ExpectSameCells(vt, Shown(after, kAnsi), c.what);
  }
}

TEST(TermRender, BlocksMayBeSentAsTheirLookButBlanksStayBlanks) {
  // Half blocks and one-colour blocks (the screensaver's fish) are sent in whichever writing
  // costs least; a blank, the game's or where a block was, is always a blank in the terminal.
  Screen screen;
  screen.ClearText(0x00);
  for (int col = 1; col <= 80; ++col) {
    screen.SetCell(col, 1, TextCell{219, 0x01});  // a blue block
    screen.SetCell(col, 2, TextCell{220, 0x14});  // red under blue
  }
  TermFrame shown;
  const TermFrame blocks = CaptureFrame(screen);
  VirtualTerminal vt(80, 25);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  vt.Feed(RenderFrame(nullptr, blocks, kAnsi, {}, &shown));
  for (int col = 1; col <= 80; ++col) {
    ASSERT_EQ(vt.At(col, 1).Look(), "top 1 bottom 1") << col;
    ASSERT_EQ(vt.At(col, 2).Look(), "top 1 bottom 4") << col;
  }
  // The same looks in other writings send nothing.
  for (int col = 1; col <= 80; ++col) {
    screen.SetCell(col, 1, TextCell{' ', 0x11});
    screen.SetCell(col, 2, TextCell{223, 0x41});
  }
  EXPECT_EQ(RenderFrame(&shown, CaptureFrame(screen), kAnsi, {}, &shown), "");
  // The blue blocks become the game's blanks in blue: blanks in the terminal.
  screen.ClearText(0x10);
  const TermFrame blanks = CaptureFrame(screen);
  vt.Feed(RenderFrame(&shown, blanks, kAnsi, {}, &shown));
  for (int col = 1; col <= 80; ++col) {
    ASSERT_EQ(vt.At(col, 1).glyph, " ") << col;
    ASSERT_EQ(vt.At(col, 1).Look(), "top 1 bottom 1") << col;
  }
  ExpectSameCells(vt, Shown(blanks, kAnsi), "blanks");
}

TEST(TermRender, ALargerTerminalShowsTheScreenCentredWithTheHintUnderIt) {
  Screen screen;
  screen.ClearText(0x1E);
  screen.GotoXY(1, 1);
  screen.WriteText("Your cast went 42 feet!", 0x1E);
  screen.SetCell(80, 25, TextCell{'Z', 0x4F});
  const TermLayout layout{100, 31};
  ASSERT_EQ(layout.Left(), 10);
  ASSERT_EQ(layout.Top(), 3);
  ASSERT_EQ(layout.HintRow(), 29);
  TermFrame frame = CaptureFrame(screen, "Any key: next page");
  VirtualTerminal vt(100, 31);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  vt.Feed(RenderFrame(nullptr, frame, kAnsi, layout));
  EXPECT_EQ(vt.RowText(4).substr(10, 23), "Your cast went 42 feet!");
  EXPECT_EQ(vt.At(90, 28).glyph, "Z");
  EXPECT_EQ(vt.At(90, 28).sgr, "0;97;41");
  // The margin all round is the screen's blue.
  for (const auto& [col, row] : {std::pair{1, 1}, {10, 4}, {91, 28}, {100, 31}, {50, 3}, {50, 30}})
    EXPECT_EQ(vt.At(col, row).Look(), "top 1 bottom 1") << col << "," << row;
  EXPECT_EQ(vt.RowText(29), std::string(41, ' ') + "Any key: next page" + std::string(41, ' '));
  EXPECT_EQ(vt.At(42, 29).sgr, "0;97;44");
  EXPECT_EQ(vt.Overflow(), 0);
  EXPECT_TRUE(vt.Unknown().empty());

  // A new hint rewrites its row only; no hint leaves the row blank.
  TermFrame next = frame;
  next.hint = "Arrows aim \xfa Enter casts \xfa Esc cancels";
  const std::string change = RenderFrame(&frame, next, kAnsi, layout);
  vt.Feed(change);
  EXPECT_EQ(vt.RowText(29).find("Arrows aim \xc2\xb7 Enter casts \xc2\xb7 Esc cancels"), 31u);
  EXPECT_LT(change.size(), 150u);
  TermFrame none = next;
  none.hint.clear();
  vt.Feed(RenderFrame(&next, none, kAnsi, layout));
  EXPECT_EQ(vt.RowText(29), std::string(100, ' '));

  // The same frame on a terminal of the game's size: no hint row, nothing beyond the screen.
  VirtualTerminal small = Shown(frame, kAnsi);
  EXPECT_EQ(small.RowText(1).substr(0, 23), "Your cast went 42 feet!");
  EXPECT_EQ(small.Overflow(), 0);
}

TEST(TermRender, ANewScreenBackgroundRepaintsTheMargin) {
  Screen screen;
  screen.ClearText(0x07);
  const TermLayout layout{90, 27};
  const TermFrame black = CaptureFrame(screen);
  VirtualTerminal vt(90, 27);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  vt.Feed(RenderFrame(nullptr, black, kAnsi, layout));
  EXPECT_EQ(vt.At(1, 1).Look(), "top 0 bottom 0");
  screen.ClearText(0x30);
  const TermFrame cyan = CaptureFrame(screen);
  EXPECT_EQ(cyan.margin, 3);
  vt.Feed(RenderFrame(&black, cyan, kAnsi, layout));
  for (const auto& [col, row] : {std::pair{1, 1}, {5, 13}, {86, 13}, {90, 27}, {45, 27}})
    EXPECT_EQ(vt.At(col, row).Look(), "top 3 bottom 3") << col << "," << row;
}

TEST(TermRender, GraphicsModesShowABlackScreen) {
  Screen screen;
  screen.WriteText("menu text", 0x1E);
  screen.SetMode(ScreenMode::kVga480);
  VirtualTerminal vt = Shown(CaptureFrame(screen), kAnsi);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(vt.RowText(row), std::string(80, ' '));
    EXPECT_EQ(vt.At(1, row).sgr, "0;30;40");
  }
  EXPECT_FALSE(vt.CursorVisible());
}

TEST(TermRender, FinalScreenKeepsTheRowsThatShowSomething) {
  Screen screen;
  screen.ClearText(0x07);
  screen.GotoXY(1, 1);
  screen.WriteText("Cannot find file05.tq3", 0x07);
  screen.GotoXY(5, 3);
  screen.WriteText("Press a key", 0x0F);
  const std::string out = RenderFinalScreen(CaptureFrame(screen), kAnsi);
  EXPECT_EQ(out,
            "\x1b[0;37;40mCannot find file05.tq3\x1b[0m\r\n"
            "\x1b[0m\r\n"
            "\x1b[0;37;40m    \x1b[0;97;40mPress a key\x1b[0m\r\n");
}

TEST(TermRender, FinalScreenKeepsColouredBackgroundsWhole) {
  Screen screen;
  screen.ClearText(0x1B);  // the exit screen's light cyan on blue
  screen.GotoXY(23, 1);
  screen.WriteText("Hope you enjoyed running TANGLEFIN!", 0x1B);
  VirtualTerminal vt(80, 25);
  vt.Feed(RenderFinalScreen(CaptureFrame(screen), kAnsi));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(vt.MainAt(80, row).sgr, "0;96;44") << row;
  }
  EXPECT_EQ(vt.MainRowText(1).substr(22, 35), "Hope you enjoyed running TANGLEFIN!");
  EXPECT_EQ(vt.CursorRow(), 26);
  EXPECT_EQ(vt.CursorCol(), 1);
}

TEST(TermRender, FinalScreenOfABlankScreenIsEmpty) {
  Screen screen;
  screen.ClearText(0x07);
  EXPECT_EQ(RenderFinalScreen(CaptureFrame(screen), kAnsi), "");
}

TEST(TermRender, TheGameNeedsAtLeast80By25) {
  const struct {
    int columns, rows;
    bool enough;
  } cases[] = {{80, 25, true},  {79, 25, false},  {80, 24, false}, {200, 60, true},
               {40, 25, false}, {132, 24, false}, {1, 1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalLargeEnough(c.columns, c.rows), c.enough) << c.columns << "x" << c.rows;
  }
}

TEST(TermRender, SizeMessageFitsTheTerminalItIsOn) {
  const struct { int columns, rows; } cases[] = {{79, 25}, {60, 20}, {41, 5}, {30, 10}, {12, 24}};
  for (const auto& c : cases) {
    VirtualTerminal vt(c.columns, c.rows);
    vt.Feed("\x1b[?1049h\x1b[?7l");
    vt.Feed(RenderSizeMessage(c.columns, c.rows));
    std::string words;
    for (int row = 1; row <= c.rows; ++row) {
      std::string line = vt.RowText(row);
      size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      line = line.substr(first, line.find_last_not_of(' ') - first + 1);
      words += (words.empty() ? "" : " ") + line;
    }
    const std::string size = std::to_string(c.columns) + " x " + std::to_string(c.rows);
    EXPECT_NE(words.find("Please make the terminal at least 80 x 25"), std::string::npos)
        << c.columns << "x" << c.rows << ":\n"
        << vt.Dump();
    EXPECT_NE(words.find(size), std::string::npos) << vt.Dump();
    EXPECT_EQ(vt.Overflow(), 0) << c.columns << "x" << c.rows;
    EXPECT_FALSE(vt.CursorVisible());
  }
}

TEST(TermRender, SizeMessageOnATinyTerminalShowsWhatFits) {
  VirtualTerminal vt(10, 2);
  vt.Feed("\x1b[?1049h\x1b[?7l");
  vt.Feed(RenderSizeMessage(10, 2));
  EXPECT_EQ(vt.RowText(1), "  Please  ");
  EXPECT_EQ(vt.RowText(2), " make the ");
  EXPECT_EQ(vt.Overflow(), 0);
}

}  // namespace
}  // namespace tanglefin
