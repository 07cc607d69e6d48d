// The browser's program: the game in the game directory the page prepared, on the web backend.
#include <unistd.h>

#include <cstdio>

#include "platform/web/web_imports.h"
#include "platform/web/web_platform.h"
#include "shell/game.h"
#include "shell/startup.h"

int main() {
  using namespace tanglefin;
  std::string error;
  std::optional<FontSet> fonts = LoadSystemFonts(error);
  if (!fonts || ::chdir("/game") != 0) {
    std::fprintf(stderr, "tanglefin: %s\n", fonts ? "no game directory" : error.c_str());
    tf_web_exit(1);
    return 1;
  }
  WebPlatform platform(".", std::move(*fonts));
  int code = 0;
  {
    Game game(platform);
    try {
      Main(game);
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
  }
  tf_web_exit(code);
  return code;
}
