// tfdata: compiles the catalogue sources into the game's files, decompiles them, draws previews.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tools/datasrc/datasrc.h"
#include "tools/datasrc/world_records.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tfdata compile DATA_DIR GAME_DIR     sources -> catalogue files (no fish beyond\n"
               "                                             data/records/world_records.csv)\n"
               "       tfdata decompile GAME_DIR DATA_DIR   catalogue files -> sources\n"
               "       tfdata preview DATA_DIR OUT_DIR      pictures.png and icons.png\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tanglefin;
  if (argc != 4) return Usage();
  const std::string command = argv[1], from = argv[2], to = argv[3];
  try {
    if (command == "compile") {
      const Catalogue c = ReadCatalogueSources(from);
      CheckSpeciesAgainstWorldRecords(c, from);
      std::filesystem::create_directories(to);
      Files out(to);
      for (const auto& [name, bytes] : EncodeCatalogueFiles(c))
        if (!out.WriteAtomic(name, bytes))
          throw SourceError(to + "/" + name + ": cannot be written");
    } else if (command == "decompile") {
      WriteCatalogueSources(DecodeCatalogueFiles(from), to);
    } else if (command == "preview") {
      const Catalogue c = ReadCatalogueSources(from);
      std::filesystem::create_directories(to);
      WritePicturePreview(c, (std::filesystem::path(to) / "pictures.png").string());
      WriteIconPreview(c, (std::filesystem::path(to) / "icons.png").string());
    } else {
      return Usage();
    }
  } catch (const SourceError& e) {
    std::fprintf(stderr, "tfdata: %s\n", e.what());
    return 2;
  }
  return 0;
}
