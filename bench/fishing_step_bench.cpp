// Fishing steps per second with a full hole of 32 fish: the cost of one second of game time.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"

namespace tanglefin {
namespace {

void FishingSteps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue(BenchTackle{{60, 50, 0}, 80, 5, 1});
  BenchRig rig(cat, 1e9, 12345);
  FishingContext& c = rig.c;
  ActionState& act = rig.act;
  PlayerSession& ps = rig.ps;
  StartAction(c);
  Cast(c);
  long steps = 0;
  for (auto _ : state) {
    FishingStep(c);
    if (act.EndCast || act.HookedSlot != 0) {
      // Keep the cast going with the same fish: a new cast as the angler would make it.
      act.HookedSlot = 0;
      act.BitingSlot = 0;
      ps.BaitItem = 1;
      ps.LineFeet = 200;
      act.HoleFishLeft = 32;
      Cast(c);
    }
    ++steps;
  }
  state.SetItemsProcessed(steps);
  benchmark::DoNotOptimize(act.LureDepth);
}
BENCHMARK(FishingSteps);

}  // namespace
}  // namespace tanglefin

BENCHMARK_MAIN();
