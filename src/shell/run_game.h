// Running the whole game on a platform until it ends, as the programs (the native one and the
// browser's) do: its exit code, and how a scripted run ended.
#pragma once

#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace tanglefin {

// The game on `platform`, from the title to its end: the program's exit code.
inline int RunGame(Platform& platform) {
  Game game(platform);
  try {
    Main(game);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

// The game on a scripted headless platform, saying on stderr how it ended: the game's own exit
// code; 2 when the script ran out of keys while the game waited; 3 when a recording no longer
// replays the same (`scriptName` names the script in that message).
inline int RunScriptedGame(HeadlessPlatform& platform, const std::string& scriptName) {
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
    std::fprintf(stderr, "tanglefin: %s: %s\n", scriptName.c_str(), diverged.what());
    return 3;
  }
}

}  // namespace tanglefin
