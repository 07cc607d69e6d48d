// The species question shared by several screens, and each character's choice of species names.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

// The forms of the species question besides a player's own (players 1..4).
constexpr int kWorldSpeciesForm = 5;    // the world's 32 species slots, first names
constexpr int kRecordsSpeciesForm = 6;  // species 1..31 and 34..44, first names

// Asks "Which Species" in a form: a player number 1..4 (44 species in that player's names),
// kWorldSpeciesForm or kRecordsSpeciesForm. Gives the entry chosen, 0 for Escape.
uint8_t AskSpecies(Game& game, int form);
// The number of entries of a form, and the catalogue species entry k stands for (0 when a world
// slot names no species of the catalogue).
int SpeciesEntryCount(int form);
int SpeciesOfEntry(const Game& game, int form, int entry);

// Play menu "6. Modify Species Names": pick species and their names, then save the character.
void ChooseSpeciesNames(Game& game, int player);

}  // namespace tanglefin
