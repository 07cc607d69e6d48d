// One step inside the close-up of a hole or of rapids.
#include <algorithm>

#include "world/close_up_step.h"
#include "world/incidents.h"
#include "world/map_draw.h"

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
    case 93:
      return "STAY AWAY FROM THE DAM!";
    case 94:
      return std::string("You can") + kGrave + "t climb those cliffs!";
    case 97:
      return "You ran into another angler!";
    case 101:
      return std::string("There aren") + kGrave + "t any fish up in the hills!";
    case 102:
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
  switch (k) {
    case kKeyNorth:
      --ny;
      map.LineBuffer = "North";
      break;
    case kKeySouth:
      ++ny;
      map.LineBuffer = "South";
      break;
    case kKeyWest:
      --nx;
      map.LineBuffer = "West";
      break;
    case kKeyEast:
      ++nx;
      map.LineBuffer = "East";
      break;
    default:
      break;
  }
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
    const int v = u >= 1 && u <= 128 ? r.world.TileTerrain[u] : 255;
    const bool boat = s.InBoat != 0;
    if (v > 90) {
      map.LineBuffer = BlockedMessage(u);
      map.error = true;
      cancel();
      if (r.rng.Random(10) == 0 && boat && s.IncidentCount > 2) capsized();
    } else if (!boat) {
      if (v == 17) {
        map.error = true;
        seam.Draw(CloseUpRequest(rapids, nx, ny));
        if (u == 17) map.LineBuffer = "YOU'RE WALKING ON THIN ICE!";
        cancel();
        if (s.IncidentCount < 3) {
          ++s.IncidentCount;
        } else {
          capsized();
        }
      } else if (v == 3) {
        const std::string text = u == 3 ? "Egad! Horsenettle!" : "Egad!";
        seam.Text(1, 22, text, r.displayAdapter == 9 ? 15 : 143, 4);
        if (r.config.SoundOn == 1) seam.Play(SoundId::kBuzz, 1280, 160, 470);
        seam.Text(1, 22, text, 0, 0);
        map.error = true;
      } else if (v >= 29 && v <= 90) {
        map.LineBuffer = "You can't walk on water!";
        map.error = true;
        cancel();
      }
    } else if (v <= 24) {
      map.LineBuffer = "You cannot move there!";
      map.error = true;
      cancel();
      if (r.rng.Random(10) == 0 && s.IncidentCount > 2) capsized();
    } else if ((v >= 60 && v <= 65) || v == 78) {
      if (s.MotorOn == 1 || s.MotorOn == 2) {
        s.MotorCost = static_cast<uint16_t>(std::min(65535, s.MotorCost + 1));
        if (r.rng.Random() < 0.4) MotorOff(r);
      }
      map.error = true;
      seam.Draw(CloseUpRequest(rapids, nx, ny));
      if (u >= 60 && u <= 62) map.LineBuffer = "You ran up on a log!";
      if (u >= 63 && u <= 65) map.LineBuffer = "You ran up on the rocks!";
      if (u == 78) map.LineBuffer = "STAY AWAY FROM THE UNDERTOW!";
      cancel();
      if (s.IncidentCount < 3) {
        ++s.IncidentCount;
      } else {
        capsized();
      }
    } else if (v == 75) {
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
