// A player's session report: on the screen with its pauses, or as the text of a transcript file.
#pragma once

#include <string>

namespace tanglefin {

struct Game;

// Writes player `player`'s report. On the screen (fileText null) it clears the screen first, lets
// the catch rows scroll in rows 5..25 and waits for keys; otherwise the report goes into
// `fileText`, each line ending CR LF, without a pause.
void WriteSessionReport(Game& game, int player, std::string* fileText = nullptr);

// One row of the catch table for catch record r of the player (79 characters).
std::string CatchRow(const Game& game, int player, int r);

}  // namespace tanglefin
