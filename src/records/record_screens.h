// The records menu and its eight screens, one per table of the all-time records.
#pragma once

namespace tanglefin {

struct Game;

// Main menu "6. View Records": reads records.tq3 and shows its tables until the player goes back.
// Nothing is changed or written.
void ShowRecordsMenu(Game& game);

}  // namespace tanglefin
