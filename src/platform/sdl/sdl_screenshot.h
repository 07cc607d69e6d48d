// Screenshots: the picture as the player sees it, saved as a PNG in the game directory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_render.h"

namespace tanglefin {

// The folder of the game directory that screenshots go into.
inline constexpr const char* kScreenshotFolder = "screenshots";

// Scales `frame` to `width` x `height` (the 4:3 picture, sharp as the window shows it) and saves
// it as a new PNG file in the screenshot folder of `gameDir`, named after the date and time.
// True with the file's name (relative to the game directory) in `message`, else false with the
// reason.
bool SaveScreenshot(const Frame& frame, int width, int height, const std::string& gameDir,
                    std::string& message);

// How long the title tells of a screenshot.
inline constexpr int64_t kScreenshotNoticeUs = 3'000'000;

// The window title that tells the player how a screenshot went, from what SaveScreenshot said.
std::string ScreenshotTitle(bool saved, const std::string& message);

// The window's title with the hint of the keys that act now (code page 437), or without one.
std::string HintTitle(const std::string& hint);

}  // namespace tanglefin
