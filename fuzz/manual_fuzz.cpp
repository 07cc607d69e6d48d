// Fuzzes the manual: any bytes read as brack2.doc and paged through in the instructions viewer.
#include "extras/instructions.h"
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanglefin;
  FuzzGame& fg = FuzzGame::ForInput("brack2.doc", data, size);
  Game& game = fg.game;
  bool found = false;
  const std::vector<std::string> lines = ReadInstructionLines(game, found);
  if (!found || lines.size() > 469) std::abort();
  for (const std::string& l : lines)
    if (l.size() > 80) std::abort();
  // The viewer: a page down, the end, a page up, home, and out.
  for (uint8_t code : {81, 79, 73, 80, 72, 71}) fg.platform.PushExtended(code);
  fg.platform.PushKey(27);
  RunScreen([&] { ShowInstructions(game); });
  return 0;
}
