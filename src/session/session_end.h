// The end of a fishing session: settling every player, the records, the reports and transcripts,
// the winner, the money and the pots, and saving every character.
#pragma once

namespace tanglefin {

struct Game;

// Runs once after the turn loop, on the 80 x 25 text screen, for players 1..PlayerCount.
void EndSession(Game& game);

}  // namespace tanglefin
