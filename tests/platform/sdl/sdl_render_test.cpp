// The picture the window shows: text cells, blink and cursor, graphics pages, and the 4:3 fit.
#include "platform/sdl/sdl_render.h"

#include <gtest/gtest.h>

namespace tanglefin {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kBrown = 0xAA5500;
constexpr uint32_t kLightGrey = 0xAAAAAA;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kWhite = 0xFFFFFF;

// A font whose every glyph fills its left half on every row, so where a glyph's pixels lie is
// known exactly; glyph 0x20 (space) is empty.
Font HalfFont() {
  Font f;
  f.height = 16;
  f.rows.assign(256 * 16, 0xF0);
  for (int y = 0; y < 16; ++y) f.rows[0x20 * 16 + y] = 0;
  f.present.fill(true);
  return f;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.SetFonts(&font, &font); }
  Frame Render(BlinkPhase phase = {}) {
    Frame f;
    RenderScreen(screen, phase, f);
    return f;
  }
  // Counts the pixels of one cell (1-based) that have the colour.
  int CountInCell(const Frame& f, int col, int row, uint32_t colour, int cellWidth = 8) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < cellWidth; ++x)
        if (f.At((col - 1) * cellWidth + x, (row - 1) * 16 + y) == colour) ++n;
    return n;
  }

  Font font = HalfFont();
  Screen screen;
};

TEST_F(RenderTest, FrameSizeOfEveryMode) {
  struct Case {
    ScreenMode mode;
    int w, h;
  } cases[] = {{ScreenMode::kText80, 640, 400},
               {ScreenMode::kText40, 640, 400},
               {ScreenMode::kVga350, 640, 350},
               {ScreenMode::kVga480, 640, 480}};
  for (const Case& c : cases) {
    screen.SetMode(c.mode);
    const Frame f = Render();
    EXPECT_EQ(f.width, c.w);
    EXPECT_EQ(f.height, c.h);
    EXPECT_EQ(f.pixels.size(), static_cast<size_t>(c.w * c.h));
  }
}

TEST_F(RenderTest, WhiteOnBlueCellIn80Columns) {
  screen.SetCell(3, 2, TextCell{'A', 0x1F});
  screen.GotoXY(81, 26);
  const Frame f = Render();
  // Cell (3, 2) spans x 16..23, y 16..31: the glyph's left half white, the rest blue.
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 20; ++x) EXPECT_EQ(f.At(x, y), kWhite) << x << "," << y;
    for (int x = 20; x < 24; ++x) EXPECT_EQ(f.At(x, y), kBlue) << x << "," << y;
  }
  // Its neighbours are the cleared screen: light grey on black, blanks.
  EXPECT_EQ(f.At(15, 20), kBlack);
  EXPECT_EQ(f.At(24, 20), kBlack);
  EXPECT_EQ(CountInCell(f, 2, 2, kBlack), 8 * 16);
}

TEST_F(RenderTest, FortyColumnCellsAreTwiceAsWide) {
  screen.SetMode(ScreenMode::kText40);
  screen.SetCell(2, 1, TextCell{'A', 0x1E});
  screen.GotoXY(41, 26);
  const Frame f = Render();
  // Cell 2 spans x 16..31; the glyph's four left pixels become eight.
  for (int x = 16; x < 24; ++x) EXPECT_EQ(f.At(x, 5), kYellow) << x;
  for (int x = 24; x < 32; ++x) EXPECT_EQ(f.At(x, 5), kBlue) << x;
  EXPECT_EQ(f.At(32, 5), kBlack);
}

