// The screen model drawn as pixels: text cells with glyphs, cursor and blink; graphics pages.
#include "platform/sdl/sdl_render.h"

#include <algorithm>
#include <array>

namespace tanglefin {

namespace {

constexpr int kCellHeight = 16;
constexpr int kCursorTop = 14;  // the underline cursor covers the cell's two bottom rows

uint32_t PaletteColour(int index) {
  const Rgb& c = PcPalette()[index & 15];
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

void RenderText(const Screen& screen, BlinkPhase phase, Frame& frame) {
  const int columns = screen.Columns();
  const int scaleX = frame.width / (columns * 8);  // 1 for 80 columns, 2 for 40
  const Font* font = screen.TextFont();
  const bool cursor = phase.cursorShown && screen.CursorOnScreen();
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= columns; ++col) {
      const TextCell& cell = screen.Cell(col, row);
      const uint32_t fg = PaletteColour(cell.attr & 15);
      const uint32_t bg = PaletteColour((cell.attr >> 4) & 7);
      const bool hidden = (cell.attr & 0x80) != 0 && !phase.blinkingTextShown;
      const bool cursorHere = cursor && col == screen.CursorCol() && row == screen.CursorRow();
      const uint8_t* glyph = font != nullptr && font->height > 0 ? font->Glyph(cell.ch) : nullptr;
      const int left = (col - 1) * 8 * scaleX;
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t bits = 0;
        if (glyph != nullptr && !hidden) bits = glyph[y * font->height / kCellHeight];
        if (cursorHere && y >= kCursorTop) bits = 0xFF;
        uint32_t* out =
            &frame.pixels[static_cast<size_t>((row - 1) * kCellHeight + y) * frame.width + left];
        for (int x = 0; x < 8; ++x) {
          const uint32_t colour = (bits & (0x80 >> x)) != 0 ? fg : bg;
          for (int s = 0; s < scaleX; ++s) *out++ = colour;
        }
      }
    }
  }
}

void RenderGraphics(const Screen& screen, Frame& frame) {
  std::array<uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = PaletteColour(i);
  // Pixel value 0 is shown in the background colour, as the VGA's palette register 0 was set.
  colours[0] = PaletteColour(screen.BackgroundColour());
  const int page = screen.VisualPage();
  for (int y = 0; y < frame.height; ++y) {
    uint32_t* out = &frame.pixels[static_cast<size_t>(y) * frame.width];
    for (int x = 0; x < frame.width; ++x) out[x] = colours[screen.PagePixel(page, x, y) & 15];
  }
}

}  // namespace

void FrameSize(ScreenMode mode, int& width, int& height) {
  width = 640;
  switch (mode) {
    case ScreenMode::kVga350:
      height = 350;
      break;
    case ScreenMode::kVga480:
      height = 480;
      break;
    default:
      height = Screen::kRows * kCellHeight;
      break;
  }
}

void RenderScreen(const Screen& screen, BlinkPhase phase, Frame& frame) {
  FrameSize(screen.Mode(), frame.width, frame.height);
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  if (screen.IsGraphics())
    RenderGraphics(screen, frame);
  else
    RenderText(screen, phase, frame);
}

Rect AspectRect(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  Rect r;
  if (static_cast<int64_t>(outputWidth) * 3 > static_cast<int64_t>(outputHeight) * 4) {
    // Wider than 4:3: bars left and right.
    r.h = outputHeight;
    r.w = std::max(1, outputHeight * 4 / 3);
  } else {
    r.w = outputWidth;
    r.h = std::max(1, outputWidth * 3 / 4);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

int UpscaleFactor(int native, int target, int limit) {
  if (native <= 0) return 1;
  const int wanted = (target + native - 1) / native;
  return std::clamp(wanted, 1, std::max(1, limit / native));
}

}  // namespace tanglefin
