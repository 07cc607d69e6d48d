// The program's spine: start-up, the title and the main menu.
#pragma once

#include <cstdint>
#include <string>

#include "shell/graphics.h"  // StartGraphics and the exit screen live with the console

namespace tanglefin {

struct Game;

// Runs the whole program; ends by throwing ProgramExit (the exit screen, a missing file).
[[noreturn]] void Main(Game& game);

void InitialiseTables(Game& game);
void ShowTitle(Game& game);
void SeedRandom(Game& game);
void MainMenu(Game& game);

// The maker's three lines as the program stores them (scrambled), and its notice on the title.
std::string MakerLine(int i);

}  // namespace tanglefin
