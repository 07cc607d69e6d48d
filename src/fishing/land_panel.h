// The landed-fish panel: the fish's picture with its length, weight and points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;
struct Catalogue;
struct FishSlot;

// "Weight: " with the pounds (none under one pound) and the ounces, as the catch panel writes it.
std::string CatchWeightText(double pounds);
// The four lines of the catch panel for a landed fish: what it is, its length, weight and points.
// `nameChoice` is the species name the character sees (1..3).
std::array<std::string, 4> LandedFishLines(const Catalogue& catalogue, const FishSlot& fish,
                                           uint8_t nameChoice, long points);

// The landed fish's picture at x 10 and pixel row `row` of the fishing view (on the text screen at
// the text row over that pixel row); `erase` takes it away again.
void DrawLandedFish(Game& game, int slot, int row, bool erase);
// The panel's four lines on rows 22..25 in `colour` (0 erases them), built in MenuLines 1..4.
void ShowCatchPanel(Game& game, int player, int slot, long points, uint8_t colour);

}  // namespace tanglefin
