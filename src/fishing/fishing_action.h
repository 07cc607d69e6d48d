// The fishing action: casts at a target cell, runs the fishing steps and offers to cast again.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// Runs the fishing action for `player` (1..4) standing in cell (cellX, cellY), casting at cell
// (targetX, targetY) (cells 1..10). Needs `game.fishingAction.Line` made by the caller (one is
// made when it is missing) and a rig with rod, reel, bait or lure and at least 10 feet of line.
// Returns when the player leaves; the rig, the clock, the counters, the inventory and the hole's
// stock are changed in place.
void FishingAction(Game& game, int player, int cellX, int cellY, int targetX, int targetY);

// The drawings the fishing action asks for (DrawRequest::what). Every value they draw is in the
// game's state: `game.fishingAction` (the line, the profile, the action state) and the fish slots
// (`game.fishing.FishSlots`); `a` and `b` say which part. The rules keep what was last shown (the
// old lure, bobber, rod and fish positions) so a drawing only reads. Texts on the 40-column grid
// (the per-step panel numbers, "BITE", notices, the key help) are written by the rules themselves
// through the seam's Text and Message.
namespace fishdraw {
// One pixel of the cast's flight on the hole view at hole position (a, b) (whole units).
constexpr uint16_t kCastPixel = 0x301;
// After a good cast: the one-page fishing screen, the panels and the first view (not at night).
constexpr uint16_t kFishingScreen = 0x302;
// The panels (status bar, labels, first values, the rig, the hole's name); a = player.
constexpr uint16_t kPanels = 0x303;
// One 64-column window of the side view: a = first foot, b = first column (0 or 64).
constexpr uint16_t kSideWindow = 0x304;
// The divider at x = 256: a = 7 grey, 0 hidden in the water.
constexpr uint16_t kDivider = 0x305;
// The rod and line picture: erased with the values last shown (RodLevelShown, RodEndXShown,
// RodEndYShown, Line.RodBendShown)...
constexpr uint16_t kEraseRod = 0x306;
// ...and drawn with the current ones (RodLevel, the line end (LureScreenX, LureScreenY), Tension
// x 10 as the bend); the rules then record these as shown.
constexpr uint16_t kDrawRod = 0x307;
// The lure: the old image taken away (LureOldShown at LureOldX, LureOldY) and the new one put
// (Line.LureShown at LureScreenX, LureScreenY).
constexpr uint16_t kLure = 0x308;
// The bobber: the old image (BobberOldImage at BobberOldX, BobberOldY; 247 none) taken away, the
// new one (BobberImage: 0 floating, 1 pulled under, 247 none, at BobberX, BobberY) put.
constexpr uint16_t kBobber = 0x309;
// A fish in the side view: a = slot, b = frame (StepFrame). The old image of that frame is at
// FishShown[a].OldX/OldY[b] (0: none), the new one at the slot's ImageX/ImageY[b] (0: not drawn),
// facing FishShown[a].Facing, large when FishShown[a].Large.
constexpr uint16_t kFish = 0x30A;
// Takes both frames' images of slot a away (those below the surface).
constexpr uint16_t kEraseFishImages = 0x30B;
// A landed fish swimming away from the angler: a = slot (the view paces its own frames).
constexpr uint16_t kFishSwimAway = 0x30C;
// A leaping fish above the water: a = slot, b = the picture's top row; erased by kEraseLeap.
constexpr uint16_t kLeap = 0x30D;
constexpr uint16_t kEraseLeap = 0x30E;
// The landed fish's picture at x 10 and top row b: a = slot; taken away by kEraseLandedFish.
constexpr uint16_t kLandedFish = 0x30F;
constexpr uint16_t kEraseLandedFish = 0x310;
// Clears the game screen (the key help comes and goes on a clear screen).
constexpr uint16_t kClearGameScreen = 0x311;
// The depth finder's picture: a = mode (230 or 231), b = range in feet.
constexpr uint16_t kDepthFinder = 0x312;
// The rod flying into the water when a fish pulls it in: the rod at (ThrownRodX, ThrownRodY),
// the previous thrown drawing taken away first; a = 0 draws, a = 1 only takes it away.
constexpr uint16_t kThrownRod = 0x313;
// Before another cast at the same spot: the two-page mode where the adapter allows it, a clear
// screen and the hole view drawn from scratch.
constexpr uint16_t kHoleView = 0x314;
}  // namespace fishdraw

}  // namespace tanglefin
