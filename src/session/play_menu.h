// "1. Go Fishin'": the relaxing player's menu, the tournament selection and the session start.
#pragma once

#include <string>

namespace tanglefin {

struct Game;

void PlayMenu(Game& game);
// The name a built-in world is shown by: "City Park Lake" for world 1, else its trip ticket's
// (blank-padded as the catalogue holds it).
std::string BuiltInWorldName(const Game& game, int world);
// The session start: pots, length, world and tiles, night, second boat, regulations, graphics.
// False when the world could not be loaded.
bool StartSession(Game& game);

}  // namespace tanglefin
