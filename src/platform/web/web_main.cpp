// The browser's program: the game in the game directory the page prepared, on the web backend;
// or, when the page was given a script of keys, on the headless backend with its virtual clock
// (the page's script mode, which replays the same scripts as `tanglefin --headless`).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/headless/headless.h"
#include "platform/web/web_imports.h"
#include "platform/web/web_platform.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

int RunGame(tanglefin::Platform& platform) {
  tanglefin::Game game(platform);
  try {
    tanglefin::Main(game);
  } catch (const tanglefin::ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

int RunScript(const std::string& script) {
  using namespace tanglefin;
  HeadlessPlatform platform(".");
  std::string error;
  if (!platform.LoadScript(script, error)) {
    std::fprintf(stderr, "tanglefin: the page's script: %s\n", error.c_str());
    return 1;
  }
  try {
    const int code = RunGame(platform);
    std::fprintf(stderr, "tanglefin: the program ended with exit code %d\n", code);
    return code;
  } catch (const ScriptEnded&) {
    std::fprintf(stderr,
                 "tanglefin: the script ran out of keys while the game waited (at %.2f s)\n",
                 platform.NowUs() / 1e6);
    return 2;
  }
}

}  // namespace

int main() {
  using namespace tanglefin;
  if (::chdir("/game") != 0) {
    std::fprintf(stderr, "tanglefin: no game directory\n");
    tf_web_exit(1);
    return 1;
  }
  if (char* script = tf_web_script()) {
    const std::string text(script);
    std::free(script);
    const int code = RunScript(text);
    tf_web_exit(code);
    return code;
  }
  std::string error;
  std::optional<FontSet> fonts = LoadSystemFonts(error);
  if (!fonts) {
    std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
    tf_web_exit(1);
    return 1;
  }
  const int code = RunGame(*std::make_unique<WebPlatform>(".", std::move(*fonts)));
  tf_web_exit(code);
  return code;
}
