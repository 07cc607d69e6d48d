// Presenting what changed: the changed regions found for a sequence of drawings, and the one-pass
// scaling checked against the old two-step way (whole-number enlargement, then a smooth stretch).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/sdl_render.h"

namespace tanglefin {
namespace {

// Glyphs with a different pattern each, so that a changed character changes pixels.
Font PatternFont() {
  Font f;
  f.height = 16;
  f.rows.resize(256 * 16);
  for (int ch = 0; ch < 256; ++ch)
    for (int y = 0; y < 16; ++y)
      f.rows[ch * 16 + y] = ch == ' ' ? 0 : static_cast<uint8_t>(ch * 7 + y * 13);
  f.present.fill(true);
  return f;
}

bool Inside(const ScreenRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Presents the screen through a tracker and checks the rectangles against the pixels that really
// changed: all of them covered, and every rectangle's four edges touching one.
class ChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetFonts(&font, &font);
    tracker.Update(screen, phase);
    RenderScreen(screen, phase, shown);
  }

  // Returns how many pixels changed.
  int PresentAndCheck(const std::string& what) {
    const std::vector<ScreenRect> rects = tracker.Update(screen, phase);
    Frame now;
    RenderScreen(screen, phase, now);
    EXPECT_EQ(tracker.Current().pixels, now.pixels) << what << ": the tracked picture";
    if (now.width != shown.width || now.height != shown.height) {
      EXPECT_EQ(rects, (std::vector<ScreenRect>{ScreenRect{0, 0, now.width, now.height}})) << what;
      shown = now;
      return now.width * now.height;
    }
    int changed = 0;
    for (int y = 0; y < now.height; ++y)
      for (int x = 0; x < now.width; ++x) {
        if (now.At(x, y) == shown.At(x, y)) continue;
        ++changed;
        bool covered = false;
        for (const ScreenRect& r : rects) covered = covered || Inside(r, x, y);
        EXPECT_TRUE(covered) << what << ": pixel " << x << "," << y
                             << " changed but is not updated";
        if (!covered) return changed;
      }
    for (const ScreenRect& r : rects) {
      EXPECT_FALSE(r.Empty()) << what;
      bool top = false, bottom = false, left = false, right = false;
      for (int x = r.x; x < r.x + r.w; ++x) {
        top = top || now.At(x, r.y) != shown.At(x, r.y);
        bottom = bottom || now.At(x, r.y + r.h - 1) != shown.At(x, r.y + r.h - 1);
      }
      for (int y = r.y; y < r.y + r.h; ++y) {
        left = left || now.At(r.x, y) != shown.At(r.x, y);
        right = right || now.At(r.x + r.w - 1, y) != shown.At(r.x + r.w - 1, y);
      }
      EXPECT_TRUE(top && bottom && left && right)
          << what << ": rect " << r.x << "," << r.y << " " << r.w << "x" << r.h << " is not tight";
    }
    shown = now;
    return changed;
  }

