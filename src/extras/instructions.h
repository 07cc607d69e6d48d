// The instructions viewer: the manual "brack2.doc" in a simple pager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanglefin {

struct Game;

// The manual's lines as the viewer keeps them: at most 469, each cut to 80 characters.
std::vector<std::string> ReadInstructionLines(Game& game, bool& found);
// The top line after a key (the second byte of an extended key), or 0 for Escape.
int PageAfterKey(int top, int lineCount, uint8_t key);
void ShowInstructions(Game& game);

}  // namespace tanglefin
