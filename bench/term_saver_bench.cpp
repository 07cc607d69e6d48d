// Bytes a second the terminal is sent while the screensaver runs: the game's start-up and its
// screensaver on a virtual clock (fixed start times, so every run draws the same fish), each
// screen shown as the terminal backend shows it, over a minute of the screensaver.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "platform/term/term_render.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

using namespace tanglefin;

// The headless platform without a graphics adapter, sending every screen it would show to a
// terminal's byte count, from the first key on (the title's key starts the screensaver).
class CountingPlatform : public HeadlessPlatform {
 public:
  explicit CountingPlatform(const std::string& dir) : HeadlessPlatform(dir, 0) {}
  bool KeyPressed() override {
    Show();
    return HeadlessPlatform::KeyPressed();
  }
  DosTime TimeOfDay() override {
    Show();
    return HeadlessPlatform::TimeOfDay();
  }
  bool WaitKeyUntil(int64_t deadlineUs) override {
    Show();
    return HeadlessPlatform::WaitKeyUntil(deadlineUs);
  }
  uint8_t ReadKey() override {
    Show();
    ++keys;
    if (keys == 1) countFromUs = NowUs();
    if (keys == 2) countToUs = NowUs();
    return HeadlessPlatform::ReadKey();
  }
  void Show() {
    if (shownValid && shownVersion == GetScreen().Version()) return;
    TermFrame frame = CaptureFrame(GetScreen());
    TermFrame shows;
    const std::string out =
        RenderFrame(shownValid ? &shown : nullptr, frame, TermStyle{}, TermLayout{}, &shows);
    if (keys == 1) bytes += out.size();
    shown = shows;
    shownValid = true;
    shownVersion = GetScreen().Version();
  }

  TermFrame shown;
  bool shownValid = false;
  uint64_t shownVersion = 0;
  int keys = 0;
  size_t bytes = 0;
  int64_t countFromUs = 0;
  int64_t countToUs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "build/game";
  size_t totalBytes = 0;
  double totalSeconds = 0;
  for (int start = 0; start < 5; ++start) {
    CountingPlatform platform(dir);
    platform.SetStartTime({10, 7 * start, 11 * start, 13 * start});
    platform.PushKey(' ');         // past the title
    platform.PushWait(60 * 1000);  // a minute of the screensaver
    platform.PushKey(' ');
    Game game(platform);
    try {
      Main(game);
    } catch (const ScriptEnded&) {
    } catch (const ProgramExit&) {
    }
    const double seconds = (platform.countToUs - platform.countFromUs) / 1e6;
    std::printf("start %d: %zu bytes in %.1f s of the screensaver: %.2f KiB/s\n", start,
                platform.bytes, seconds, platform.bytes / seconds / 1024);
    totalBytes += platform.bytes;
    totalSeconds += seconds;
  }
  std::printf("terminal screensaver: %.2f KiB/s over %.0f s\n", totalBytes / totalSeconds / 1024,
              totalSeconds);
  return 0;
}
