// The numbered messages: exact texts, showing, and erasing in colour 0.
#include "shell/messages.h"

#include <gtest/gtest.h>

#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// Checks the lookup of message texts by number and their drawing on a given row in a given colour.
// MessageText gives null for a number without a text, and ShowMessage then falls back on the
// console's LineBuffer. Colour 0 serves as the eraser on both kinds of screen.
TEST(Messages, CatalogueTexts) {
  struct Case {
    uint8_t n;
    const char* text;
  };
  for (Case c :
       {Case{1, "There's nothing at the end of your line!"},
        Case{10, "Looks like you caucherself a Tree Bass!"},
        Case{18, "Want this fish to count (Y/N): "},
        Case{27, "Dare use the Mother-O-All-Boats? (Y/N):"},
        Case{83, "You lost 'Hook, Line, and Sinker!'"}, Case{94, "Press <Space> to continue..."}})
    EXPECT_STREQ(MessageText(c.n), c.text) << int(c.n);
  for (int n : {0, 4, 9, 28, 63, 68, 73, 82, 85, 86, 95, 255})
    EXPECT_EQ(MessageText(static_cast<uint8_t>(n)), nullptr) << n;
}

TEST(Messages, ShowAndEraseOnTheGraphicsScreen) {
  TestGame t;
  if (t.game.screen().GraphicsFont() == nullptr) GTEST_SKIP() << "console fonts not installed";
  Screen& s = t.game.screen();
  s.SetMode(ScreenMode::kVga480);
  t.game.display.DisplayMode = 9;
  auto lit = [&](int row) {
    int n = 0;
    // Text rows are 19.2 pixels apart in this mode, rounded down: row 22 starts at 8 * 21 * 12 / 5
    // = 403.
    const int y0 = (8 * (row - 1) * 12) / 5;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = 0; x < 640; ++x) n += s.GetPixel(x, y) != 0;
    return n;
  };
  for (uint8_t colour : {uint8_t{7}, uint8_t{15}}) {
    ShowMessage(t.game, 64, 22, colour);
    EXPECT_GT(lit(22), 0);
    // Erasing draws the same glyphs again in black, so it takes the same number and row as the
    // showing did.
    ShowMessage(t.game, 64, 22, 0);
    EXPECT_EQ(lit(22), 0);
  }
}

TEST(Messages, NumberWithoutTextShowsLineBuffer) {
  TestGame t;
  t.game.console.LineBuffer = "Bass 3.25 lb";
  ShowMessage(t.game, 73, 23, 7);
  EXPECT_EQ(t.Row(23), "Bass 3.25 lb");
  // Showing a numbered text replaces what LineBuffer held, so a caller with its own line must set
  // it after this.
  ShowMessage(t.game, 5, 22, 7);
  ShowMessage(t.game, 9, 24, 7);  // no text of its own: message 5 again
  EXPECT_EQ(t.Row(24), "YOU LANDED HIM!");
  EXPECT_EQ(t.Attr(1, 24), 0x07);
  ShowMessage(t.game, 9, 24, 0);
  EXPECT_EQ(t.Attr(1, 24), 0x00);  // black on black
}

}  // namespace
}  // namespace tanglefin
