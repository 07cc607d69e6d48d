// Loading the catalogue files into the game at start-up.
#pragma once

namespace tanglefin {

struct Game;

void LoadPictureBuffer(Game& game);     // file01, file09, file13
void LoadTackleSpecs(Game& game);       // file05
void LoadSpeciesCatalogue(Game& game);  // file03
void LoadPictureDirectory(Game& game);  // file07: also the sample holes and world checks 1..20
void LoadGoodsCatalogue(Game& game);    // file04
void LoadIcons(Game& game);             // file12

}  // namespace tanglefin
