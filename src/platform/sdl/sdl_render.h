// Drawing the screen model into a picture of pixels, and fitting that picture into a window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace tanglefin {

// A picture of 0xRRGGBB pixels, row by row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The size of the picture a mode shows: both text modes 640x400 (a 40-column cell is 16 pixels
// wide), the graphics modes their own size.
void FrameSize(ScreenMode mode, int& width, int& height);

// What blinks is shown at the moment.
struct BlinkPhase {
  bool blinkingTextShown = true;  // characters whose attribute has bit 7
  bool cursorShown = true;        // the text cursor, when it is on the screen
};

// Draws what the display shows: the text screen in 8x16 glyphs of the screen's text font with
// its cursor, or the visual graphics page with colour 0 in the background colour.
void RenderScreen(const Screen& screen, BlinkPhase phase, Frame& frame);

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size: a monitor's picture.
Rect AspectRect(int outputWidth, int outputHeight);

// The whole-number factor by which a picture `native` pixels long is enlarged before its final
// smooth scaling to `target` pixels: the smallest that reaches the target, so the last step only
// shrinks a little and edges stay sharp; at most `limit` / native.
int UpscaleFactor(int native, int target, int limit);

}  // namespace tanglefin
