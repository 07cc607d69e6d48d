// Picks the window, the terminal or a headless script, builds the game and runs it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backends.h"
#include "platform/headless/headless.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/startup.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: tanglefin [--window [--scale=N] [--fullscreen] | --terminal | "
               "--headless=SCRIPT] [--no-hints]\n"
               "Runs TANGLEFIN in the current directory (the game directory).\n");
}

int RunGame(tanglefin::Platform& platform) {
  tanglefin::Game game(platform);
  try {
    tanglefin::Main(game);
  } catch (const tanglefin::ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tanglefin;
  enum class Backend { kAuto, kWindow, kTerminal, kHeadless } backend = Backend::kAuto;
  WindowOptions window;
  std::string script;
  bool hints = HintsWantedByEnvironment(std::getenv("TANGLEFIN_HINTS"));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      backend = Backend::kWindow;
    } else if (arg == "--terminal") {
      backend = Backend::kTerminal;
    } else if (arg.rfind("--headless=", 0) == 0) {
      backend = Backend::kHeadless;
      script = arg.substr(11);
    } else if (arg.rfind("--scale=", 0) == 0) {
      window.scale = std::atoi(arg.c_str() + 8);
      if (window.scale < 1 || window.scale > 8) {
        std::fprintf(stderr, "tanglefin: --scale takes 1 to 8\n");
        return 1;
      }
    } else if (arg == "--fullscreen") {
      window.fullscreen = true;
    } else if (arg == "--no-hints") {
      hints = false;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "tanglefin: unknown option %s\n", arg.c_str());
      Usage();
      return 1;
    }
  }

  if (backend == Backend::kHeadless) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tanglefin: cannot read the script %s\n", script.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    HeadlessPlatform platform(".");
    platform.SetHintsOn(hints);
    std::string error;
    if (!platform.LoadScript(text.str(), error)) {
      std::fprintf(stderr, "tanglefin: %s: %s\n", script.c_str(), error.c_str());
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

  std::string error;
  std::unique_ptr<Platform> platform;
  if (backend == Backend::kWindow || (backend == Backend::kAuto && DisplayAvailable())) {
    platform = CreateSdlPlatform(".", window, error);
    if (!platform) {
      std::fprintf(stderr, "tanglefin: no window (%s)\n", error.c_str());
      if (backend == Backend::kWindow) return 1;
    }
  }
  if (!platform) {
    platform = CreateTerminalPlatform(".", error);
    if (!platform) {
      std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
      return 1;
    }
  }
  platform->SetHintsOn(hints);
  return RunGame(*platform);
}
