// Fuzzes the configuration file: any bytes read as brack23.cfg, the configuration menu shown from
// them, and the settings written back, which must read as the same settings.
#include "fuzz_game.h"
#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  FuzzGame& fg = FuzzGame::ForInput("brack23.cfg", data, size);
  Game& game = fg.game;
  LoadConfig(game);
  const Config loaded = game.config;
  fg.platform.PushKey('9');
  RunScreen([&] { ShowConfigMenu(game); });
  game.config = loaded;
  SaveConfig(game);
  game.config = Config{};
  LoadConfig(game);
  if (ConfigBytes(game.config) != ConfigBytes(loaded)) std::abort();
  return 0;
}
