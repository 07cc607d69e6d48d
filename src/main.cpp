// Picks the window, the terminal or a headless script, builds the game and runs it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "options/build_info.h"
#include "options/options.h"
#include "platform/backends.h"
#include "platform/game_dir.h"
#include "platform/headless/headless.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/startup.h"

namespace {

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
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.outcome) {
    case ParsedCommandLine::Outcome::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case ParsedCommandLine::Outcome::kVersion:
      std::printf("%s\n", VersionText().c_str());
      return 0;
    case ParsedCommandLine::Outcome::kUsageError:
      std::fprintf(stderr, "tanglefin: %s\n%s", parsed.error.c_str(), UsageText().c_str());
      return kUsageExitCode;
    case ParsedCommandLine::Outcome::kRun:
      break;
  }
  const CommandLine& options = parsed.line;
  using Backend = CommandLine::Backend;
  const Backend backend = options.backend;
  const WindowOptions& window = options.window;
  const std::string& script = options.script;
  const bool hints = options.hints && HintsWantedByEnvironment(std::getenv("TANGLEFIN_HINTS"));

  // The game directory: --game-dir, the current directory, or the player's own (filled from the
  // installed game files).
  const GameDirChoice place = ChooseGameDir(HostGameDirPlaces(options.gameDir, kDataFromBinary));
  if (!place.ok) {
    std::fprintf(stderr, "tanglefin: %s\n", place.error.c_str());
    return 1;
  }
  const std::string& gameDir = place.dir;

  if (backend == Backend::kHeadless) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tanglefin: cannot read the script %s\n", script.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    HeadlessPlatform platform(gameDir);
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
    platform = CreateSdlPlatform(gameDir, window, error);
    if (!platform) {
      std::fprintf(stderr, "tanglefin: no window (%s)\n", error.c_str());
      if (backend == Backend::kWindow) return 1;
    }
  }
  if (!platform) {
    platform = CreateTerminalPlatform(gameDir, error);
    if (!platform) {
      std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
      return 1;
    }
  }
  platform->SetHintsOn(hints);
  return RunGame(*platform);
}
