// The turn loop: the session on the map, player by player, against the session clock.
#pragma once

namespace tanglefin {

struct Game;
class Seam;

// Runs the session from the placing of the players until its time is up, every player has
// finished, or the angler ends it. The graphics screen (or the 40-column text screen) is up.
void TurnLoop(Game& game);

// The hand-over: "Your turn for this round is up!", the next player's name, and Space.
void YourTurnIsUp(Game& game, Seam& seam, int nextPlayer);
// The takeout point shown, then the world's recorded tour replayed from it for player 1.
void ShowTakeoutTour(Game& game, Seam& seam);
// The status bar's minutes, written again when the clock's whole minutes have fallen below them.
void UpdateTimeShown(Game& game, int player);

}  // namespace tanglefin
