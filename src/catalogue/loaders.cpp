// The catalogue loaders: each binds the shared input to its file, reads its layout, closes it.
#include "catalogue/loaders.h"

#include "catalogue/datafile.h"
#include "catalogue/layouts.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

template <typename Decode>
void Load(Game& game, const char* name, uint8_t number, Decode decode) {
  OpenDataFile(game, name, number);
  decode(*game.SharedInput.file);
  CloseDataFile(game);
}

}  // namespace

void LoadPictureBuffer(Game& game) {
  Catalogue& c = game.catalogue;
  Load(game, "file01.tq3", 1, [&](ByteStream& in) { DecodePictureBufferPart(in, c, 1); });
  Load(game, "file09.tq3", 9, [&](ByteStream& in) { DecodePictureBufferPart(in, c, 9); });
  Load(game, "file13.tq3", 13, [&](ByteStream& in) { DecodePictureBufferPart(in, c, 13); });
}

void LoadTackleSpecs(Game& game) {
  Load(game, "file05.tq3", 5, [&](ByteStream& in) { DecodeTackleFile(in, game.catalogue); });
}

void LoadSpeciesCatalogue(Game& game) {
  Load(game, "file03.tq3", 3, [&](ByteStream& in) { DecodeSpeciesFile(in, game.catalogue); });
}

void LoadPictureDirectory(Game& game) {
  Catalogue& c = game.catalogue;
  Load(game, "file07.tq3", 7, [&](ByteStream& in) { DecodePictureDirectory(in, c); });
  // Entry 20 is read here and replaced at start-up by the fixed value (NOT-BUGS.md).
  for (int w = 1; w <= 20; ++w) game.shell.WorldCheck[w] = c.WorldCheckFromFile[w];
  // The sample holes live in the hole table until a world is loaded over them. Their records
  // carry only the stock; they are given a fish count of their own so that the screensaver's
  // "Number At Holes" shows fish before any world has been visited.
  for (int h = 1; h <= kSampleHoles; ++h) {
    game.world.Holes[h].SpeciesStock = c.SampleHoleStock[h];
    game.world.Holes[h].StockCap = kSampleHoleFish;
  }
  c.PicturesLoaded = true;
}

void LoadGoodsCatalogue(Game& game) {
  Load(game, "file04.tq3", 4, [&](ByteStream& in) { DecodeGoodsFile(in, game.catalogue); });
}

void LoadIcons(Game& game) {
  Load(game, "file12.tq3", 12, [&](ByteStream& in) { DecodeIconFile(in, game.catalogue); });
}

}  // namespace tanglefin
