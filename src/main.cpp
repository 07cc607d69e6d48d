// Picks the window, the terminal or a headless script, builds the game and runs it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "options/build_info.h"
#include "options/options.h"
#include "platform/backends.h"
#include "platform/game_dir.h"
#include "platform/headless/headless.h"
#include "platform/paced.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/run_game.h"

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
    HeadlessPlatform platform(gameDir);
    platform.SetHintsOn(hints);
    std::string error;
    if (!platform.LoadScriptFile(script, error)) {
      std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
      return 1;
    }
    Recorder recorder;
    if (!options.record.empty()) {
      if (!recorder.Open(options.record, platform.DetectAdapter(), platform.StartTime(), error)) {
        std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
        return 1;
      }
      platform.SetRecorder(&recorder);
    }
    return RunScriptedGame(platform, script);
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
  if (!options.record.empty() || !options.replay.empty()) {
    // A recorded or replayed run: the game on its paced clock, shown by the backend.
    auto paced = std::make_unique<PacedPlatform>(gameDir, std::move(platform));
    paced->SetHintsOn(hints);
    if ((!options.replay.empty() && !paced->Replay(options.replay, options.replaySpeed, error)) ||
        (!options.record.empty() && !paced->Record(options.record, error))) {
      std::fprintf(stderr, "tanglefin: %s\n", error.c_str());
      return 1;
    }
    try {
      return RunGame(*paced);
    } catch (const HeadlessPlatform::Diverged& diverged) {
      error = diverged.what();
    }
    paced.reset();  // the screen is the terminal's own again before the message
    std::fprintf(stderr, "tanglefin: %s: %s\n", options.replay.c_str(), error.c_str());
    return 3;
  }
  return RunGame(*platform);
}
