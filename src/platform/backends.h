// Creating the real backends; main picks one without knowing what lies behind them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tanglefin {

struct WindowOptions {
  int scale = 0;  // window size as a multiple of 640x480; 0 picks one that fits the desktop
  bool fullscreen = false;
  // Keys taken as typed the moment the window opens (for benchmarks and demonstrations).
  std::vector<uint8_t> typedKeys;
};

// Whether a graphical desktop is there to open a window on.
bool DisplayAvailable();

// A resizable SDL window (DetectAdapter gives 9). Nothing, with the reason in `error`, when no
// window can be opened.
std::unique_ptr<Platform> CreateSdlPlatform(const std::string& gameDir,
                                            const WindowOptions& options, std::string& error);

// The terminal (DetectAdapter gives 0). Nothing, with the reason in `error`, when standard input
// and output are not a terminal.
std::unique_ptr<Platform> CreateTerminalPlatform(const std::string& gameDir, std::string& error);

}  // namespace tanglefin
