// The screensaver of swimming fish.
#pragma once

namespace tanglefin {

struct Game;

// Runs until a key is pressed (the key is consumed); graphics stay open for the caller to close.
void RunScreensaver(Game& game);

}  // namespace tanglefin
