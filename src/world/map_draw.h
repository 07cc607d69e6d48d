// The drawings the map rules ask for through the seam, by number, and what each draws.
#pragma once

#include <cstdint>

#include "seam/seam.h"

namespace tanglefin {

// The drawings the map rules ask for through the seam (Seam::Draw). DrawWorldRequest answers
// them; a driver that owns the screen routes every code 0x100..0x1FF to it.
enum WorldDraw : uint16_t {
  kDrawMapAt = 0x101,           // DrawMapView at (a, b) for the current player
  kDrawRedrawMap = 0x102,       // RedrawMap at (a, b) for the current player
  kDrawClearViewCache = 0x103,  // ClearViewCache
  kDrawKeyHelpPage = 0x104,     // the key help page (DrawKeyHelpPage); the rule waits for the key
  kDrawFlood = 0x105,        // the incident's flood, paced by the view (10 ms a line / 40 ms a row)
  kDrawClearScreen = 0x106,  // ClearGameScreen in the colours set last (the loss list's next page)
  kDrawBlackBackground = 0x107,  // the background colour back to black after an incident
  kDrawCloseUpAt = 0x108,  // DrawCloseUp: a = rapids number (0 the current hole), b = gx + 256 * gy
  kDrawStatusBar = 0x109,  // ShowStatusBar for the current player (short flag off)
};

inline DrawRequest CloseUpRequest(int rapids, int gx, int gy) {
  return DrawRequest{kDrawCloseUpAt, rapids, gx + 256 * gy};
}

}  // namespace tanglefin
