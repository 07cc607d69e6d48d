// Fuzzes the character file: any bytes loaded as a player's character, shown on the statistics
// screen and saved back, whose bytes must then load as the same character.
#include "character/character_file.h"
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  FuzzGame& fg = FuzzGame::ForInput("Bob.C2", data, size);
  Game& game = fg.game;
  Character& c = game.CharacterSlots[1];
  c = Character{};
  c.FileName = "Bob.C2     ";
  game.SharedInput.file = game.files().Open("Bob.C2", kCharacterFileSize);
  if (!game.SharedInput.file) std::abort();
  LoadCharacter(game, 1);
  fg.platform.PushKey(' ');
  RunScreen([&] { ShowCharacterStatistics(game, 1); });
  // What is saved loads again as the same character.
  const std::vector<uint8_t> saved = EncodeCharacter(c);
  if (saved.size() != kCharacterFileSize) std::abort();
  Character again;
  ByteStream in(saved);
  DecodeCharacter(in, again);
  NormaliseCharacter(again);
  if (EncodeCharacter(again) != saved) std::abort();
  return 0;
}
