// Measures the CPU time the game uses in a window: idle at the main menu, or in the screensaver.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/backends.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tanglefin;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const bool screensaver = argc > 2 && std::string(argv[2]) == "screensaver";
  WindowOptions options;
  options.scale = 1;
  // Past the title, and past the screensaver to the main menu unless it is what is measured.
  options.typedKeys = screensaver ? std::vector<uint8_t>{' '} : std::vector<uint8_t>{' ', ' '};
  const char* what = screensaver ? "in the screensaver" : "idle at the main menu";
  std::string error;
  auto platform = CreateSdlPlatform(".", options, error);
  if (!platform) {
    std::fprintf(stderr, "idle_window: %s\n", error.c_str());
    return 1;
  }
  // The game runs on this thread; a second one waits for start-up to settle, measures the
  // process's CPU time over the quiet stretch, reports it and ends the run.
  std::thread([seconds, what] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double before = CpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double used = CpuSeconds() - before;
    std::printf("window, %s: %.3f s of CPU in %.1f s = %.2f %% of one core\n", what, used, seconds,
                100.0 * used / seconds);
    std::fflush(stdout);
    std::_Exit(0);
  }).detach();
  Game game(*platform);
  try {
    Main(game);
  } catch (const ProgramExit&) {
  }
  return 0;
}
