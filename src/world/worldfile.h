// Loading a world or its header into the game (the files' byte layout is world_codec.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/world.h"
#include "world/world_codec.h"

namespace tanglefin {

struct Game;

// Opens the current world's file and reads its header; on a missing file says so, sets
// FailureFlag 69 and returns false. A file of another installation ends the program.
bool ReadWorldHeader(Game& game);
// Loads the current world (header and body) over the world record; false when it failed.
bool LoadWorld(Game& game);

// The tiles of file06.tq3 (classes) and file02.tq3 (pictures) into the game.
void LoadTileClasses(Game& game);
void LoadTileImages(Game& game);
// Draws every used tile on the graphics screen and keeps it as an image; frees the raw pixels.
void BuildTileImages(Game& game);
void FreeTileImages(Game& game);

// The user worlds of the game directory.
void CountUserWorlds(Game& game);
// Appends the names of matching files to MenuLines from line `next` on, up to line `last`.
void ListFiles(Game& game, const std::string& pattern, int& next, int last);
int ChooseUserWorld(Game& game);
int LoadUserWorldHeader(Game& game, int position);

}  // namespace tanglefin
