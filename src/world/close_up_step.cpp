// One step inside the close-up of a hole or of rapids.
#include <algorithm>

#include "world/close_up_step.h"
#include "world/incidents.h"
#include "world/map_draw.h"
#include "world/terrain.h"

namespace tanglefin {

namespace {

constexpr char kGrave = 96;

const Table<Table<uint8_t, 1, 10>, 1, 10>* GridOf(const MapRules& r, int rapids) {
  if (rapids == 0) {
    if (r.currentHole < 1 || r.currentHole > r.world.HoleCount) return nullptr;
    return &r.world.Holes[r.currentHole].Grid;
  }
  if (rapids < 1 || rapids > static_cast<int>(r.world.Rapids.size())) return nullptr;
  return &r.world.Rapids[static_cast<size_t>(rapids - 1)].Grid;
}

std::string BlockedMessage(uint8_t u) {
  switch (u) {
    case terrain::kDam:
      return "STAY AWAY FROM THE DAM!";
    case terrain::kCliffs:
      return std::string("You can") + kGrave + "t climb those cliffs!";
    case terrain::kOtherInBoat:
      return "You ran into another angler!";
    case terrain::kHills:
      return std::string("There aren") + kGrave + "t any fish up in the hills!";
    case terrain::kCave:
      return std::string("Don") + kGrave + "t go in that cave!";
    default:
      return "You cannot move there!";
  }
}

}  // namespace

void CloseUpStep(MapRules& r, int rapids, Key key, int& gx, int& gy) {
  Seam& seam = r.seam;
  PlayerSession& s = r.S;
  MapState& map = r.map;
  const uint8_t k = key.code;
  if (!map.StepMessage.empty()) seam.Text(1, 22, map.StepMessage, 0, 0);
  map.StepMessage.clear();
  map.LineBuffer.clear();
  map.error = false;

  int nx = gx, ny = gy;
  StepTarget(k, nx, ny, map.LineBuffer);
  auto cancel = [&] {
    nx = gx;
    ny = gy;
  };
  // An incident raises the count past its warnings: the angler is wiped out of the close-up.
  auto capsized = [&] {
    const uint8_t before = s.IncidentCount;
    Capsize(r);
    if (s.IncidentCount != before) ny = kWipedOut;
  };
  if (k == 'S' || k == 's') {
    map.LineBuffer = "Toggle Sound";
    r.config.SoundOn = r.config.SoundOn == 1 ? 0 : 1;
    seam.Text(1, 22, map.LineBuffer, 7, 0);
    seam.Wait(1000);
  }
  const bool inside = nx >= 1 && nx <= 10 && ny >= 1 && ny <= 10;
  const auto* grid = GridOf(r, rapids);
  if (IsDirectionKey(k) && !inside && rapids == 0) {
    map.LineBuffer = "You can't move there!";
    map.error = true;
    cancel();
  } else if (IsDirectionKey(k) && inside && grid != nullptr) {
    const uint8_t u = (*grid)[nx][ny];
    const uint8_t v = u >= 1 && u <= 128 ? r.world.TileTerrain[u] : 255;
    const bool boat = s.InBoat != 0;
    if (IsStop(v)) {
      map.LineBuffer = BlockedMessage(u);
      map.error = true;
      cancel();
      if (r.rng.Random(10) == 0 && boat && s.IncidentCount > 2) capsized();
    } else if (!boat) {
      if (v == terrain::kThinIce) {
        map.error = true;
        seam.Draw(CloseUpRequest(rapids, nx, ny));
        if (u == terrain::kThinIce) map.LineBuffer = "YOU'RE WALKING ON THIN ICE!";
        cancel();
        if (s.IncidentCount < 3) {
          ++s.IncidentCount;
        } else {
          capsized();
        }
      } else if (v == terrain::kHorsenettle) {
        const std::string text = u == terrain::kHorsenettle ? "Egad! Horsenettle!" : "Egad!";
        seam.Text(1, 22, text, r.displayAdapter == 9 ? 15 : 143, 4);
        if (r.config.SoundOn == 1) seam.Play(SoundId::kBuzz, 1280, 160, 470);
        seam.Text(1, 22, text, 0, 0);
        map.error = true;
      } else if (IsMapWater(v)) {
        map.LineBuffer = "You can't walk on water!";
        map.error = true;
        cancel();
      }
    } else if (v <= 24) {
      map.LineBuffer = "You cannot move there!";
      map.error = true;
      cancel();
      if (r.rng.Random(10) == 0 && s.IncidentCount > 2) capsized();
    } else if (IsLogs(v) || IsRocks(v) || v == terrain::kUndertow) {
      if (s.MotorOn == 1 || s.MotorOn == 2) {
        s.MotorCost = static_cast<uint16_t>(std::min(65535, s.MotorCost + 1));
        if (r.rng.Random() < 0.4) MotorOff(r);
      }
      map.error = true;
      seam.Draw(CloseUpRequest(rapids, nx, ny));
      if (IsLogs(u)) map.LineBuffer = "You ran up on a log!";
      if (IsRocks(u)) map.LineBuffer = "You ran up on the rocks!";
      if (u == terrain::kUndertow) map.LineBuffer = "STAY AWAY FROM THE UNDERTOW!";
      cancel();
      if (s.IncidentCount < 3) {
        ++s.IncidentCount;
      } else {
        capsized();
      }
    } else if (v == terrain::kWaterfall) {
      map.error = true;
      if (k == kKeyNorth) {
        map.LineBuffer = "You can't go up a waterfall!";
        cancel();
      } else {
        GoOverWaterfall(r);
        ny = kWipedOut;
      }
    }
  }
  gx = nx;
  gy = ny;
  if (!map.LineBuffer.empty()) seam.Text(1, 22, map.LineBuffer, 7, 0);
  map.StepMessage = map.LineBuffer;
  if (map.error) {
    seam.Error();
    seam.Wait(768);
    if (!map.LineBuffer.empty()) seam.Text(1, 22, map.LineBuffer, 0, 0);
    map.StepMessage.clear();
  }
}

}  // namespace tanglefin
