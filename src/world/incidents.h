// The big mishaps: a capsized boat, a fall through the ice, a waterfall, a step into the water.
#pragma once

#include "world/map_rules.h"

namespace tanglefin {

// The incident itself: stops a running motor (at a cost), counts the incident, floods the
// screen, takes a random handful of goods, costs 2..7 minutes, empties the hole being fished
// (S.AtHole not 0: HoleStock of StockBase + currentHole - 1 becomes 0) and waits for Space
// (other keys are passed over, so a scripted or automated seam must give a Space).
// Leaves map.LineBuffer = "INCIDENT!" for the caller to show as its message (a step does); the
// player is not moved. Draw requests: mapdraw::Flood, mapdraw::ClearScreen (the loss list's next
// page), mapdraw::ClearViewCache, mapdraw::RedrawMap (at S.X, S.Y), mapdraw::BlackBackground. The
// hole menu calls this for a step into the water at a hole.
void Incident(MapRules& r);
// With chance 10 in 47: "YOUR BOAT CAPSIZES!!!" (in a boat) or "YOU FELL THROUGH THE ICE!!!"
// at row 23, then Incident. Otherwise nothing happens. True when the incident happened.
bool Capsize(MapRules& r);
// "YOU JUST WENT OVER A WATERFALL!!!", the tumble, then Incident (always).
void GoOverWaterfall(MapRules& r);

}  // namespace tanglefin
