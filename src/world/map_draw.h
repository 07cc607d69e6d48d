// The drawings the map rules ask for through the seam, each a type of its own with its arguments.
#pragma once

#include <variant>

#include "seam/draw_fields.h"

namespace tanglefin {

// The drawings the map rules ask for (Seam::Draw). DrawWorldRequest (map_view.h) answers them;
// a driver that owns the screen routes every WorldDrawing to it.
namespace mapdraw {
// DrawMapView at cell (x, y) for the current player.
struct MapAt {
  static constexpr const char* kName = "MapAt";
  int x = 0, y = 0;
  template <class F>
  void Fields(F&& f) const {
    f("x", x);
    f("y", y);
  }
};
// RedrawMap at cell (x, y) for the current player.
struct RedrawMap {
  static constexpr const char* kName = "RedrawMap";
  int x = 0, y = 0;
  template <class F>
  void Fields(F&& f) const {
    f("x", x);
    f("y", y);
  }
};
// ClearViewCache.
struct ClearViewCache : NoDrawFields {
  static constexpr const char* kName = "ClearViewCache";
};
// The key help page (DrawKeyHelpPage); the rule waits for the key.
struct KeyHelpPage : NoDrawFields {
  static constexpr const char* kName = "KeyHelpPage";
};
// The incident's flood: 10 ms a line, 40 ms a row, paced by the driver that draws it.
struct Flood : NoDrawFields {
  static constexpr const char* kName = "Flood";
};
// ClearGameScreen in the colours set last (the loss list's next page).
struct ClearScreen : NoDrawFields {
  static constexpr const char* kName = "ClearScreen";
};
// The background colour back to black after an incident.
struct BlackBackground : NoDrawFields {
  static constexpr const char* kName = "BlackBackground";
};
// DrawCloseUp of the current hole (rapids 0) or of rapids r, the angler at grid cell (gx, gy).
struct CloseUpAt {
  static constexpr const char* kName = "CloseUpAt";
  int rapids = 0, gx = 0, gy = 0;
  template <class F>
  void Fields(F&& f) const {
    f("rapids", rapids);
    f("gx", gx);
    f("gy", gy);
  }
};
// ShowStatusBar for the current player (short flag off).
struct StatusBar : NoDrawFields {
  static constexpr const char* kName = "StatusBar";
};
}  // namespace mapdraw

using WorldDrawing = std::variant<mapdraw::MapAt, mapdraw::RedrawMap, mapdraw::ClearViewCache,
                                  mapdraw::KeyHelpPage, mapdraw::Flood, mapdraw::ClearScreen,
                                  mapdraw::BlackBackground, mapdraw::CloseUpAt, mapdraw::StatusBar>;

}  // namespace tanglefin
