// The depth finder's picture (the LCR and the S-O-A-LCR) over the right half of the fishing view.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// The pixel row offset of a depth in inches for a range of R feet on a screen whose last row is
// `screenBottom`: R feet fill 80 % of the screen's height.
int DepthFinderScale(double inches, int range, int screenBottom);
// The depth-finder symbol of a species (0 for species that show none).
int FinderSymbolCode(int species);
// The plain echo the LCR shows for a species: a large one for a broad fish, else a small one.
int PlainEchoCode(const Game& game, int species);
// The picture: the bottom along the whole cast, the scale and the fish, for mode 230 (plain
// echoes) or 231 (species symbols in red). Drawn once; later steps leave it as it is.
void DrawDepthFinder(const Game& game, uint8_t mode, int range);

}  // namespace tanglefin