TEST_F(RenderTest, BlinkingCharactersVanishInTheOffPhaseOnTheirBackground) {
  // Bit 7 blinks; the background has only the three bits 4-6 (0xF0 shows light grey, not white).
  screen.SetCell(1, 1, TextCell{'X', 0x9E});
  screen.SetCell(2, 1, TextCell{'X', 0xF0});
  screen.SetCell(3, 1, TextCell{'X', 0x1E});
  screen.GotoXY(81, 26);
  const Frame on = Render({true, true});
  const Frame off = Render({false, true});
  EXPECT_EQ(CountInCell(on, 1, 1, kYellow), 4 * 16);
  EXPECT_EQ(CountInCell(off, 1, 1, kYellow), 0);
  EXPECT_EQ(CountInCell(off, 1, 1, kBlue), 8 * 16);
  EXPECT_EQ(CountInCell(on, 2, 1, kLightGrey), 4 * 16);
  EXPECT_EQ(CountInCell(off, 2, 1, kLightGrey), 8 * 16);
  // A character without the blink bit stays in both phases.
  EXPECT_EQ(CountInCell(off, 3, 1, kYellow), 4 * 16);
}

TEST_F(RenderTest, CursorIsAnUnderlineInTheCellsColour) {
  screen.SetCell(5, 3, TextCell{' ', 0x1E});
  screen.GotoXY(5, 3);
  const Frame shown = Render({true, true});
  const Frame hidden = Render({true, false});
  // The bottom two rows of the cell (rows 14 and 15) in the foreground colour.
  EXPECT_EQ(CountInCell(shown, 5, 3, kYellow), 2 * 8);
  for (int x = 32; x < 40; ++x) {
    EXPECT_EQ(shown.At(x, 32 + 13), kBlue);
    EXPECT_EQ(shown.At(x, 32 + 14), kYellow);
    EXPECT_EQ(shown.At(x, 32 + 15), kYellow);
  }
  EXPECT_EQ(CountInCell(hidden, 5, 3, kYellow), 0);

  // A cursor parked off the screen shows nowhere.
  screen.GotoXY(81, 26);
  EXPECT_EQ(CountInCell(Render({true, true}), 5, 3, kYellow), 0);
}

TEST_F(RenderTest, GraphicsColoursAndTheBackgroundColour) {
  for (ScreenMode mode : {ScreenMode::kVga350, ScreenMode::kVga480}) {
    screen.SetMode(mode);
    screen.Bar(10, 10, 19, 19, 6);
    screen.PutPixel(0, screen.Height() - 1, 15);
    Frame f = Render();
    EXPECT_EQ(f.At(15, 15), kBrown);
    EXPECT_EQ(f.At(0, screen.Height() - 1), kWhite);
    EXPECT_EQ(f.At(100, 100), kBlack);
    // Colour 0 is shown in the background colour, every other colour unchanged.
    screen.SetBackgroundColour(1);
    f = Render();
    EXPECT_EQ(f.At(100, 100), kBlue);
    EXPECT_EQ(f.At(15, 15), kBrown);
    screen.SetBackgroundColour(0);
  }
}

TEST_F(RenderTest, GraphicsShowsTheVisualPageNotTheActiveOne) {
  screen.SetMode(ScreenMode::kVga350);
  screen.SetActivePage(1);
  screen.Bar(0, 0, 639, 349, 14);
  screen.SetVisualPage(0);
  EXPECT_EQ(Render().At(320, 175), kBlack);
  screen.SetVisualPage(1);
  EXPECT_EQ(Render().At(320, 175), kYellow);
}

TEST(AspectRect, LargestCentredFourByThree) {
  struct Case {
    int w, h;
    ScreenRect r;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}},
      {1000, 480, {180, 0, 640, 480}},
      {641, 480, {0, 0, 640, 480}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(AspectRect(c.w, c.h), c.r) << c.w << "x" << c.h;
}

TEST(UpscaleFactor, SmallestWholeNumberReachingTheTarget) {
  struct Case {
    int native, target, limit, factor;
  } cases[] = {
      {640, 640, 8192, 1}, {640, 1440, 8192, 3},  {350, 1080, 8192, 4}, {400, 480, 8192, 2},
      {640, 300, 8192, 1}, {640, 10000, 4096, 6}, {480, 960, 8192, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpscaleFactor(c.native, c.target, c.limit), c.factor)
        << c.native << " to " << c.target;
}

}  // namespace
}  // namespace tanglefin
