// A player's persistent character.
#pragma once

#include <cstdint>
#include <string>

#include "shell/table.h"

namespace tanglefin {

// A persistent angler: name, money, goods, lifetime statistics, world, species names and the fish
// left in every hole. Up to four are loaded at once, one a player slot.
struct Character {
  std::string Name;                   // up to 25 characters; 25, blank-padded, once loaded
  uint8_t CharacterWorld = 0;         // 1 home, 2..8 and 20..25 built in, 31 and above user-made
  std::string FileName;               // e.g. BOB.C2; 11, blank-padded, once loaded
  Table<uint16_t, 1, 64> FishCaught;  // lifetime fish per species
  int32_t TotalPoints = 0;
  uint16_t HoursFished = 0;
  double Money = 0;                         // dollars
  Table<uint8_t, 1, 256> Inventory;         // count owned by goods item number
  Table<uint8_t, 1, 64> SpeciesNameChoice;  // 1..3 per species
  Table<uint8_t, 1, 512> HoleStock;         // fish in each hole, by StockBase + hole - 1
  std::string Path;                         // directory prefix as typed; never stored in the file
};

}  // namespace tanglefin
