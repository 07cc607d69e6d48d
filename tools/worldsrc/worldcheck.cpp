// The reachability checks of a world: a walk and boat search over the map by the step rules.
#include "tools/worldsrc/worldcheck.h"

#include <deque>

#include "catalogue/catalogue.h"
#include "character/character.h"
#include "seam/recording_seam.h"
#include "session/session.h"
#include "shell/config.h"
#include "shell/text.h"
#include "world/map_rules.h"
#include "world/terrain.h"

namespace tanglefin {

namespace {

constexpr int kSide = 256;
// A state: a map position and whether the angler is in a boat.
int State(int x, int y, bool boat) { return (y * kSide + x) * 2 + (boat ? 1 : 0); }

// The steps north, south, east, west (the order of the current directions 0..3).
constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};

class Map {
 public:
  explicit Map(const World& w) : w_(w) {}
  // A cell of some region (the step rules look cells up wherever the regions lie).
  bool Inside(int x, int y) const {
    return x >= 1 && y >= 1 && x < kSide && y < kSide && InsideSomeRegion(w_, x, y);
  }
  // Getting out of a boat also asks for a region by the bounds the game keeps.
  bool CanGetOut(int x, int y) const {
    return RegionAt(w_, x, y) != 0 && IsBoatShore(Terrain(x, y));
  }
  uint8_t Code(int x, int y) const { return CellAt(w_, x, y); }
  uint8_t Terrain(int x, int y) const {
    const uint8_t c = Code(x, y);
    return c >= 1 && c <= 128 && w_.TileTerrain[c] != 0 ? w_.TileTerrain[c] : c;
  }
  // Where the angler stands after stepping one cell in direction d, or false when refused.
  bool Step(int x, int y, bool boat, int d, int& nx, int& ny) const {
    nx = x + kDx[d];
    ny = y + kDy[d];
    if (!Inside(nx, ny)) return false;
    const uint8_t v = Terrain(nx, ny);
    if (IsStop(v)) return false;
    if (!boat) return v != terrain::kThinIce && (v <= 28 || IsHole(v));
    if (v <= 24 || IsLogs(v) || IsRocks(v) || v == terrain::kUndertow || v == terrain::kWaterfall)
      return false;
    if (IsRapids(v)) {
      // A ride never goes upstream and comes out one cell below the rapids.
      const int r = RapidsAt(w_, nx, ny);
      if (r == 0) return false;
      const int down = RapidsDown(w_.Rapids[static_cast<size_t>(r - 1)].Direction);
      if (down < 0 || d == Opposite(down)) return false;
      nx += kDx[down];
      ny += kDy[down];
      return Inside(nx, ny);
    }
    return true;
  }
  // The rapids' Direction 1..4 (north, south, east, west) as a step direction 0..3.
  static int RapidsDown(uint8_t direction) {
    return direction >= 1 && direction <= 4 ? direction - 1 : -1;
  }
  static int Opposite(int d) { return d ^ 1; }

 private:
  const World& w_;
};

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The messages of a step that met a hazard: a boat run up on something, or an incident.
bool MetHazard(const std::string& message) {
  return message == "You ran up on a log!" || message == "You ran up on the rocks!" ||
         message == "STAY AWAY FROM THE UNDERTOW!" || message == "INCIDENT!";
}

}  // namespace

