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
#include "shell/run_game.h"

namespace {

int RunScript(const std::string& script) {
  using namespace tanglefin;
  HeadlessPlatform platform(".");
  std::string error;
  if (!platform.LoadScript(script, error)) {
    std::fprintf(stderr, "tanglefin: the page's script: %s\n", error.c_str());
    return 1;
  }
  return RunScriptedGame(platform, "the page's script");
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
