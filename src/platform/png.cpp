// PNG output through libpng, and the plain rendering of the screen model used by dumps.
#include "platform/png.h"

#if !defined(__EMSCRIPTEN__)
#include <png.h>
#endif

#include <cstdio>

namespace tanglefin {

#if !defined(__EMSCRIPTEN__)  // the browser build writes its own (platform/web/web_png.cpp)
namespace {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              int channels) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * channels)
    return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png,
                  const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * channels));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  return WritePng(path, width, height, rgb, 3);
}

bool WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<uint8_t>& rgba) {
  return WritePng(path, width, height, rgba, 4);
}
#endif

std::vector<uint8_t> RenderScreenRgb(const Screen& screen, int page, int& width, int& height) {
  const auto& pal = PcPalette();
  std::vector<uint8_t> rgb;
  if (screen.IsGraphics()) {
    width = screen.Width();
    height = screen.Height();
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t c = screen.PagePixel(page, x, y);
        if (c == 0) c = screen.BackgroundColour();
        uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = pal[c].r;
        p[1] = pal[c].g;
        p[2] = pal[c].b;
      }
    return rgb;
  }
  const Font* font = screen.TextFont();
  const int cellH = font ? font->height : 16;
  const int cols = screen.Columns();
  width = cols * 8;
  height = Screen::kRows * cellH;
  rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= cols; ++col) {
      const TextCell& cell = screen.Cell(col, row);
      const Rgb fg = pal[cell.attr & 15], bg = pal[(cell.attr >> 4) & 7];
      for (int gy = 0; gy < cellH; ++gy) {
        const uint8_t bits = font ? font->Glyph(cell.ch)[gy] : 0;
        for (int gx = 0; gx < 8; ++gx) {
          const Rgb& c = (bits & (0x80 >> gx)) ? fg : bg;
          uint8_t* p =
              &rgb[((static_cast<size_t>(row - 1) * cellH + gy) * width + (col - 1) * 8 + gx) * 3];
          p[0] = c.r;
          p[1] = c.g;
          p[2] = c.b;
        }
      }
    }
  return rgb;
}

bool WriteScreenPng(const Screen& screen, int page, const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = RenderScreenRgb(screen, page, w, h);
  return WriteRgbPng(path, w, h, rgb);
}

}  // namespace tanglefin
