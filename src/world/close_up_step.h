// One step inside the close-up of a hole or of rapids.
#pragma once

#include "world/map_rules.h"

namespace tanglefin {

// Whether (gx, gy) is a cell of the 10 x 10 close-up grid (not off its edge, not wiped out).
constexpr bool InCloseUpGrid(int gx, int gy) { return gx >= 1 && gx <= 10 && gy >= 1 && gy <= 10; }

// One step in the close-up grid of the current hole (rapids 0: the hole currentHole) or of
// rapids record `rapids`. Charges no time. In rapids the step may leave the grid (gx or gy
// becomes 0 or 11), which ends the ride; gy becomes kWipedOut (247) when an incident wiped the
// angler out. Draw requests: mapdraw::CloseUpAt and those of Incident.
void CloseUpStep(MapRules& r, int rapids, Key key, int& gx, int& gy);

}  // namespace tanglefin
