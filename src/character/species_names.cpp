// The species question in its three forms and the screen where a character picks species names.
#include "character/species_names.h"

#include "catalogue/species.h"
#include "character/character_file.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

// Lets a player pick a fish species from a menu, and lets a character decide which of a species'
// three names it sees. AskSpecies fills the shared MenuLines through SpeciesOfEntry, using the
// character's stored choices for a player form. ChooseSpeciesNames repeats that question, keeps
// each answer in the character slot and saves once, after the question returns 0.
int SpeciesEntryCount(int form) {
  if (form == kWorldSpeciesForm) return 32;
  if (form == kRecordsSpeciesForm) return 42;
  return 44;
}

int SpeciesOfEntry(const Game& game, int form, int entry) {
  if (entry < 1 || entry > SpeciesEntryCount(form)) return 0;
  if (form == kWorldSpeciesForm) {
    const int s = game.world.SpeciesMap[entry];
    return s >= 1 && s <= 44 ? s : 0;
  }
  // The records keep no entries for species 32 and 33.
  if (form == kRecordsSpeciesForm) return entry <= 31 ? entry : entry + 2;
  return entry;
}

uint8_t AskSpecies(Game& game, int form) {
  const int count = SpeciesEntryCount(form);
  auto& lines = game.console.MenuLines;
  for (int k = 1; k <= count; ++k) {
    const int s = SpeciesOfEntry(game, form, k);
    const uint8_t choice =
        form >= 1 && form <= 4 ? game.CharacterSlots[form].SpeciesNameChoice[s] : 1;
    // A slot without a species keeps an empty line, so the later entries still match their
    // numbers.
    lines[k] = s == 0 ? std::string() : SpeciesName(game.catalogue, s, choice).substr(0, 47);
  }
  ClrScr(game);
  WriteLn(game, "Which Species (Press ESC to cancel / return to prev. menu):");
  uint8_t selection = 1;
  Menu(game, static_cast<uint8_t>(count), 1, 1, 1, selection);
  return selection;
}

void ChooseSpeciesNames(Game& game, int player) {
  Character& c = game.CharacterSlots[player];
  auto& lines = game.console.MenuLines;
  for (;;) {
    // In a player's form entry and species number are equal, so the answer can index SpeciesTable
    // without going through SpeciesOfEntry.
    const int s = AskSpecies(game, player);
    if (s == 0) break;
    ClrScr(game);
    Write(game, "Choose name for this species:");
    for (int i = 1; i <= 3; ++i)
      lines[i] = game.catalogue.SpeciesTable[s].Names[static_cast<size_t>(i - 1)];
    uint8_t selection = c.SpeciesNameChoice[s];
    if (selection < 1 || selection > 3) selection = 1;
    Menu(game, 3, 1, 2, 0, selection);
    // Escape puts the species back to its first name.
    c.SpeciesNameChoice[s] = selection == 0 ? 1 : selection;
  }
  SaveCharacter(game, player);
}

}  // namespace tanglefin
