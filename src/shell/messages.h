// The numbered game messages shown on the lower rows of the map and fishing screens.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// The text of message n, or nullptr when the number has none (it then shows LineBuffer as it is).
const char* MessageText(uint8_t n);
// LineBuffer := the text of message n (when it has one), written at column 1 of `row` in
// `colour` on black; colour 0 erases what the same number showed there.
void ShowMessage(Game& game, uint8_t n, uint8_t row, uint8_t colour);

}  // namespace tanglefin
