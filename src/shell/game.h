// The game context: every piece of the game's state, handed by reference to every routine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "shell/config.h"
#include "shell/random.h"
#include "shell/table.h"

namespace tanglefin {

// What the screen hardware offers and shows, and the console toolkit's colours.
struct DisplayState {
  uint8_t DisplayAdapter = 0;  // 9 with a VGA adapter, else 0
  uint8_t DisplayMode = 0;     // 0 text, 9 VGA 640x480 one page, 3 VGA 640x350 two pages
  uint8_t TwoPages = 0;
  uint8_t DrawPage = 0;
  uint8_t ShowPage = 0;
  uint8_t TextFg = 0;
  uint8_t TextBg = 0;
  ScreenMode StartupTextMode = ScreenMode::kText80;
};

// The console's shared text buffers.
struct ConsoleState {
  std::string LineBuffer;                  // up to 80 characters
  Table<std::string, 1, 50> MenuLines;     // each up to 47 characters
  uint8_t TextAttr = 0x07;                 // the console's current colours (attribute byte)
};

// The one input stream of the file readers; bound to the console when no file is open.
struct SharedInputState {
  std::optional<ByteStream> file;
  bool BoundToFile() const { return file.has_value(); }
};

struct Game {
  explicit Game(Platform& p) : platform(p) {}

  Platform& platform;
  DisplayState display;
  ConsoleState console;
  SharedInputState SharedInput;
  Config config;
  RandomGenerator rng;

  uint16_t FailureFlag = 0;
  std::array<std::string, 3> MakerLines;
  Table<uint8_t, 1, 25> WorldCheck;
  uint8_t MainMenuRow = 1;       // the main menu's remembered row
  uint8_t ConfigMenuRow = 1;     // the configuration menu's remembered entry
  uint8_t FishingSpeedup = 4;    // 1 = real time, 2, 4 or 8

  Screen& screen() { return platform.GetScreen(); }
  Files& files() { return platform.GetFiles(); }
  uint32_t Random(uint32_t n) { return rng.Random(n); }
  double Random() { return rng.Random(); }
};

}  // namespace tanglefin
