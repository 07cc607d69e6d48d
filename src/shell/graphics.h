// Switching between the text screen and graphics, and the exit screen.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// mode 1: 640x350 with two pages; any other: 640x480 with one page. Without a VGA adapter a
// text mode is chosen instead (40 columns for mode 1). When graphics cannot start, "Graphics
// error" and the exit screen end the program.
void StartGraphics(Game& game, uint8_t mode);
// Back to the text screen, DisplayMode 0.
void CloseGraphics(Game& game);
// Shows the exit screen, waits for a key and ends the program (ProgramExit 0).
[[noreturn]] void ShowExitScreen(Game& game);
// The exit screen's fish: a random picture under 50 pixels high and over 35 wide, in half blocks.
void DrawExitPicture(Game& game);

}  // namespace tanglefin
