// Drawing the screen model into a picture of pixels, finding what changed, and scaling it to a
// window.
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

// Draws only the part of the picture inside `region` (frame pixels; on the text screen the whole
// cells it touches) into a frame already of the mode's size.
void RenderRegion(const Screen& screen, BlinkPhase phase, Frame& frame, ScreenRect region);

// Keeps the picture last shown and finds what a present has to change: the parts the screen
// reports drawn, the cursor when it moved or blinked, the blinking characters when they blinked.
class FrameTracker {
 public:
  // Side of the squares in which changed pixels are looked for; each square that changed gives
  // the box of its changed pixels, and boxes of neighbouring squares are joined.
  static constexpr int kSquare = 16;

  // Brings the picture up to date with the screen and returns the rectangles (frame pixels) whose
  // pixels differ from the picture before: every changed pixel lies in one, and each one's edges
  // touch changed pixels. After a reset or a change of size it is the whole picture.
  std::vector<ScreenRect> Update(Screen& screen, BlinkPhase phase);
  const Frame& Current() const { return frame_; }
  // The next Update draws and reports the whole picture.
  void Reset() { valid_ = false; }

 private:
  void Compare(ScreenRect region, std::vector<ScreenRect>& boxes);

  Frame frame_;
  Frame scratch_;
  bool valid_ = false;
  ScreenMode mode_ = ScreenMode::kText80;
  BlinkPhase phase_;
  int cursorCol_ = 0;  // where the cursor was drawn, 0 when it was not
  int cursorRow_ = 0;
};

// Sharp scaling in one pass: each picture pixel is enlarged by the smallest whole number that
// reaches the target size, and that enlarged picture is then smoothly shrunk to the target
// (bilinear), so edges stay crisp and a picture of 350 or 400 lines fills a 4:3 window evenly.
// Both steps are folded into one table per direction, made once per pair of sizes.
class Scaler {
 public:
  // Prepares the tables for a source and a target size (nothing to do when they are the same).
  void Configure(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
  int DstWidth() const { return static_cast<int>(cols_.size()); }
  int DstHeight() const { return static_cast<int>(rows_.size()); }
  // The target rectangle whose pixels are made from the source pixels in `srcRect`.
  ScreenRect Covering(ScreenRect srcRect) const;
  // Writes the target pixels that depend on `srcRect` into `dst` (0xRRGGBB pixels, `pitch` pixels
  // a row, target position 0,0 at `dst`); returns the target rectangle written.
  ScreenRect Scale(const Frame& src, ScreenRect srcRect, uint32_t* dst, int pitch) const;

 private:
  // A target pixel along one direction: made of source pixels `first` and `second`, the second
  // weighted `weight` / 256.
  struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
  };
  static std::vector<Tap> Taps(int src, int dst);
  // For every source position, the first target position that uses it and the last.
  static void Reach(const std::vector<Tap>& taps, int src, std::vector<int>& firstUse,
                    std::vector<int>& lastUse);

  int srcW_ = 0, srcH_ = 0;
  std::vector<Tap> cols_, rows_;
  std::vector<int> colFirst_, colLast_, rowFirst_, rowLast_;
};

// Mixes two 0xRRGGBB colours, the second weighted `weight` / 256.
inline uint32_t MixColour(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t rb =
      (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8) & 0xFF00FF;
  const uint32_t g = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8) & 0x00FF00;
  return rb | g;
}

// The largest 4:3 rectangle centred in an output of this size: a monitor's picture.
ScreenRect AspectRect(int outputWidth, int outputHeight);

// The whole-number factor by which a picture `native` pixels long is enlarged before its final
// smooth scaling to `target` pixels: the smallest that reaches the target, so the last step only
// shrinks a little and edges stay sharp; at most `limit` / native.
int UpscaleFactor(int native, int target, int limit);

}  // namespace tanglefin
