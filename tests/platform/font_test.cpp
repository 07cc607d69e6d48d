// The console fonts: every code page 437 picture is there, and the Unicode mapping is right.
#include "platform/font.h"

#include <gtest/gtest.h>

namespace tanglefin {
namespace {

TEST(Fonts, CoverEveryCodePage437Glyph) {
  std::string error;
  auto fonts = LoadSystemFonts(error);
  ASSERT_TRUE(fonts) << error;
  for (int ch = 0; ch < 256; ++ch) {
    EXPECT_TRUE(fonts->text16.present[ch]) << "8x16 lacks " << ch;
    EXPECT_TRUE(fonts->graphics8.present[ch]) << "8x8 lacks " << ch;
  }
  auto lit = [](const Font& f, int ch) {
    int n = 0;
    for (int r = 0; r < f.height; ++r)
      n += __builtin_popcount(f.Glyph(static_cast<uint8_t>(ch))[r]);
    return n;
  };
  // The half blocks split the cell between them: lower from the bottom, upper from the top.
  for (int r = 0; r < 16; ++r) {
    const uint8_t lower = fonts->text16.Glyph(220)[r], upper = fonts->text16.Glyph(223)[r];
    EXPECT_EQ(lower | upper, 0xFF) << r;
    EXPECT_EQ(lower & upper, 0) << r;
  }
  EXPECT_EQ(fonts->text16.Glyph(220)[15], 0xFF);
  EXPECT_EQ(fonts->text16.Glyph(223)[0], 0xFF);
  EXPECT_EQ(lit(fonts->text16, 219), 128);
  for (int ch : {24, 25, 26, 27, 201, 205, 186, 188}) EXPECT_GT(lit(fonts->text16, ch), 4) << ch;
  // Double lines are really double: the horizontal double line has two lit rows.
  int rows = 0;
  for (int r = 0; r < 16; ++r) rows += fonts->text16.Glyph(205)[r] == 0xFF;
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(lit(fonts->text16, ' '), 0);
}

TEST(Fonts, CodePageMapping) {
  EXPECT_EQ(Cp437ToUnicode(201), U'\u2554');
  EXPECT_EQ(Cp437ToUnicode(220), U'\u2584');
  EXPECT_EQ(Cp437ToUnicode(24), U'\u2191');
  EXPECT_EQ(Cp437ToUnicode(130), U'\u00E9');
  EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 130);
  EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // the euro sign has no place
  for (int ch = 1; ch < 256; ++ch)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch);
  std::string s;
  AppendUtf8(s, U'\u2554');
  EXPECT_EQ(s, "\xE2\x95\x94");
}

TEST(Fonts, NotAFont) {
  EXPECT_FALSE(LoadPsfFont("/nonexistent/font.psf.gz"));
  EXPECT_FALSE(LoadPsfFont("/etc/hostname"));
}

}  // namespace
}  // namespace tanglefin
