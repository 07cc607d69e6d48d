// Fishing steps per second with a full hole of 32 fish: the cost of one second of game time.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"

namespace tanglefin {
namespace {

void FishingSteps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue(BenchTackle{{60, 50, 0}, 80, 5, 1});
  BenchRig rig(cat, 1e9, 12345);
  StartAction(rig.c);
  Cast(rig.c);
  long steps = 0;
  for (auto _ : state) {
    rig.StepKeepingTheCast();
    ++steps;
  }
  state.SetItemsProcessed(steps);
  benchmark::DoNotOptimize(rig.act.LureDepth);
}
BENCHMARK(FishingSteps);

}  // namespace
}  // namespace tanglefin

BENCHMARK_MAIN();
