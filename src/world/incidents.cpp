// The incident: the flood, the goods lost, the delay, the emptied hole; capsizing; waterfalls.
#include "world/incidents.h"

#include <algorithm>

#include "shell/text.h"
#include "world/map_draw.h"

namespace tanglefin {

void Incident(MapRules& r) {
  Seam& seam = r.seam;
  PlayerSession& s = r.S;
  // A running motor stops, and the damage is paid for.
  if (s.MotorOn != 0) {
    s.MotorOn = 0;
    s.MotorCost =
        static_cast<uint16_t>(std::min<uint32_t>(65535, s.MotorCost + r.rng.Random(5) + 2));
  }
  // The first incident counts as 101, every further one adds one.
  s.IncidentCount =
      s.IncidentCount <= 99 ? 101 : static_cast<uint8_t>(std::min(255, s.IncidentCount + 1));
  // The splash and the flood.
  seam.Play(SoundId::kTumble, 100);
  seam.Play(SoundId::kNoise, 25000, 500);
  seam.Play(SoundId::kSplash, 247);
  seam.Draw(mapdraw::Flood{});
  // The heading, then the list in yellow on blue (as the colour mode allows).
  seam.Text(1, 1, "An incident has occurred!!!", 15, 1);
  seam.Text(1, 3, "You lose the following items:", 15, 1);
  uint8_t fg = 14, bg = 1;
  if (r.config.TextColourMode != 0) {
    fg = r.config.TextColourMode;
    bg = 0;
  }
  // The losses, a page at a time.
  int row = 5;
  for (int i = 0; i < 100; ++i) {
    const uint8_t item = LoseRandomItem(r, 10);
    if (item == 0) continue;
    if (row > 23) {
      seam.Wait(10000);
      seam.Draw(mapdraw::ClearScreen{});
      row = 1;
    }
    seam.Text(1, row++, TrimRight(ItemName(r.catalogue, item)), fg, bg);
  }
  // The delay.
  const int d = static_cast<int>(r.rng.Random(6)) + 2;
  s.TimeLeft -= d;
  // The fish of the hole being fished have scattered.
  if (s.AtHole != 0) {
    const int entry = r.world.StockBase + r.currentHole - 1;
    if (entry >= 1 && entry <= 512) r.C.HoleStock[entry] = 0;
  }
  // The delay told, and Space awaited.
  seam.Text(1, 24, "The incident causes a delay of " + std::to_string(d) + " minutes", 15, 1);
  seam.Message(94, 25, 15);
  for (;;) {
    const Key k = seam.ReadKey();
    if (k.code == 32 && !k.extended) break;
  }
  // Back to the map.
  seam.Draw(mapdraw::ClearViewCache{});
  seam.Draw(mapdraw::RedrawMap{s.X, s.Y});
  r.map.LineBuffer = "INCIDENT!";
  seam.Draw(mapdraw::BlackBackground{});
  seam.Draw(mapdraw::ClearViewCache{});
}

bool Capsize(MapRules& r) {
  if (r.rng.Random(47) >= 10) return false;
  r.seam.Text(1, 23, r.S.InBoat != 0 ? "YOUR BOAT CAPSIZES!!!" : "YOU FELL THROUGH THE ICE!!!", 15,
              0);
  Incident(r);
  return true;
}

void GoOverWaterfall(MapRules& r) {
  r.seam.Text(1, 23, "YOU JUST WENT OVER A WATERFALL!!!", 15, 0);
  r.seam.Play(SoundId::kTumble, 255);
  Incident(r);
}

}  // namespace tanglefin
