// Console fonts: PSF files from the system's console font packages, indexed by code page 437.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tanglefin {

// A bitmap font of 256 glyphs in code page 437 order, 8 pixels wide.
struct Font {
  int height = 0;                   // 8 or 16
  std::vector<uint8_t> rows;        // 256 * height bytes, bit 7 is the leftmost pixel
  std::array<bool, 256> present{};  // whether the source font had the glyph
  const uint8_t* Glyph(uint8_t ch) const { return rows.data() + static_cast<size_t>(ch) * height; }
};

// The Unicode code point that code page 437 shows for a byte (0 shows as a blank; the
// control range shows the PC's graphic characters such as the smileys and arrows).
char32_t Cp437ToUnicode(uint8_t ch);
// The code page 437 byte for a code point, if it has one.
std::optional<uint8_t> UnicodeToCp437(char32_t cp);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// Reads a PSF1 or PSF2 font (gzip-compressed or plain) with a Unicode table and maps its glyphs
// to code page 437. Returns nothing when the file is missing or is not such a font.
std::optional<Font> LoadPsfFont(const std::string& path);

// The fonts the game draws with, found in the system's console font folders:
// the 8x16 text font and the 8x8 graphics font.
struct FontSet {
  Font text16;
  Font graphics8;
  std::string text16Path;
  std::string graphics8Path;
};
// Loads both fonts; returns nothing (and names what is missing in `error`) when one cannot be had.
std::optional<FontSet> LoadSystemFonts(std::string& error);

}  // namespace tanglefin
