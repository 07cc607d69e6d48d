// Fishing steps per second with a full hole of 32 fish, timed by a plain clock: the same loop as
// fishing_step_bench, built natively and for the browser (build-web/bench/fishing_steps_timed.js,
// run with node), so the two figures can be set side by side without Google Benchmark.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"

#if defined(__EMSCRIPTEN__)
#include "platform/web/web_imports.h"
#endif

int main(int argc, char** argv) {
  using namespace tanglefin;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
#if defined(__EMSCRIPTEN__)
  // The browser build's wait is reachable, so Asyncify treats this program as it treats the game.
  if (argc > 1000) tf_web_wait(0, 0);
#endif
  const Catalogue cat = BenchCatalogue(BenchTackle{{60, 50, 0}, 80, 5, 1});
  BenchRig rig(cat, 1e9, 12345);
  StartAction(rig.c);
  Cast(rig.c);
  long steps = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    for (int i = 0; i < 1000; ++i) {
      rig.StepKeepingTheCast();
      ++steps;
    }
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("fishing steps: %.0f a second (lure depth %d)\n", steps / elapsed,
              static_cast<int>(rig.act.LureDepth));
  return 0;
}
