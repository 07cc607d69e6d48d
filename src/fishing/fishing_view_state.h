// What the fishing view remembers between drawings: the rod it drew,
// the bottom line it drew in each column and the text presentation's cells.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"
#include "shell/table.h"

namespace tanglefin {

struct FishingViewState {
  bool Active = false;      // the fishing screen is up
  int VisibleBottom = 400;  // lowest pixel row in which underwater things are drawn
  int FarWindow = 64;       // first foot shown by columns 64..127
  // The bottom's pixel row as last drawn in each of the 128 side-view columns (with its shimmer).
  std::array<int16_t, 128> BottomY{};

  // An image put by exclusive-or (the lure's icon, the bobber) as it stands on the screen.
  struct XorImage {
    bool On = false;
    int X = 0, Y = 0;
    uint8_t What = 0;  // the icon, or the bobber's look (0 floating, 1 pulled under)
  };
  XorImage Lure, Bobber;

  // The rod picture as last drawn.
  bool RodDrawn = false;
  uint8_t RodItem = 0;
  uint8_t RodLevel = 1;
  int RodEndX = 0, RodEndY = 0;
  long RodBend = 0;  // trunc(Tension x 10)

  // The panels' numbers as last printed: line out and lure depth in feet, the drag set and the
  // effective drag, the force. The panels start them as they print them (the line out and the
  // force as 0 and the depth as 255, so that the first step prints those over).
  int LineOutShown = 0, DepthShown = 255, DragShown = 0, EffShown = 0;
  double ForceShown = 0;

  // The depth finder picture is up (mode 230 or 231).
  uint8_t DepthFinderShown = 0;
  int Player = 1;  // whose fishing screen is up
  // The thrown rod as last drawn (a fish pulled it in).
  bool ThrownDrawn = false;
  uint8_t ThrownItem = 0, ThrownLevel = 1;
  int ThrownX = 0, ThrownY = 0;
  // A fish above the water (leaping) or swimming off after the landing: slot 0 when none.
  int LeapSlot = 0, LeapX = 0, LeapY = 0;
  int SwimSlot = 0, SwimX = 0, SwimY = 0;

  // The text presentation: columns 1..32 and rows 2..21 as this view last wrote them, so that a
  // notice written over the view by someone else is left standing until it is erased.
  static constexpr int kTextCols = 32, kTextRows = 20;
  std::array<TextCell, kTextCols * kTextRows> TextShown{};
  bool TextValid = false;
  // The water and the bottom alone, worked out from BottomY once a window is drawn.
  std::array<TextCell, kTextCols * kTextRows> BaseText{};
  bool BaseValid = false;
  // The depth finder's picture in text (columns 17..32), kept as drawn.
  std::array<TextCell, 16 * kTextRows> FinderText{};
  // The most frequent colour of each picture and icon, found once (0: not yet).
  std::array<uint8_t, 86> PictureColour{};
  std::array<uint8_t, 38> IconColour{};
};

}  // namespace tanglefin
