// A small hand-made hole, tackle and angler for the fishing rules, run on a recording seam.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fishing/fishing_rules.h"
#include "fixtures/fixture_catalogue.h"
#include "seam/recording_seam.h"

namespace tanglefin {

// A recording seam whose keys, once the script is used up, come from a policy (nothing waiting
// when the policy has none). Flushing keys drops the script but not the policy.
class PolicySeam : public RecordingSeam {
 public:
  std::function<std::optional<Key>()> policy;
  bool KeyWaiting() override {
    if (!keys.empty()) return true;
    if (!policy) return false;
    pending_ = policy();
    if (pending_) keys.push_back(*pending_);
    return pending_.has_value();
  }

 private:
  std::optional<Key> pending_;
};

constexpr uint8_t kRod = 125;       // casting rod, Rods[1]
constexpr uint8_t kSpinRod = 141;   // the spinning version of the same rod
constexpr uint8_t kReel = 157;      // spinning reel, Reels[1]
constexpr uint8_t kReelSlow = 158;  // spinning reel taking in 1.5 feet a turn, Reels[2]
constexpr uint8_t kBaitcast = 159;  // baitcast reel that always tangles, Reels[3]
constexpr uint8_t kSpincast = 160;  // spincast reel, Reels[4]
constexpr uint8_t kLine8 = 238;     // 8 lb test
constexpr uint8_t kLine2 = 235;     // 2 lb
constexpr uint8_t kLine50 = 242;    // 50 lb

// The tests' catalogue (fixtures/fixture_catalogue.h: species 10..20 inches, usual 12..16, 10
// points a pound) with tackle to fish with, the species calm unless a test says otherwise and
// every bait and lure appealing fully, and pictures of 20 x 6. Baits: 1 sinks slowly (code 130),
// 2 floats (code 0). Lures: 25 dives (code 100), 26 sinks fast (code 200), 27 sinks very fast
// (code 255).
inline Catalogue FishingCatalogue() {
  Catalogue c = FixtureCatalogue();
  for (int s = 1; s <= 44; ++s) {
    Species& sp = c.SpeciesTable[s];
    sp.MaxSpeed = 20;
    sp.SpeedStep = 4;
    sp.DepthMin = 0;
    sp.DepthMax = 255;
    sp.NightActivity = 100;
    sp.BiteDurationFactor = 60;
    sp.BiteTugFactor = 50;
    sp.PullMin = 1;
    sp.PullMax = 1;
    for (int i = 1; i <= 4; ++i) sp.PreferredCover[i] = static_cast<uint8_t>(70 + i);
    for (int a = 1; a <= 34; ++a) c.AttractorAppeal[s][a] = {100, 100, 0};
    for (int b = 1; b <= 11; ++b) c.BaitAppeal[s][b] = {0, 0};
  }
  for (int p = 1; p <= 85; ++p) {
    c.PictureWidth[p] = 20;
    c.PictureHeight[p] = 6;
  }
  c.Rods[1] = RodSpec{72, 100, 40, 10, 0, 4, 12, 100, 20, 100};
  c.Reels[1] = ReelSpec{10, 20, 0, 0, 4, 12, 100, 24, 20};
  c.Reels[2] = ReelSpec{10, 20, 0, 0, 4, 12, 100, 18, 20};
  c.Reels[3] = ReelSpec{30, 20, 0, 143, 4, 12, 100, 24, 20};
  c.Reels[4] = ReelSpec{20, 20, 0, 0, 4, 12, 100, 24, 20};
  c.BaitSpec[1] = AttractorSpec{0.25, 130, 0, 0, 0, 100};
  c.BaitSpec[2] = AttractorSpec{0.25, 0, 0, 0, 0, 100};
  c.LureSpec[1] = AttractorSpec{0.5, 100, 0, 0, 0, 100};
  c.LureSpec[2] = AttractorSpec{0.5, 200, 0, 0, 0, 100};
  c.LureSpec[3] = AttractorSpec{0.5, 255, 0, 0, 0, 100};
  return c;
}

// A 10 x 10 hole of open water (code 84), 5 feet deep everywhere (3 by column, 2 by row).
inline Hole OpenHole() {
  Hole h;
  h.Name = "Test Pond";
  h.WaterClarity = 200;
  for (int x = 1; x <= 10; ++x) {
    h.DepthByX[x] = 3;
    h.DepthByY[x] = 2;
    for (int y = 1; y <= 10; ++y) h.Grid[x][y] = 84;
  }
  return h;
}

// The angler of these tests: casting rod, spinning reel, 200 feet of 8 lb line, bait 1, half
// drag, an hour left, ten hooks.
inline void RigTestTackle(PlayerSession& ps, Character& ch) {
  ps.RodItem = kRod;
  ps.ReelItem = kReel;
  ps.LineItem = kLine8;
  ps.BaitItem = 1;
  ps.LineFeet = 200;
  ps.DragPercent = 50;
  ps.TimeLeft = 60;
  ps.MinutesLeft = 60;
  ch.Inventory[181] = 10;
}

struct FishingFixture {
  Catalogue cat = FishingCatalogue();
  Hole hole = OpenHole();
  PlayerSession ps;
  Character ch;
  Config config;
  FishingSession session;
  ActionState act;
  LineState line;
  DepthProfile profile;
  Table<FishSlot, 1, 32> fish;
  RandomGenerator rng;
  RandomGenerator lookRng;
  PolicySeam seam;
  int placed = 0;  // fish put into slots by the action
  FishingContext c{act, line, profile, fish, hole,   ps,     ch,
                   cat, rng,  lookRng, seam, config, session};

  explicit FishingFixture(uint32_t seed = 1) {
    rng.seed = seed;
    seam.recordDraws = false;
    RigTestTackle(ps, ch);
    c.placeFish = [this](int slot) {
      ++placed;
      PutFish(slot, 7, 50, 50, 24);
    };
  }

  // The angler in cell (x, y) aiming at cell (tx, ty).
  void Aim(int x, int y, int tx, int ty) {
    act.CellX = static_cast<uint8_t>(x);
    act.CellY = static_cast<uint8_t>(y);
    act.TargetX = static_cast<uint8_t>(tx);
    act.TargetY = static_cast<uint8_t>(ty);
  }

  // A cast from cell (5, 10) at (5, 1) straight up the screen, with its first steps ready.
  void GoodCast(int tx = 5, int ty = 1) {
    Aim(5, 10, tx, ty);
    StartAction(c);
    seam.keys.push_back(PlainKey(' '));  // the key that closes "Your cast went ..."
    Cast(c);
  }

  // A fish of species s in slot i at the lure (or at x, y), depth in inches.
  FishSlot& PutFish(int i, int s, double x, double y, double depth, double weight = 1.5) {
    FishSlot& f = fish[i];
    f = FishSlot{};
    f.Species = static_cast<uint8_t>(s);
    f.PictureCode = static_cast<uint8_t>(s);
    f.Length = 14;
    f.Weight = weight;
    f.X = x;
    f.Y = y;
    f.Depth = depth;
    return f;
  }

  // Runs steps until the cast ends or `max` steps; the number of steps run.
  int Steps(int max) {
    int n = 0;
    while (!act.EndCast && n < max) {
      FishingStep(c);
      ++n;
    }
    return n;
  }

  bool Saw(const std::string& prefix) const { return seam.Has(prefix); }
};

}  // namespace tanglefin
