// A whole fishing action of ten game minutes (600 fishing steps) at a hole of 32 fish, with the
// bites answered, the fish fought and landed and the cast repeated, timed on the wall clock; no
// presentation (waits take no time), so the figure is the rules' own cost.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

Catalogue BenchCatalogue() {
  Catalogue c;
  for (int s = 1; s <= 44; ++s) {
    Species& sp = c.SpeciesTable[s];
    sp.Names = {std::string(20, 'a'), std::string(20, 'b'), std::string(20, 'c')};
    sp.MaxSpeed = 20;
    sp.SpeedStep = 4;
    sp.DepthMin = 12;
    sp.DepthMax = 120;
    sp.NightActivity = 100;
    sp.LeapChance = 20;
    sp.BiteDurationFactor = 60;
    sp.BiteTugFactor = 50;
    sp.PullMin = 1;
    sp.PullMax = 3;
    sp.PointsPerPound = 10;
    for (int i = 1; i <= 4; ++i) sp.PreferredCover[i] = static_cast<uint8_t>(70 + i);
    c.SpeciesSize[s][kSizeMin] = 10;
    c.SpeciesSize[s][kUsualMin] = 12;
    c.SpeciesSize[s][kUsualMax] = 16;
    c.SpeciesSize[s][kSizeMax] = 20;
    for (int a = 1; a <= 34; ++a) c.AttractorAppeal[s][a] = {90, 100, 0};
  }
  for (int p = 1; p <= 85; ++p) {
    c.PictureWidth[p] = 40;
    c.PictureHeight[p] = 12;
  }
  c.Rods[1] = RodSpec{72, 100, 40, 10, 0, 4, 12, 90, 20, 100};
  c.Reels[1] = ReelSpec{10, 20, 0, 0, 4, 12, 90, 24, 20};
  c.BaitSpec[1] = AttractorSpec{0.25, 130, 10, 0, 5, 100};
  return c;
}

Hole BenchHole() {
  Hole hole;
  hole.WaterClarity = 200;
  hole.BiteBonus = 4;
  for (int x = 1; x <= 10; ++x) {
    hole.DepthByX[x] = static_cast<int8_t>(2 + x % 3);
    hole.DepthByY[x] = static_cast<int8_t>(3 + x % 4);
    for (int y = 1; y <= 10; ++y) hole.Grid[x][y] = static_cast<uint8_t>(70 + (x * 3 + y) % 8);
  }
  return hole;
}

void FishingActionOf600Steps(benchmark::State& state) {
  const Catalogue cat = BenchCatalogue();
  const Hole hole = BenchHole();
  long hooked = 0, landed = 0, steps = 0;
  uint32_t seed = 12345;
  for (auto _ : state) {
    state.PauseTiming();
    PlayerSession ps;
    ps.RodItem = 125;
    ps.ReelItem = 157;
    ps.LineItem = 238;
    ps.BaitItem = 1;
    ps.LineFeet = 200;
    ps.DragPercent = 50;
    ps.TimeLeft = 10;  // ten minutes: 600 steps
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
    auto place = [&](int i) {
      FishSlot& f = fish[i];
      f = FishSlot{};
      f.Species = static_cast<uint8_t>(1 + i % 30);
      f.PictureCode = f.Species;
      f.Length = 14;
      f.Weight = 1.5;
      f.X = 5 + (i * 37) % 90;
      f.Y = 5 + (i * 53) % 90;
      f.Depth = 30;
    };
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
