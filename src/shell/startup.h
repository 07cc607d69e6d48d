// The program's spine: start-up, the title, the main menu, graphics switching and the exit screen.
#pragma once

#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;

// Runs the whole program; ends by throwing ProgramExit (the exit screen, a missing file).
[[noreturn]] void Main(Game& game);

void InitialiseTables(Game& game);
void ShowTitle(Game& game);
void SeedRandom(Game& game);
void MainMenu(Game& game);
[[noreturn]] void ShowExitScreen(Game& game);
// mode 1: 640x350 with two pages; any other: 640x480 with one page. Without a VGA adapter a
// text mode is chosen instead (40 columns for mode 1).
void StartGraphics(Game& game, uint8_t mode);
// Back to the text screen, DisplayMode 0.
void CloseGraphics(Game& game);

// The maker's three lines as the program stores them (scrambled), and its notice on the title.
std::string MakerLine(int i);

// The exit screen's fish: a random picture under 50 pixels high and over 35 wide, in half blocks.
void DrawExitPicture(Game& game);

}  // namespace tanglefin
