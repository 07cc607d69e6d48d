// Fishing steps per second with a full hole of 32 fish: the cost of one second of game time.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"
#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

void FishingSteps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue(BenchTackle{{60, 50, 0}, 80, 5, 1});
  const Hole hole = BenchHole();
  PlayerSession ps = BenchAngler(1e9);
  Character ch;
  ch.HoleStock[1] = 32;
  Config config;
  FishingSession session;
  ActionState act;
  LineState line;
  DepthProfile profile;
  Table<FishSlot, 1, 32> fish;
  RandomGenerator rng{12345}, lookRng{1};
  AutoSeam seam;  // no presentation: the rules alone
  FishingContext c{act, line, profile, fish, hole,   ps,     ch,
                   cat, rng,  lookRng, seam, config, session};
  auto place = [&](int i) { PlaceBenchFish(fish[i], i); };
  for (int i = 1; i <= 32; ++i) place(i);
  c.placeFish = place;
  act.CellX = 5;
  act.CellY = 10;
  act.TargetX = 5;
  act.TargetY = 3;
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
