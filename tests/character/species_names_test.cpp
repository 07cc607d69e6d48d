// The species question in its three forms and the species-names screen, driven by keys.
#include "character/species_names.h"

#include <gtest/gtest.h>

#include "character/character_file.h"
#include "fixtures/character_fixture.h"
#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

struct SpeciesNames : ::testing::Test {
  SpeciesNames() {
    t.game.catalogue = StoreCatalogue();
    for (int s = 1; s <= 44; ++s) {
      t.game.catalogue.SpeciesTable[s].Names[1] = Padded("Second" + std::to_string(s), 20);
      t.game.catalogue.SpeciesTable[s].Names[2] = Padded("Third" + std::to_string(s), 20);
    }
    ResetSpeciesMap(t.game.world);
    ResetColours(t.game);
    t.game.CharacterSlots[2] = NewCharacter("Nora Namer");
  }
  // Asks in a form and stops where the menu waits.
  void Ask(int form) { EXPECT_THROW(AskSpecies(t.game, form), ScriptEnded); }
  std::vector<uint8_t> SavedChoices() {
    const std::vector<uint8_t> b = t.dir.Read("Nora_Nam.C2");
    if (b.size() != kCharacterFileSize) return {};
    return std::vector<uint8_t>(b.begin() + 433, b.begin() + 497);
  }
  TestGame t;
};

TEST_F(SpeciesNames, TheThreeFormsOfTheQuestion) {
  t.game.CharacterSlots[2].SpeciesNameChoice[5] = 3;
  t.game.CharacterSlots[2].SpeciesNameChoice[23] = 2;
  t.game.world.SpeciesMap[1] = 7;
  t.game.world.SpeciesMap[17] = 99;  // a damaged world's slot names no species
  struct Place {
    int form, col, row;
    std::string text;
  };
  const Place places[] = {
      // a player's names: 44 entries, 22 a column
      {2, 1, 2, "Fish1 "},
      {2, 1, 6, "Third5 "},
      {2, 1, 23, "Fish22 "},
      {2, 41, 2, "Second23 "},
      {2, 41, 23, "Fish44 "},
      // the world's slots: 32 entries, first names
      {kWorldSpeciesForm, 1, 2, "Fish7 "},
      {kWorldSpeciesForm, 1, 17, "Fish16 "},
      {kWorldSpeciesForm, 41, 2, "      "},
      {kWorldSpeciesForm, 41, 17, "Fish32 "},
      // the records: 42 entries, 32 and 33 left out
      {kRecordsSpeciesForm, 1, 22, "Fish21 "},
      {kRecordsSpeciesForm, 41, 11, "Fish31 "},
      {kRecordsSpeciesForm, 41, 12, "Fish34 "},
      {kRecordsSpeciesForm, 41, 22, "Fish44 "},
  };
  int shown = 0;
  for (const Place& p : places) {
    if (p.form != shown) {
      Ask(p.form);
      shown = p.form;
      EXPECT_EQ(t.Row(1), "Which Species (Press ESC to cancel / return to prev. menu):");
    }
    EXPECT_EQ(t.Text(p.col, p.row, p.text.size()), p.text) << p.form << " " << p.row;
  }
  EXPECT_EQ(SpeciesOfEntry(t.game, kRecordsSpeciesForm, 32), 34);
  EXPECT_EQ(SpeciesOfEntry(t.game, kWorldSpeciesForm, 1), 7);
  EXPECT_EQ(SpeciesOfEntry(t.game, kWorldSpeciesForm, 17), 0);
}

TEST_F(SpeciesNames, AnswersAreEntryNumbers) {
  const std::pair<std::string, int> cases[] = {{"\r", 1}, {"5\r", 5}, {"\x1b", 0}, {"B\r", 11}};
  for (const auto& [keys, entry] : cases) {
    t.platform.PushText(keys);
    EXPECT_EQ(AskSpecies(t.game, 2), entry) << keys;
  }
}

TEST_F(SpeciesNames, NameScreen) {
  t.game.CharacterSlots[2].SpeciesNameChoice[3] = 3;
  t.platform.PushText("3\r");
  EXPECT_THROW(ChooseSpeciesNames(t.game, 2), ScriptEnded);
  EXPECT_EQ(t.Row(1), "Choose name for this species:");
  EXPECT_EQ(t.Text(1, 3, 6), "Fish3 ");
  EXPECT_EQ(t.Text(1, 4, 8), "Second3 ");
  EXPECT_EQ(t.Text(1, 5, 7), "Third3 ");
  // The current choice is highlighted (the toolkit's colours swapped).
  EXPECT_NE(t.Attr(1, 5), t.Attr(1, 3));
}

TEST_F(SpeciesNames, ChoicesAreKeptAndSaved) {
  struct Case {
    const char* keys;  // species, name, then Escape leaves the list
    int species;
    uint8_t before, after;
  };
  const Case cases[] = {
      {"3\r2\r\x1b", 3, 1, 2},
      {"C\r3\r\x1b", 12, 1, 3},
      {"3\r\x1b\x1b", 3, 3, 1},  // Escape in the name list sets the first name
      {"3\r\r\x1b", 3, 2, 2},    // Enter keeps the current one
  };
  for (const Case& c : cases) {
    t.game.CharacterSlots[2].SpeciesNameChoice[c.species] = c.before;
    t.platform.PushText(c.keys);
    ChooseSpeciesNames(t.game, 2);
    EXPECT_EQ(t.game.CharacterSlots[2].SpeciesNameChoice[c.species], c.after) << c.keys;
    const std::vector<uint8_t> saved = SavedChoices();
    ASSERT_EQ(saved.size(), 64u);
    EXPECT_EQ(saved[static_cast<size_t>(c.species - 1)], c.after) << c.keys;
  }
}

TEST_F(SpeciesNames, LeavingAtOnceStillSaves) {
  t.platform.PushText("\x1b");
  ChooseSpeciesNames(t.game, 2);
  EXPECT_EQ(SavedChoices(), std::vector<uint8_t>(64, 1));
}

}  // namespace
}  // namespace tanglefin
