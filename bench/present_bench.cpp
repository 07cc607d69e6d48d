// What presenting costs on the CPU: finding the changed pixels and scaling them for a window.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/screen.h"
#include "platform/sdl/sdl_render.h"

namespace tanglefin {
namespace {

Font BlockFont() {
  Font f;
  f.height = 16;
  f.rows.assign(256 * 16, 0x3C);
  f.present.fill(true);
  return f;
}

// A window of `w` x 3/4 `w` pixels that the screen is presented in: what changed found, then
// scaled into the window's pixels.
struct BenchWindow {
  BenchWindow(Screen& screen, BlinkPhase phase, int w)
      : width(w), pixels(static_cast<size_t>(w) * (w * 3 / 4)) {
    tracker.Update(screen, phase);
    scaler.Configure(tracker.Current().width, tracker.Current().height, w, w * 3 / 4);
  }
  void Present(Screen& screen, BlinkPhase phase) {
    for (const ScreenRect& r : tracker.Update(screen, phase))
      scaler.Scale(tracker.Current(), r, pixels.data(), width);
  }

  FrameTracker tracker;
  Scaler scaler;
  int width;
  std::vector<uint32_t> pixels;
};

// A blink of the cursor on a full text screen: the cursor's cell found and scaled.
void BM_CursorBlink(benchmark::State& state) {
  Font font = BlockFont();
  Screen screen;
  screen.SetFonts(&font, &font);
  for (int row = 1; row <= 24; ++row) screen.WriteText(std::string(80, 'x'), 0x1B);
  BlinkPhase phase;
  BenchWindow window(screen, phase, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    phase.cursorShown = !phase.cursorShown;
    window.Present(screen, phase);
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_CursorBlink)->Arg(640)->Arg(1280)->Arg(1600);

// A screensaver frame: twenty fish of 60x30 pixels each moved by a few pixels.
void BM_ScreensaverFrame(benchmark::State& state) {
  Screen screen;
  screen.SetMode(ScreenMode::kVga480);
  Image fish{60, 30, std::vector<uint8_t>(60 * 30, 14)};
  Image water{60, 30, std::vector<uint8_t>(60 * 30, 0)};
  BenchWindow window(screen, BlinkPhase{}, static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const int x = (i * 97 + step * 3) % 580, y = 20 + i * 22;
      screen.PutImage(x, y, water, PutMode::kCopy);
      screen.PutImage(x - 3, y, fish, PutMode::kCopy);
    }
    ++step;
    window.Present(screen, BlinkPhase{});
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_ScreensaverFrame)->Arg(640)->Arg(1280)->Arg(1600);

// The whole picture scaled, as after a resize.
void BM_WholeFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  Frame frame;
  frame.width = 640;
  frame.height = 400;
  frame.pixels.assign(640 * 400, 0x0000AA);
  Scaler scaler;
  scaler.Configure(640, 400, w, h);
  std::vector<uint32_t> window(static_cast<size_t>(w) * h);
  for (auto _ : state) {
    scaler.Scale(frame, ScreenRect{0, 0, 640, 400}, window.data(), w);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_WholeFrame)->Arg(640)->Arg(1280)->Arg(1600);

}  // namespace
}  // namespace tanglefin

BENCHMARK_MAIN();
