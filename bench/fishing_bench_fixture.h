// The small made-up catalogue, hole, angler and fish both fishing benchmarks fish with, and the
// rig that ties them into one fishing action.
#pragma once

#include <string>

#include "fishing/fishing_rules.h"
#include "seam/recording_seam.h"

namespace tanglefin {

// What differs between the benchmarks: how keen the fish are on the bait, how well the rod
// feels a bite, and the reel's drag.
struct BenchTackle {
  AttractorAppealCell appeal;
  uint8_t rodSensitivity = 80;
  uint8_t reelDrag = 5;
  uint8_t reelAntiReverse = 1;
};

inline Catalogue BenchCatalogue(const BenchTackle& t) {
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
    for (int a = 1; a <= 34; ++a) c.AttractorAppeal[s][a] = t.appeal;
  }
  for (int p = 1; p <= 85; ++p) {
    c.PictureWidth[p] = 40;
    c.PictureHeight[p] = 12;
  }
  c.Rods[1] = RodSpec{72, t.rodSensitivity, 40, 10, 0, 4, 12, 90, 20, 100};
  c.Reels[1] = ReelSpec{10, 20, t.reelDrag, t.reelAntiReverse, 4, 12, 90, 24, 20};
  c.BaitSpec[1] = AttractorSpec{0.25, 130, 10, 0, 5, 100};
  return c;
}

inline Hole BenchHole() {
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

// The angler's rig: the starter rod and reel, 200 feet of 8 lb line and night crawlers.
inline PlayerSession BenchAngler(double timeLeft) {
  PlayerSession ps;
  ps.RodItem = 125;
  ps.ReelItem = 157;
  ps.LineItem = 238;
  ps.BaitItem = 1;
  ps.LineFeet = 200;
  ps.DragPercent = 50;
  ps.TimeLeft = timeLeft;
  return ps;
}

// Fish i of the hole, spread over it at one depth.
inline void PlaceBenchFish(FishSlot& f, int i) {
  f = FishSlot{};
  f.Species = static_cast<uint8_t>(1 + i % 30);
  f.PictureCode = f.Species;
  f.Length = 14;
  f.Weight = 1.5;
  f.X = 5 + (i * 37) % 90;
  f.Y = 5 + (i * 53) % 90;
  f.Depth = 30;
}

// Everything a fishing action works on, tied into its context: the hole stocked with its 32 fish,
// the angler on the bank with the cast aimed up the hole, no presentation (the seam answers at
// once), so a benchmark times the rules alone.
struct BenchRig {
  BenchRig(const Catalogue& cat, double timeLeft, uint32_t seed)
      : ps(BenchAngler(timeLeft)), rng{seed}, c{act, line, profile, fish, hole,   ps,     ch,
                                                cat, rng,  lookRng, seam, config, session} {
    ch.HoleStock[1] = 32;
    for (int i = 1; i <= 32; ++i) PlaceBenchFish(fish[i], i);
    c.placeFish = [this](int i) { PlaceBenchFish(fish[i], i); };
    act.CellX = 5;
    act.CellY = 10;
    act.TargetX = 5;
    act.TargetY = 3;
  }
  BenchRig(const BenchRig&) = delete;
  BenchRig& operator=(const BenchRig&) = delete;

  // One fishing step, keeping the cast going with the same fish: when it ends or a fish is
  // hooked, a new cast as the angler would make it.
  void StepKeepingTheCast() {
    FishingStep(c);
    if (act.EndCast || act.HookedSlot != 0) {
      act.HookedSlot = 0;
      act.BitingSlot = 0;
      ps.BaitItem = 1;
      ps.LineFeet = 200;
      act.HoleFishLeft = 32;
      Cast(c);
    }
  }

  const Hole hole = BenchHole();
  PlayerSession ps;
  Character ch;
  Config config;
  FishingSession session;
  ActionState act;
  LineState line;
  DepthProfile profile;
  Table<FishSlot, 1, 32> fish;
  RandomGenerator rng;
  RandomGenerator lookRng{1};
  AutoSeam seam;
  FishingContext c;
};

}  // namespace tanglefin