IdleDrift DriftIdleBoat(const World& world, int x, int y) {
  // The player's things as a boat on the water has them: motor off, nothing owned, so an
  // incident takes nothing and no key is waited for but the Space that ends it.
  World w = world;
  for (int t = 1; t <= 128; ++t)
    if (w.TileTerrain[t] == 0) w.TileTerrain[t] = static_cast<uint8_t>(t);  // as the game loads
  PlayerSession s;
  s.InBoat = 1;
  s.TimeLeft = 60;
  Character c;
  const Catalogue catalogue;
  RandomGenerator rng;
  rng.seed = static_cast<uint32_t>(x * 256 + y);
  AutoSeam seam;
  seam.key = [] { return PlainKey(' '); };
  MapState map;
  Config config;
  config.SoundOn = 0;
  uint8_t currentHole = 0;
  MapRules rules{s, c, w, catalogue, rng, seam, map, config, currentHole, 9, {}};
  uint16_t px = static_cast<uint16_t>(x), py = static_cast<uint16_t>(y);
  IdleDrift drift;
  // The turn loop's clock: a game second a tick, and a drift step whenever the current's push
  // has built up, on the raw cell the boat is on; a step costs its own time as well.
  while (s.TimeLeft > 0) {
    s.TimeLeft -= 1.0 / 60;
    const uint8_t cell = CellAt(w, px, py);
    if (!IsCurrent(cell)) break;  // slack water, a hole, the shore: the boat rests
    const uint8_t key = DriftKey(map, cell);
    if (key == 0) continue;
    MapStep(rules, key, px, py);
    if (MetHazard(map.LineBuffer)) {
      ++drift.hazards;
      int hx = px, hy = py;
      std::string way;
      StepTarget(key, hx, hy, way);
      drift.lastX = hx, drift.lastY = hy;
    }
    if (currentHole >= 201) {
      // Rapids: the ride comes out one cell below them, on the river again.
      const RapidsRecord& rec = w.Rapids[static_cast<size_t>(currentHole - 201)];
      const int down = Map::RapidsDown(rec.Direction);
      if (down < 0) break;
      px = static_cast<uint16_t>(rec.X + kDx[down]);
      py = static_cast<uint16_t>(rec.Y + kDy[down]);
      map.DriftX = map.DriftY = 8;
    }
    currentHole = 0;
  }
  drift.restX = px, drift.restY = py;
  return drift;
}

bool InsideSomeRegion(const World& w, int x, int y) {
  for (const MapRegion& m : w.MapRegions)
    if (x - 1 >= m.X0 && x - 1 < m.X0 + m.Width && y - 1 >= m.Y0 && y - 1 < m.Y0 + m.Height)
      return true;
  return false;
}

