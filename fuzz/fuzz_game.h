// A game on the headless platform in a private directory, kept for a whole fuzzing run.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "shell/game.h"

namespace tanglefin {

struct FuzzGame {
  FuzzGame() : dir(MakeDir()), platform(dir), game(platform) {
    platform.GetSpeaker().SetLogging(false);  // a log kept over a million runs only grows
  }
  ~FuzzGame() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A fresh start for a run: no keys left from the last one, no failure, the default settings.
  void Reset() {
    platform.ClearScript();
    game.FailureFlag = 0;
    game.config = Config{};
    game.config.SoundOn = 0;
    game.SharedInput.file.reset();
  }
  // The game kept for the whole run, ready for one input: a fresh start with the fuzzer's bytes
  // in the game directory under `name`.
  static FuzzGame& ForInput(const std::string& name, const uint8_t* data, size_t size) {
    static FuzzGame* fg = new FuzzGame();
    fg->Reset();
    fg->Put(name, data, size);
    return *fg;
  }
  // Puts the fuzzer's bytes in the game directory under a name.
  void Put(const std::string& name, const uint8_t* data, size_t size) const {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  static std::string MakeDir() {
    std::string path = (std::filesystem::temp_directory_path() / "tanglefin-fuzz-XXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr) std::abort();
    return path;
  }

  std::string dir;
  HeadlessPlatform platform;
  Game game;
};

// Runs a screen of the game with the keys pushed for it; a screen that wants more keys than the
// script holds ends the run as the headless game would.
template <typename F>
void RunScreen(F screen) {
  try {
    screen();
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
  }
}

}  // namespace tanglefin
