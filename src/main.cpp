// Picks the window, the terminal or a headless script, builds the game and runs it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/headless/headless.h"
#include "platform/paced.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: tanglefin [--window [--scale=N] [--fullscreen] | --terminal | "
               "--headless=SCRIPT] [--record=FILE] [--replay=FILE [--replay-speed=N]]\n"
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
  std::string script, record, replay;
  int replaySpeed = 1;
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
    } else if (arg.rfind("--record=", 0) == 0) {
      record = arg.substr(9);
    } else if (arg.rfind("--replay=", 0) == 0) {
      replay = arg.substr(9);
    } else if (arg.rfind("--replay-speed=", 0) == 0) {
      replaySpeed = std::atoi(arg.c_str() + 15);
      if (replaySpeed < 1 || replaySpeed > PacedPlatform::kMaxSpeed) {
        std::fprintf(stderr, "tanglefin: --replay-speed takes 1 to %d\n", PacedPlatform::kMaxSpeed);
        return 1;
      }
    } else if (arg == "--fullscreen") {
      window.fullscreen = true;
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
    HeadlessPlatform platform(".");
    std::string error;
    if (!platform.LoadScriptFile(script, error)) {
      std::fprintf(stderr, "tanglefin: %s: %s\n", script.c_str(), error.c_str());
      return 1;
    }
    Recorder recorder;
    if (!record.empty()) {
      if (!recorder.Open(record, platform.DetectAdapter(), platform.StartTime(), error)) {
        std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
        return 1;
      }
      platform.SetRecorder(&recorder);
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
    } catch (const HeadlessPlatform::Diverged& diverged) {
      std::fprintf(stderr, "tanglefin: %s: %s\n", script.c_str(), diverged.what());
      return 3;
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
  if (!record.empty() || !replay.empty()) {
    auto paced = std::make_unique<PacedPlatform>(".", std::move(platform));
    if ((!replay.empty() && !paced->Replay(replay, replaySpeed, error)) ||
        (!record.empty() && !paced->Record(record, error))) {
      std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
      return 1;
    }
    try {
      return RunGame(*paced);
    } catch (const HeadlessPlatform::Diverged& diverged) {
      error = diverged.what();
    }
    paced.reset();  // the screen is the terminal's own again before the message
    std::fprintf(stderr, "tanglefin: %s: %s\n", replay.c_str(), error.c_str());
    return 3;
  }
  return RunGame(*platform);
}