std::vector<std::string> CheckWorldPlay(const World& w, int storeTile) {
  std::vector<std::string> faults;
  const Map map(w);
  // Every state (position, on foot or in a boat) the angler can get to from the given ones.
  auto search = [&](const std::vector<int>& from) {
    std::vector<bool> seen(static_cast<size_t>(kSide * kSide * 2), false);
    std::deque<int> queue;
    for (int s : from)
      if (!seen[static_cast<size_t>(s)]) seen[static_cast<size_t>(s)] = true, queue.push_back(s);
    while (!queue.empty()) {
      const int s = queue.front();
      queue.pop_front();
      const bool boat = s % 2 == 1;
      const int x = s / 2 % kSide, y = s / 2 / kSide;
      std::vector<int> next;
      for (int d = 0; d < 4; ++d) {
        int nx = 0, ny = 0;
        if (map.Step(x, y, boat, d, nx, ny)) next.push_back(State(nx, ny, boat));
      }
      const uint8_t v = map.Terrain(x, y);
      // Into a moored boat: one of the map's, or the one just left at a shore (whose cell shows
      // it).
      if (!boat && ((v >= 26 && v <= 28) || IsBoatShore(v))) next.push_back(State(x, y, true));
      if (boat && map.CanGetOut(x, y)) next.push_back(State(x, y, false));  // out onto the shore
      for (int n : next)
        if (!seen[static_cast<size_t>(n)]) seen[static_cast<size_t>(n)] = true, queue.push_back(n);
    }
    return seen;
  };
  auto reached = [&](const std::vector<bool>& seen, int x, int y) {
    return x >= 0 && y >= 0 && x < kSide && y < kSide &&
           (seen[static_cast<size_t>(State(x, y, false))] ||
            seen[static_cast<size_t>(State(x, y, true))]);
  };

  // World 6 and 21 weigh in away from where they start.
  int takeoutX = w.TakeoutX, takeoutY = w.TakeoutY;
  if (w.WorldNumber == 6) takeoutX = 181, takeoutY = 3;
  if (w.WorldNumber == 21) takeoutX = 7, takeoutY = 169;

  // A relaxing session starts on foot at the start; a tournament in boats side by side at the
  // takeout.
  const uint8_t startTerrain = map.Terrain(w.StartX, w.StartY);
  if (!map.Inside(w.StartX, w.StartY) || IsStop(startTerrain) ||
      startTerrain == terrain::kThinIce || (startTerrain > 28 && !IsHole(startTerrain)))
    faults.push_back("the start at " + At(w.StartX, w.StartY) +
                     " is not ground a walker can stand on (terrain " +
                     std::to_string(startTerrain) + ")");
  std::vector<int> boats;
  for (int i = 0; i < 4; ++i) {
    const int x = takeoutX + i, y = takeoutY;
    const uint8_t v = map.Terrain(x, y);
    if (!map.Inside(x, y) || !(IsShore(v) || IsMapWater(v)) || IsLogs(v) || IsRocks(v) ||
        IsRapids(v) || v == terrain::kWaterfall || v == terrain::kUndertow)
      faults.push_back("tournament boat " + std::to_string(i + 1) + " at the takeout, " + At(x, y) +
                       ", is not on open water (terrain " + std::to_string(v) + ")");
    else
      boats.push_back(State(x, y, true));
  }
  if (w.BoatX != 0 || w.BoatY != 0) {
    const uint8_t v = map.Terrain(w.BoatX, w.BoatY);
    if (!map.Inside(w.BoatX, w.BoatY) || !(IsBoatShore(v) || (v >= 26 && v <= 28)))
      faults.push_back("the second boat at " + At(w.BoatX, w.BoatY) +
                       " is not moored at a shore (terrain " + std::to_string(v) + ")");
  }
  // Each ride comes out one cell downstream, on water a boat can float on.
  for (const RapidsRecord& rec : w.Rapids) {
    const int down = Map::RapidsDown(rec.Direction);
    if (down < 0) continue;
    const int x = rec.X + kDx[down], y = rec.Y + kDy[down];
    const uint8_t v = map.Terrain(x, y);
    if (!map.Inside(x, y) || v <= 28 || IsStop(v) || IsLogs(v) || IsRocks(v))
      faults.push_back("below the rapids at " + At(rec.X, rec.Y) + " is no water to come out on (" +
                       At(x, y) + ", terrain " + std::to_string(v) + ")");
  }
  if (!faults.empty()) return faults;

  const std::vector<bool> relaxing = search({State(w.StartX, w.StartY, false)});
  const std::vector<bool> tournament = search(boats);
  auto nearTakeout = [&](const std::vector<bool>& seen) {
    for (int y = takeoutY - 4; y <= takeoutY + 4; ++y)
      for (int x = takeoutX - 4; x <= takeoutX + 4; ++x)
        if (reached(seen, x, y)) return true;
    return false;
  };
  for (int h = 1; h <= w.HoleCount; ++h) {
    const Hole& hole = w.Holes[h];
    const std::string name = "the hole \"" + TrimRight(hole.Name) + "\" at " + At(hole.X, hole.Y);
    if (!reached(relaxing, hole.X, hole.Y))
      faults.push_back(name + " cannot be reached from the start");
  }
  if (!nearTakeout(relaxing))
    faults.push_back("the takeout at " + At(takeoutX, takeoutY) +
                     " cannot be reached from the start");
  // The store: a walker can come up to one of its cells.
  bool hasStore = false, storeReached = false;
  for (int y = 1; y < kSide; ++y)
    for (int x = 1; x < kSide; ++x) {
      if (!map.Inside(x, y) || map.Code(x, y) != storeTile) continue;
      hasStore = true;
      for (int d = 0; d < 4; ++d)
        storeReached =
            storeReached || (map.Inside(x + kDx[d], y + kDy[d]) &&
                             relaxing[static_cast<size_t>(State(x + kDx[d], y + kDy[d], false))]);
    }
  if (hasStore && !storeReached) faults.push_back("no walker can come up to the store");

  // Currents: a drifting boat is never pushed against something that refuses it, and wherever a
  // tournament boat gets to, it can still get back to the weigh-in.
  for (int y = 1; y < kSide; ++y)
    for (int x = 1; x < kSide; ++x) {
      if (!map.Inside(x, y) || !IsCurrent(map.Terrain(x, y))) continue;
      if (!relaxing[static_cast<size_t>(State(x, y, true))] &&
          !tournament[static_cast<size_t>(State(x, y, true))])
        continue;
      // Logs, rocks and falls below a current are the river's hazards; the bank or the edge of
      // the map would hold the boat there for good.
      const int d = CurrentDirection(map.Terrain(x, y));
      const int nx = x + kDx[d], ny = y + kDy[d];
      const uint8_t v = map.Terrain(nx, ny);
      if (!map.Inside(nx, ny) || v <= 24 || IsStop(v))
        faults.push_back("the current at " + At(x, y) + " pushes a boat into the bank at " +
                         At(nx, ny));
    }
  // An idle boat on a current drifts by the rules for an hour: a river that runs it up on the
  // same logs again and again capsizes a player who only stopped to think.
  for (int y = 1; y < kSide; ++y)
    for (int x = 1; x < kSide; ++x) {
      if (!map.Inside(x, y) || !IsCurrent(map.Code(x, y))) continue;
      if (!relaxing[static_cast<size_t>(State(x, y, true))] &&
          !tournament[static_cast<size_t>(State(x, y, true))])
        continue;
      const IdleDrift drift = DriftIdleBoat(w, x, y);
      if (drift.hazards > kIdleHazardsAnHour)
        faults.push_back("an idle boat on the current at " + At(x, y) + " meets " +
                         std::to_string(drift.hazards) + " hazards in a game hour, the last at " +
                         At(drift.lastX, drift.lastY));
    }
  {
    const std::vector<bool>* seen = &tournament;  // a relaxing angler need not come back
    // Backward: the states from which the weigh-in can be reached.
    std::vector<bool> home(seen->size(), false);
    bool changed = true;
    for (int y = takeoutY - 4; y <= takeoutY + 4; ++y)
      for (int x = takeoutX - 4; x <= takeoutX + 4; ++x)
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
          home[static_cast<size_t>(State(x, y, false))] =
              home[static_cast<size_t>(State(x, y, true))] = true;
    while (changed) {
      changed = false;
      for (size_t s = 0; s < seen->size(); ++s) {
        if (!(*seen)[s] || home[s]) continue;
        const bool boat = s % 2 == 1;
        const int x = static_cast<int>(s / 2 % kSide), y = static_cast<int>(s / 2 / kSide);
        bool ok = false;
        for (int d = 0; d < 4 && !ok; ++d) {
          int nx = 0, ny = 0;
          ok = map.Step(x, y, boat, d, nx, ny) && home[static_cast<size_t>(State(nx, ny, boat))];
        }
        const uint8_t v = map.Terrain(x, y);
        if (!boat && ((v >= 26 && v <= 28) || IsBoatShore(v))) ok = ok || home[s + 1];
        if (boat && map.CanGetOut(x, y)) ok = ok || home[s - 1];
        if (ok) home[s] = true, changed = true;
      }
    }
    for (size_t s = 0; s < seen->size(); ++s)
      // A walker goes back the way he came to the boat he left, so only boats are checked.
      if (s % 2 == 1 && (*seen)[s] && !home[s]) {
        faults.push_back("a tournament boat that reaches " +
                         At(static_cast<int>(s / 2 % kSide), static_cast<int>(s / 2 / kSide)) +
                         " cannot get back to the takeout");
        break;
      }
  }
  return faults;
}

}  // namespace tanglefin
