// The screen model: console cursor rules on the text screen, drawing on the graphics pages.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/font.h"

namespace tanglefin {
namespace {

// Draws on a Screen and reads cells or pixels back. Text positions are column and row from 1,
// graphics positions x and y from 0. The graphics tests call SetMode before drawing, since the
// mode decides the size and the number of pages; the first text test relies on the initial
// 80-column mode.
TEST(TextScreen, WritesWrapAndScrollLikeAConsole) {
  Screen s;
  s.GotoXY(79, 1);
  s.WriteText("abc", 0x1E);
  EXPECT_EQ(s.Cell(79, 1), (TextCell{'a', 0x1E}));
  // Columns 79 and 80 take a and b, so c wraps to the next row.
  EXPECT_EQ(s.Cell(1, 2), (TextCell{'c', 0x1E}));
  EXPECT_EQ(s.CursorCol(), 2);
  s.GotoXY(1, 25);
  // The line feed on row 25 scrolls the screen, which moves "last" to row 24.
  s.WriteText("last\r\nnew", 0x07);
  EXPECT_EQ(s.RowText(24).substr(0, 4), "last");
  EXPECT_EQ(s.RowText(25).substr(0, 3), "new");
  EXPECT_EQ(s.Cell(1, 1).ch, 'c');  // the screen moved up one row
}

TEST(TextScreen, FortyColumnsAndParkedCursor) {
  Screen s;
  s.SetMode(ScreenMode::kText40);
  EXPECT_EQ(s.Columns(), 40);
  s.GotoXY(40, 1);
  s.WriteText("xy", 0x07);
  EXPECT_EQ(s.Cell(1, 2).ch, 'y');
  s.GotoXY(81, 26);
  EXPECT_FALSE(s.CursorOnScreen());
}

TEST(Graphics, PagesAndSizes) {
  Screen s;
  s.SetMode(ScreenMode::kVga350);
  EXPECT_EQ(s.Width(), 640);
  EXPECT_EQ(s.Height(), 350);
  EXPECT_EQ(s.Pages(), 2);
  s.SetActivePage(1);
  s.PutPixel(5, 5, 12);
  EXPECT_EQ(s.PagePixel(1, 5, 5), 12);
  EXPECT_EQ(s.PagePixel(0, 5, 5), 0);
  s.SetMode(ScreenMode::kVga480);
  EXPECT_EQ(s.Height(), 480);
  EXPECT_EQ(s.Pages(), 1);
  s.SetActivePage(1);  // no second page: ignored
  EXPECT_EQ(s.ActivePage(), 0);
  s.PutPixel(700, 5, 3);  // off the screen: ignored
  // A clipped pixel must not be clamped to the last column, 639.
  EXPECT_EQ(s.GetPixel(639, 5), 0);
}

TEST(Graphics, LineBarAndImages) {
  Screen s;
  s.SetMode(ScreenMode::kVga480);
  s.Line(10, 10, 20, 15, 9);
  EXPECT_EQ(s.GetPixel(10, 10), 9);
  EXPECT_EQ(s.GetPixel(20, 15), 9);
  s.Bar(30, 30, 33, 31, 6);
  int n = 0;
  for (int y = 28; y < 35; ++y)
    for (int x = 28; x < 36; ++x) n += s.GetPixel(x, y) == 6;
  // Both corners belong to the bar: 4 columns by 2 rows. The scan reaches past its edges to catch
  // stray pixels.
  EXPECT_EQ(n, 8);
  Image img = s.GetImage(30, 30, 33, 31);
  EXPECT_EQ(img.width, 4);
  EXPECT_EQ(img.height, 2);
  s.PutImage(100, 100, img, PutMode::kCopy);
  EXPECT_EQ(s.GetPixel(103, 101), 6);
  s.PutImage(100, 100, img, PutMode::kXor);  // the same image again erases it
  EXPECT_EQ(s.GetPixel(103, 101), 0);
  s.PutPixel(200, 200, 5);
  Image one = s.GetImage(200, 200, 200, 200);
  s.PutPixel(200, 200, 3);
  s.PutImage(200, 200, one, PutMode::kXor);
  // Xor combines with what is there, so 3 and 5 give 6.
  EXPECT_EQ(s.GetPixel(200, 200), 3 ^ 5);
  // The corners are inclusive here too: 16 by 10 pixels give 6 + 80 = 86.
  EXPECT_EQ(Screen::ImageSize(0, 0, 15, 9), 6 + 2 * 4 * 10);
}

TEST(Graphics, TextDrawsOnlyGlyphPixels) {
  std::string error;
  auto fonts = LoadSystemFonts(error);
  if (!fonts) GTEST_SKIP() << error;
  Screen s;
  s.SetFonts(&fonts->text16, &fonts->graphics8);
  s.SetMode(ScreenMode::kVga480);
  s.Bar(0, 0, 15, 7, 2);
  s.OutTextXY(0, 0, "\xDB ", 14);  // a full block, then a blank
  // Each glyph is 8 pixels wide, so the block covers x 0 to 7 and the blank leaves the bar's
  // colour 2 in 8 to 15.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(s.GetPixel(x, 3), 14);
  for (int x = 8; x < 16; ++x) EXPECT_EQ(s.GetPixel(x, 3), 2);
  // Colour 0 is drawn like the others, not treated as transparent.
  s.OutTextXY(0, 0, "\xDB", 0);
  EXPECT_EQ(s.GetPixel(3, 3), 0);
}

TEST(Graphics, TheGridKeepsWhatWasWrittenAndNotErased) {
  // Texts at the game's 40 x 25 cells, on both heights: kept one character a cell from where they
  // start; erased by writing them again in colour 0, by a bar or an image over them, by clearing.
  for (const ScreenMode mode : {ScreenMode::kVga480, ScreenMode::kVga350}) {
    Screen s;
    s.SetMode(mode);
    const int h = s.Height();
    auto row = [&](int r) {
      std::string text;
      for (int c = 1; c <= Screen::kGridColumns; ++c)
        text += static_cast<char>(s.GridCell(0, c, r).ch);
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    s.SetBackgroundColour(1);
    s.OutTextXY(16 * 2, Screen::GridY(22, h), "BITE", 14);
    s.OutTextXY(16 * 30, Screen::GridY(1, h), "Time Left: 950", 15);
    s.OutTextXY(5, Screen::GridY(3, h), "off the grid", 15);
    EXPECT_EQ(row(22), "  BITE");
    EXPECT_EQ(s.GridCell(0, 4, 22).attr, 0x1E);
    EXPECT_EQ(row(1), std::string(30, ' ') + "Time Left:");  // cut at the grid's last column
    EXPECT_EQ(row(3), "");
    s.OutTextXY(16 * 2, Screen::GridY(22, h), "BITE", 0);
    EXPECT_EQ(row(22), "");
    // A bar over the first glyphs of the text takes only them away.
    s.Bar(16 * 30, Screen::GridY(1, h), 16 * 30 + 15, Screen::GridY(1, h) + 7, 1);
    EXPECT_EQ(row(1), std::string(32, ' ') + "me Left:");
    s.PutImage(16 * 34, Screen::GridY(1, h), Image{16, 8, std::vector<uint8_t>(128, 2)},
               PutMode::kCopy);
    EXPECT_EQ(row(1), std::string(32, ' ') + "me Lef");
    s.OutTextXY(0, Screen::GridY(25, h), "Any key", 7);
    s.ClearPage();
    EXPECT_EQ(row(25), "");
  }
}

TEST(Palette, ExactVgaValues) {
  const auto& p = PcPalette();
  // Colour 6 is brown: its green is 0x55, not the 0xAA that would make dark yellow.
  EXPECT_EQ((std::array<int, 3>{p[6].r, p[6].g, p[6].b}), (std::array<int, 3>{0xAA, 0x55, 0x00}));
  EXPECT_EQ((std::array<int, 3>{p[9].r, p[9].g, p[9].b}), (std::array<int, 3>{0x55, 0x55, 0xFF}));
  EXPECT_EQ((std::array<int, 3>{p[15].r, p[15].g, p[15].b}),
            (std::array<int, 3>{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace tanglefin
