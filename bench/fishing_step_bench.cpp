// Fishing steps per second with a full hole of 32 fish: the cost of one second of game time.
#include <benchmark/benchmark.h>

#include "fishing/fishing_rules.h"
#include "seam/recording_seam.h"

namespace tanglefin {
namespace {

Catalogue BenchCatalogue() {
  Catalogue c;
  for (int s = 1; s <= 44; ++s) {
    Species& sp = c.SpeciesTable[s];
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
    for (int i = 1; i <= 4; ++i) sp.PreferredCover[i] = static_cast<uint8_t>(70 + i);
    c.SpeciesSize[s][kSizeMin] = 10;
    c.SpeciesSize[s][kUsualMin] = 12;
    c.SpeciesSize[s][kUsualMax] = 16;
    c.SpeciesSize[s][kSizeMax] = 20;
    for (int a = 1; a <= 34; ++a) c.AttractorAppeal[s][a] = {60, 50, 0};
  }
  for (int p = 1; p <= 85; ++p) {
    c.PictureWidth[p] = 40;
    c.PictureHeight[p] = 12;
  }
  c.Rods[1] = RodSpec{72, 80, 40, 10, 0, 4, 12, 90, 20, 100};
  c.Reels[1] = ReelSpec{10, 20, 5, 1, 4, 12, 90, 24, 20};
  c.BaitSpec[1] = AttractorSpec{0.25, 130, 10, 0, 5, 100};
  return c;
}

void FishingSteps(benchmark::State& state) {
  Catalogue cat = BenchCatalogue();
  Hole hole;
  hole.WaterClarity = 200;
  hole.BiteBonus = 4;
  for (int x = 1; x <= 10; ++x) {
    hole.DepthByX[x] = static_cast<int8_t>(2 + x % 3);
    hole.DepthByY[x] = static_cast<int8_t>(3 + x % 4);
    for (int y = 1; y <= 10; ++y) hole.Grid[x][y] = static_cast<uint8_t>(70 + (x * 3 + y) % 8);
  }
  PlayerSession ps;
  ps.RodItem = 125;
  ps.ReelItem = 157;
  ps.LineItem = 238;
  ps.BaitItem = 1;
  ps.LineFeet = 200;
  ps.DragPercent = 50;
  ps.TimeLeft = 1e9;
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
