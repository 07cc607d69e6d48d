// Fuzzes the companion file of a character at a user world: any bytes as the ".C23" file, and the
// world file it names looked up in the game directory.
#include "character/character_file.h"
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  FuzzGame& fg = FuzzGame::ForInput("Bob.C23", data, size);
  Game& game = fg.game;
  game.CharacterSlots[1].FileName = "Bob.C2     ";
  const std::optional<std::string> world = ReadCompanionWorldFile(game, 1);
  if (!world) std::abort();
  // The name it gives stays a name in the game directory.
  if (world->find('/') != std::string::npos || world->find('\\') != std::string::npos) std::abort();
  if (game.files().Resolve(*world).rfind(fg.dir + "/", 0) != 0) std::abort();
  (void)game.files().Open(*world, 64);
  return 0;
}
