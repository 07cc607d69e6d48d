// A whole fishing action of ten game minutes (600 fishing steps) at a hole of 32 fish, with the
// bites answered, the fish fought and landed and the cast repeated, timed on the wall clock; no
// presentation (waits take no time), so the figure is the rules' own cost.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "fishing_bench_fixture.h"

namespace tanglefin {
namespace {

void FishingActionOf600Steps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue(BenchTackle{{90, 100, 0}, 100, 0, 0});
  long hooked = 0, landed = 0, steps = 0;
  uint32_t seed = 12345;
  for (auto _ : state) {
    state.PauseTiming();
    BenchRig rig(cat, 10, seed++);  // ten minutes: 600 steps
    rig.ch.Inventory[1] = 50;
    rig.ch.Inventory[181] = 50;
    rig.profile.Fill(0);
    FishingContext& c = rig.c;
    ActionState& act = rig.act;
    PlayerSession& ps = rig.ps;
    AutoSeam& seam = rig.seam;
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