  Font font = PatternFont();
  Screen screen;
  BlinkPhase phase;
  FrameTracker tracker;
  Frame shown;
};

TEST_F(ChangesTest, TextScreenCursorAndBlink) {
  screen.ClearText(0x17);
  EXPECT_GT(PresentAndCheck("cleared to white on blue"), 0);
  screen.GotoXY(10, 5);
  screen.WriteText("Hello", 0x1E);
  EXPECT_GT(PresentAndCheck("a word"), 0);
  // The cursor blinks: only its cell changes.
  phase.cursorShown = false;
  EXPECT_EQ(PresentAndCheck("cursor off"), 8 * 2);
  phase.cursorShown = true;
  EXPECT_EQ(PresentAndCheck("cursor on"), 8 * 2);
  screen.GotoXY(3, 20);
  EXPECT_EQ(PresentAndCheck("cursor moved"), 2 * 8 * 2);
  // Writing a character that is already there changes nothing.
  screen.GotoXY(10, 5);
  screen.WriteText("H", 0x1E);
  screen.GotoXY(3, 20);
  EXPECT_EQ(PresentAndCheck("the same character again"), 0);
  // Blinking text vanishes and comes back; the rest stays.
  screen.GotoXY(40, 12);
  screen.WriteText("BLINK", 0x9F);
  screen.GotoXY(81, 26);
  PresentAndCheck("blinking text and a parked cursor");
  phase.blinkingTextShown = false;
  EXPECT_GT(PresentAndCheck("blink off"), 0);
  phase.blinkingTextShown = true;
  EXPECT_GT(PresentAndCheck("blink on"), 0);
  // Text written across the end of a row, two corners far apart, and a scroll.
  screen.GotoXY(78, 1);
  screen.WriteText("wrap", 0x4F);
  screen.SetCell(80, 25, TextCell{'Z', 0x2A});
  PresentAndCheck("across a row end and a corner");
  screen.GotoXY(1, 25);
  screen.WriteText("\r\n", 0x17);
  PresentAndCheck("scrolled");
  screen.SetMode(ScreenMode::kText40);
  screen.GotoXY(39, 3);
  screen.WriteText("forty", 0x3E);
  PresentAndCheck("forty columns");
}

TEST_F(ChangesTest, GraphicsPagesAndPictures) {
  screen.SetMode(ScreenMode::kVga480);
  PresentAndCheck("graphics");
  screen.PutPixel(5, 7, 12);
  EXPECT_EQ(PresentAndCheck("one pixel"), 1);
  screen.Bar(100, 100, 140, 120, 3);
  screen.Line(0, 479, 639, 0, 14);
  PresentAndCheck("a bar and a diagonal");
  // Drawing a bar over itself in its own colour changes no pixel.
  screen.Bar(100, 100, 140, 120, 3);
  EXPECT_EQ(PresentAndCheck("the same bar again"), 0);
  // A fish drawn, moved by its erased image and drawn again.
  Image fish;
  fish.width = 30;
  fish.height = 12;
  for (int i = 0; i < fish.width * fish.height; ++i)
    fish.pixels.push_back(static_cast<uint8_t>(i % 7 + 1));
  Image water = fish;
  std::fill(water.pixels.begin(), water.pixels.end(), 0);
  screen.PutImage(300, 200, fish, PutMode::kCopy);
  PresentAndCheck("a fish");
  screen.PutImage(300, 200, water, PutMode::kCopy);
  screen.PutImage(296, 201, fish, PutMode::kCopy);
  EXPECT_LT(PresentAndCheck("the fish swam"), 2 * 30 * 12);
  screen.PutImage(630, 470, fish, PutMode::kXor);
  PresentAndCheck("a fish half off the screen");
  screen.OutTextXY(8, 8, "TANGLEFIN", 15);
  PresentAndCheck("graphics text");
  screen.SetBackgroundColour(1);
  PresentAndCheck("a new background colour");

  screen.SetMode(ScreenMode::kVga350);
  PresentAndCheck("two pages");
  screen.SetActivePage(1);
  screen.Bar(0, 0, 639, 349, 2);
  screen.Bar(50, 50, 60, 60, 4);
  EXPECT_EQ(PresentAndCheck("drawing on the hidden page"), 0);
  screen.SetVisualPage(1);
  PresentAndCheck("the page flipped in");
  screen.SetActivePage(0);
  screen.Bar(0, 0, 639, 349, 2);
  screen.Bar(52, 50, 62, 60, 4);
  screen.SetVisualPage(0);
  EXPECT_LT(PresentAndCheck("flipped to a page that differs a little"), 11 * 11 * 2);
}

TEST(ScreenChanges, OnlyTheVisualPageAndWhatWasDrawn) {
  Screen s;
  s.SetMode(ScreenMode::kVga350);
  EXPECT_TRUE(s.TakeChanges().whole);
  EXPECT_TRUE(s.TakeChanges().Empty());
  s.PutPixel(17, 9, 3);
  EXPECT_EQ(s.TakeChanges().rects, (std::vector<ScreenRect>{{16, 8, 8, 8}}));
  s.SetActivePage(1);
  s.Bar(0, 0, 100, 100, 5);
  EXPECT_TRUE(s.TakeChanges().Empty());
  s.SetVisualPage(1);
  EXPECT_TRUE(s.TakeChanges().whole);
  s.SetVisualPage(1);  // the page already shown
  EXPECT_TRUE(s.TakeChanges().Empty());
  s.Bar(8, 0, 23, 15, 1);
  EXPECT_EQ(s.TakeChanges().rects, (std::vector<ScreenRect>{{8, 0, 16, 16}}));
  s.SetMode(ScreenMode::kText80);
  s.TakeChanges();
  s.GotoXY(79, 3);
  s.WriteText("abc", 0x07);
  EXPECT_EQ(s.TakeChanges().rects, (std::vector<ScreenRect>{{79, 3, 2, 1}, {1, 4, 1, 1}}));
  s.GotoXY(5, 5);  // the cursor is the presenter's business
  EXPECT_TRUE(s.TakeChanges().Empty());
}

// --- scaling ---

Frame TestPicture(int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  const auto& palette = PcPalette();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb& c = palette[static_cast<size_t>((x / 3 + y / 2 + x * y) % 16)];
      f.pixels.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  return f;
}

std::vector<uint32_t> ScaleWhole(const Frame& src, int w, int h) {
  Scaler scaler;
  scaler.Configure(src.width, src.height, w, h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xDEADBEEF);
  EXPECT_EQ(scaler.Scale(src, ScreenRect{0, 0, src.width, src.height}, out.data(), w),
            (ScreenRect{0, 0, w, h}));
  return out;
}

// The old way, as the GPU path still does it, on SDL's own software renderer: the picture
// enlarged by whole numbers into a texture, nearest pixel, then copied to the 4:3 target smoothly.
std::vector<uint32_t> OldTwoStep(const Frame& src, int w, int h) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, src.width, src.height);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
  SDL_UpdateTexture(native, nullptr, src.pixels.data(), src.width * 4);
  const int fx = UpscaleFactor(src.width, w, 16384), fy = UpscaleFactor(src.height, h, 16384);
  SDL_Texture* big = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       src.width * fx, src.height * fy);
  SDL_SetTextureScaleMode(big, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(renderer, big);
  SDL_RenderCopy(renderer, native, nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderCopy(renderer, big, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[static_cast<size_t>(y) * w + x] =
          static_cast<const uint32_t*>(
              target->pixels)[static_cast<size_t>(y) * target->pitch / 4 + x] &
          0xFFFFFF;
  SDL_DestroyTexture(big);
  SDL_DestroyTexture(native);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return out;
}

// The same two steps done plainly: the enlarged picture in memory, then every target pixel
// sampled bilinearly at its centre (weights in 1/256ths, as the scaler keeps them).
std::vector<uint32_t> PlainTwoStep(const Frame& src, int w, int h) {
  const int fx = std::max(1, (w + src.width - 1) / src.width);
  const int fy = std::max(1, (h + src.height - 1) / src.height);
  const int bw = src.width * fx, bh = src.height * fy;
  std::vector<uint32_t> big(static_cast<size_t>(bw) * bh);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) big[static_cast<size_t>(y) * bw + x] = src.At(x / fx, y / fy);
  auto tap = [](int d, int dst, int bigLength, int& i0, int& i1, uint32_t& weight) {
    const double u = (d + 0.5) * bigLength / dst - 0.5;
    const double pos = std::max(0.0, std::floor(u * 256));
    i0 = static_cast<int>(pos) / 256;
    weight = static_cast<uint32_t>(static_cast<int>(pos) % 256);
    i1 = std::min(i0 + 1, bigLength - 1);
  };
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    int y0, y1;
    uint32_t wy;
    tap(y, h, bh, y0, y1, wy);
    for (int x = 0; x < w; ++x) {
      int x0, x1;
      uint32_t wx;
      tap(x, w, bw, x0, x1, wx);
      auto at = [&](int xx, int yy) { return big[static_cast<size_t>(yy) * bw + xx]; };
      const uint32_t a =
          wx == 0 || at(x0, y0) == at(x1, y0) ? at(x0, y0) : MixColour(at(x0, y0), at(x1, y0), wx);
      const uint32_t b =
          wx == 0 || at(x0, y1) == at(x1, y1) ? at(x0, y1) : MixColour(at(x0, y1), at(x1, y1), wx);
      out[static_cast<size_t>(y) * w + x] = wy == 0 || a == b ? a : MixColour(a, b, wy);
    }
  }
  return out;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

TEST(Scaler, SameAsTheOldTwoStepsAtOneAndTwoTimes) {
  struct Case {
    int srcW, srcH, w, h;
  } cases[] = {{640, 480, 640, 480},
               {640, 480, 1280, 960},
               {640, 350, 1280, 700},
               {640, 400, 1280, 800},
               {640, 400, 640, 800}};
  for (const Case& c : cases) {
    const Frame src = TestPicture(c.srcW, c.srcH);
    EXPECT_EQ(Differences(ScaleWhole(src, c.w, c.h), OldTwoStep(src, c.w, c.h)), 0)
        << c.srcW << "x" << c.srcH << " to " << c.w << "x" << c.h;
  }
}

TEST(Scaler, WithinRoundingOfTheOldTwoStepsAtOtherSizes) {
  // Between two pixels each smooth stretch rounds its own way; no colour is more than 3/255 off.
  struct Case {
    int srcW, srcH, w, h;
  } cases[] = {{640, 400, 640, 480}, {640, 350, 1280, 960}, {640, 480, 1000, 750}};
  for (const Case& c : cases) {
    const Frame src = TestPicture(c.srcW, c.srcH);
    const std::vector<uint32_t> ours = ScaleWhole(src, c.w, c.h), old = OldTwoStep(src, c.w, c.h);
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((ours[i] >> shift) & 255) -
                                         static_cast<int>((old[i] >> shift) & 255)));
    EXPECT_LE(worst, 3) << c.srcW << "x" << c.srcH << " to " << c.w << "x" << c.h;
  }
}

