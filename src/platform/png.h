// Writing pictures as PNG files (screen dumps, previews of the game's pictures and maps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace tanglefin {

// Writes 8-bit RGB pixels (width * height * 3 bytes); false when the file cannot be written.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
// Writes 8-bit RGB pixels with alpha (width * height * 4 bytes, not premultiplied).
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Writes one graphics page of the screen in the PC palette (colour 0 shown as the background
// colour), or the text screen drawn with its 8x16 font when the screen is in a text mode.
bool WriteScreenPng(const Screen& screen, int page, const std::string& path);

// The RGB picture of what a screen shows: a graphics page, or the text screen in its font.
std::vector<uint8_t> RenderScreenRgb(const Screen& screen, int page, int& width, int& height);

}  // namespace tanglefin
