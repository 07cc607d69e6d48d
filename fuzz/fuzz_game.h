// A game on the headless platform in a private directory, kept for a whole fuzzing run.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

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

  // The run's own directory, named by its process, and removed when the run ends (libFuzzer
  // ends a run with exit, which never destroys the game kept for it). Directories left by runs
  // that did not end that way (a crash, a kill) are removed by the next run.
  static std::string MakeDir() {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path();
    const std::string prefix = "tanglefin-fuzz-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(tmp, ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        fs::remove_all(e.path(), ec);
    }
    std::string path = (tmp / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(path.data()) == nullptr) std::abort();
    static std::string* made = nullptr;
    if (made == nullptr) {
      made = new std::string(path);
      std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*made, ignored);
      });
    }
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
