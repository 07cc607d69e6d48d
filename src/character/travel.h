// World travel: to another world with a trip ticket, or to a user-made world for money.
#pragma once

namespace tanglefin {

struct Game;

// The trip tickets: menu position p (2..14) stands for world p (up to 8) or p + 11 (9..14), and
// its ticket is item p + 195.
constexpr int kTripsCategory = 8;
constexpr int kLastTravelPosition = 14;

// The world a travel menu position stands for (1..14).
int TravelPositionWorld(int position);

// Play menu "4. Move To Another World" for the player (always 1: relaxing mode only). Moves the
// session's world, and the character's own world unless the new world may be fished only once;
// uses up the ticket or pays the user world's price. The caller saves the character afterwards.
void MoveToWorld(Game& game, int player);

}  // namespace tanglefin