TEST(Scaler, SameAsThePlainTwoStepsAtAnySize) {
  struct Case {
    int srcW, srcH, w, h;
  } cases[] = {{640, 480, 640, 480},  {640, 480, 1280, 960},  {640, 400, 640, 480},
               {640, 350, 1280, 960}, {640, 400, 1600, 1200}, {640, 480, 1000, 750},
               {640, 350, 333, 250}};
  for (const Case& c : cases) {
    const Frame src = TestPicture(c.srcW, c.srcH);
    EXPECT_EQ(Differences(ScaleWhole(src, c.w, c.h), PlainTwoStep(src, c.w, c.h)), 0)
        << c.srcW << "x" << c.srcH << " to " << c.w << "x" << c.h;
  }
}

TEST(Scaler, APartScaledIsThePartOfTheWhole) {
  const Frame src = TestPicture(640, 400);
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{1280, 960}, {1000, 750}, {640, 480}}) {
    const std::vector<uint32_t> whole = ScaleWhole(src, w, h);
    Scaler scaler;
    scaler.Configure(640, 400, w, h);
    for (const ScreenRect& part :
         {ScreenRect{0, 0, 8, 16}, ScreenRect{317, 203, 29, 11}, ScreenRect{632, 384, 8, 16}}) {
      std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0x123456);
      const ScreenRect written = scaler.Scale(src, part, out.data(), w);
      EXPECT_EQ(written, scaler.Covering(part));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const size_t i = static_cast<size_t>(y) * w + x;
          if (Inside(written, x, y)) {
            ASSERT_EQ(out[i], whole[i]) << x << "," << y;
          } else {
            ASSERT_EQ(out[i], 0x123456u) << x << "," << y;
          }
        }
    }
  }
}

}  // namespace
}  // namespace tanglefin
