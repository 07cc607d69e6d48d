// A whole fishing action of ten game minutes (600 fishing steps) at a hole of 32 fish, with the
// bites answered, the fish fought and landed and the cast repeated, timed on the wall clock; no
// presentation (waits take no time), so the figure is the rules' own cost.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"
#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

void FishingActionOf600Steps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue(BenchTackle{{90, 100, 0}, 100, 0, 0});
  const Hole hole = BenchHole();
  long hooked = 0, landed = 0, steps = 0;
  uint32_t seed = 12345;
  for (auto _ : state) {
    state.PauseTiming();
    PlayerSession ps = BenchAngler(10);  // ten minutes: 600 steps
    Character ch;
    ch.HoleStock[1] = 32;
    ch.Inventory[1] = 50;
    ch.Inventory[181] = 50;
    Config config;
    FishingSession session;
    ActionState act;
    LineState line;
    DepthProfile profile;
    profile.Fill(0);
    Table<FishSlot, 1, 32> fish;
    RandomGenerator rng{seed++}, lookRng{1};
    AutoSeam seam;
    FishingContext c{act, line, profile, fish, hole,   ps,     ch,
                     cat, rng,  lookRng, seam, config, session};
    auto place = [&](int i) { PlaceBenchFish(fish[i], i); };
    for (int i = 1; i <= 32; ++i) place(i);
    c.placeFish = place;
    act.CellX = 5;
    act.CellY = 10;
    act.TargetX = 5;
    act.TargetY = 3;
    // The angler: Space at a bite; on a fish, pumps and reels by turns; keeps the bait on and
    // casts again while there is time.
    bool pump = true;
    seam.keyWaiting = [&] { return act.BitingSlot != 0 || act.HookedSlot != 0; };
    seam.key = [&] {
      ++steps;
      if (act.HookedSlot == 0) return PlainKey(' ');
      pump = !pump;
      return PlainKey(pump ? ' ' : 13);
    };
    seam.answer = [&] {
      if (ps.BaitItem == 0) ps.BaitItem = 1;
      return true;
    };
    state.ResumeTiming();
    RunCasts(c);
    benchmark::DoNotOptimize(ps.TimeLeft);
    state.PauseTiming();
    hooked += ps.FishHooked;
    landed += ps.CatchCount;
    state.ResumeTiming();
  }
  if (hooked == 0) state.SkipWithError("no fish was hooked: the action had no fight");
  const double n = static_cast<double>(state.iterations());
  state.counters["fish_hooked"] = hooked / n;
  state.counters["fish_landed"] = landed / n;
  state.counters["keys"] = steps / n;
}
BENCHMARK(FishingActionOf600Steps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tanglefin

BENCHMARK_MAIN();
