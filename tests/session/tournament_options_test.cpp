// The tournament options screen: what it shows, its menus, the species editors and the pots.
#include "session/tournament_options.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

class Options : public ::testing::Test {
 protected:
  Options() {
    Game& g = t.game;
    ResetColours(g);
    for (int s = 1; s <= 44; ++s) {
      Species& sp = g.catalogue.SpeciesTable[s];
      const std::string name = "Fish" + std::to_string(s);
      sp.Names = {name + std::string(20 - name.size(), ' '), std::string(20, 'b'),
                  std::string(20, 'c')};
      sp.SuggestedDailyLimit = static_cast<uint8_t>(s % 7 + 1);
      sp.SuggestedMinLength = static_cast<uint8_t>(s % 5 + 10);
    }
    ResetSpeciesMap(g.world);
    Settings().IsTournament = 1;
    for (int p = 1; p <= 4; ++p) g.CharacterSlots[p].Money = 47;
  }
  TournamentSettings& Settings() { return t.game.Session.TournamentSettings; }
  void Keys(const std::string& keys) { t.platform.PushText(keys); }
  // Types a line and Enter.
  void Line(const std::string& text) {
    t.platform.PushText(text);
    t.platform.PushKey(13);
  }
  // Runs the screen until the keys run out, leaving it on screen.
  void RunUntilKeysEnd() { EXPECT_THROW(ShowTournamentOptions(t.game), ScriptEnded); }
  // How many times the error sound played (each is 128 tones of 640..703 Hz).
  int ErrorSounds() {
    int tones = 0;
    for (const SpeakerEvent& e : t.platform.GetSpeaker().Log()) tones += e.hz >= 640 && e.hz < 704;
    return tones / 128;
  }
  TestGame t;
};

// Rows 1 to 11 and the menu of a fresh tournament.
TEST_F(Options, DefaultScreen) {
  RunUntilKeysEnd();
  const char* rows[] = {
      "                   Tournament Options:",
      "Winnings: Proportional",
      "Daily Limits: None",
      "Minimum Length Limits: None",
      "Species Allowed: All Species Allowed",
      "Scoring: Points",
      "Culling: N/A",
      "Rigs Allowed: Bait and Lures Allowed",
      "Winner's extra pot: $0",
      "Big Fish Pot: $0",
      "Most Fish Pot: $0",
      "",
      "",
      "1. Change winnings",
      "2. Change Daily Limits",
      "3. Change Length Limits",
      "4. Change Species Allowed",
      "5. Toggle Scoring",
      "6. Toggle Culling",
      "7. Toggle Rigs Allowed",
      "8. Change Pots",
      "9. Settings OK, Fish Now!",
  };
  for (int r = 1; r <= 22; ++r) EXPECT_EQ(t.Row(r), rows[r - 1]) << "row " << r;
  // Entry 1 is highlighted: the colours swapped.
  EXPECT_NE(t.Attr(1, 14), t.Attr(1, 15));
}

// Each setting as its row reads it.
TEST_F(Options, ShownValues) {
  struct Case {
    const char* what;
    std::function<void(TournamentSettings&)> change;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {"winner takes all", [](auto& s) { s.WinningsMode = 2; }, 2, "Winnings: Winner-Takes-All!"},
      {"charity", [](auto& s) { s.WinningsMode = 3; }, 2, "Winnings: All To Charity!"},
      {"suggested limits", [](auto& s) { s.DailyLimit[32] = 47; }, 3, "Daily Limits: Suggested"},
      {"custom limits", [](auto& s) { s.DailyLimit[32] = 0; }, 3, "Daily Limits: Custom"},
      {"suggested lengths", [](auto& s) { s.MinLength[32] = 47; }, 4,
       "Minimum Length Limits: Suggested"},
      {"custom lengths", [](auto& s) { s.MinLength[32] = 99; }, 4, "Minimum Length Limits: Custom"},
      {"black bass", [](auto& s) { s.SpeciesAllowed = BlackBassSet(); }, 5,
       "Species Allowed: Black Bass"},
      {"black bass and one more",
       [](auto& s) {
         s.SpeciesAllowed = BlackBassSet();
         s.SpeciesAllowed.set(40);
       },
       5, "Species Allowed: Custom"},
      {"species 40 missing", [](auto& s) { s.SpeciesAllowed.reset(40); }, 5,
       "Species Allowed: All Species Allowed"},
      {"species 32 missing", [](auto& s) { s.SpeciesAllowed.reset(32); }, 5,
       "Species Allowed: Custom"},
      {"pounds", [](auto& s) { s.Scoring = 2; }, 6, "Scoring: Pounds"},
      {"culling with limits", [](auto& s) { s.DailyLimit[32] = 0; }, 7, "Culling: Yes"},
      {"no culling with limits",
       [](auto& s) {
         s.DailyLimit[32] = 47;
         s.Culling = 0;
       },
       7, "Culling: No"},
      {"no culling without limits", [](auto& s) { s.Culling = 0; }, 7, "Culling: N/A"},
      {"lures only", [](auto& s) { s.RigsAllowed = 0; }, 8, "Rigs Allowed: Artificial Lures Only"},
      {"winner pot", [](auto& s) { s.WinnerPot = 30; }, 9, "Winner's extra pot: $30"},
      {"big fish pot", [](auto& s) { s.BigFishPot = 65535; }, 10, "Big Fish Pot: $65535"},
      {"most fish pot", [](auto& s) { s.MostFishPot = 8; }, 11, "Most Fish Pot: $8"},
  };
  for (const Case& c : cases) {
    Settings() = TournamentSettings{};
    c.change(Settings());
    RunUntilKeysEnd();
    EXPECT_EQ(t.Row(c.row), c.text) << c.what;
  }
}

TEST_F(Options, NineAndEscapeAccept) {
  for (const char* keys : {"9\r", "\x1b"}) {
    Keys(keys);
    ShowTournamentOptions(t.game);
    EXPECT_EQ(t.platform.KeysLeft(), 0u);
  }
}

// The toggles switch back and forth; the menu comes back on the entry chosen last, so Enter
// alone repeats it.
TEST_F(Options, TogglesAndTheRememberedEntry) {
  Keys("5\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(6), "Scoring: Pounds");
  EXPECT_EQ(Settings().Scoring, 2);
  EXPECT_NE(t.Attr(1, 18), t.Attr(1, 14));  // entry 5 highlighted
  Keys("5\r\r");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().Scoring, 2);  // toggled twice
  Keys("6\r7\r");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().Culling, 0);
  EXPECT_EQ(Settings().RigsAllowed, 0);
  EXPECT_EQ(t.Row(8), "Rigs Allowed: Artificial Lures Only");
}

TEST_F(Options, Winnings) {
  Keys("1\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 14, 15), "1. Proportional");
  EXPECT_EQ(t.Text(40, 15, 20), "2. Winner-Takes-All!");
  EXPECT_EQ(t.Text(40, 16, 18), "3. All To Charity!");
  Keys("1\r3\r");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().WinningsMode, 3);
  EXPECT_EQ(t.Row(2), "Winnings: All To Charity!");
  // The submenu starts on the mode in force; Escape keeps it.
  Keys("1\r\r");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().WinningsMode, 3);
  Keys("1\r\x1b");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().WinningsMode, 3);
  Keys("1\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(2), "Winnings: Winner-Takes-All!");
}

TEST_F(Options, SuggestedDailyLimitsThenTheCustomList) {
  Settings().DailyLimit[40] = 5;
  Keys("2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 15, 18), "1. No Daily Limits");
  EXPECT_EQ(t.Text(40, 16, 12), "2. Suggested");
  EXPECT_EQ(t.Text(40, 17, 9), "3. Custom");
  Keys("2\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(3), "Daily Limits: Suggested");
  EXPECT_EQ(t.Row(7), "Culling: Yes");
  for (int s = 1; s <= 31; ++s) EXPECT_EQ(Settings().DailyLimit[s], s % 7 + 1) << s;
  EXPECT_EQ(Settings().DailyLimit[32], 47);
  EXPECT_EQ(Settings().DailyLimit[40], 5);
  // Suggested a second time: the custom list, starting from the suggested values.
  Keys("2\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(1, 2, 5), "Fish1");
  EXPECT_EQ(t.Text(31, 2, 2), " 2");
  EXPECT_EQ(t.Text(31, 7, 2), " 7");  // species 6
  EXPECT_EQ(t.Row(24), "Another species (Y/N):");
  EXPECT_EQ(Settings().DailyLimit[32], 0);
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(3), "Daily Limits: Custom");
  // "No Daily Limits": species 1 to 32 back to 99, the others keep theirs.
  Keys("2\r1\r");
  RunUntilKeysEnd();
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(Settings().DailyLimit[s], 99) << s;
  EXPECT_EQ(Settings().DailyLimit[40], 5);
  EXPECT_EQ(t.Row(3), "Daily Limits: None");
  // "No Daily Limits" while there are none: the custom list.
  Keys("2\r1\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(24), "Another species (Y/N):");
  Settings().DailyLimit[32] = 99;
  // Escape on the submenu changes nothing.
  Keys("2\r\x1b");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(3), "Daily Limits: None");
}

TEST_F(Options, LengthLimits) {
  Keys("3\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 16, 23), "1. No Min Length Limits");
  EXPECT_EQ(t.Text(40, 17, 12), "2. Suggested");
  Keys("3\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(4), "Minimum Length Limits: Suggested");
  for (int s = 1; s <= 31; ++s) EXPECT_EQ(Settings().MinLength[s], s % 5 + 10) << s;
  EXPECT_EQ(Settings().MinLength[32], 47);
  Keys("3\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(24), "Another Species (Y/N):");
  EXPECT_EQ(t.Text(31, 2, 2), "11");
  EXPECT_EQ(Settings().MinLength[32], 99);
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(4), "Minimum Length Limits: Custom");
  Keys("3\r1\r");
  RunUntilKeysEnd();
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(Settings().MinLength[s], 0) << s;
  EXPECT_EQ(t.Row(4), "Minimum Length Limits: None");
}

// The editors act on the catalogue species of the chosen world slot.
TEST_F(Options, EditingALimitOfAWorldSlot) {
  t.game.world.SpeciesMap[3] = 40;
  Keys("2\r3\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(1, 4, 6), "Fish40");  // slot 3 shows species 40
  EXPECT_EQ(t.Text(31, 4, 2), "99");
  Keys("2\r3\ry");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(1), "Which Species (Press ESC to cancel / return to prev. menu):");
  EXPECT_EQ(t.Text(1, 4, 6), "Fish40");
  EXPECT_EQ(t.Text(41, 2, 6), "Fish17");  // the second column starts with entry 17
  EXPECT_EQ(t.Text(41, 17, 6), "Fish32");
  Keys("2\r3\ry3\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(24), "Daily Limit For This Species (0-99):");
  Keys("2\r3\ry3\r");
  Line("4");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().DailyLimit[40], 4);
  EXPECT_EQ(Settings().DailyLimit[3], 99);
  EXPECT_EQ(t.Text(31, 4, 2), " 4");
  // Out of range: refused with the error sound.
  Keys("2\r3\ry3\r");
  Line("100");
  Keys("y3\r");
  Line("-1");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().DailyLimit[40], 4);
  EXPECT_EQ(ErrorSounds(), 2);
  // Text that is no number counts as 0.
  Keys("2\r3\ry3\r");
  Line("abc");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().DailyLimit[40], 0);
  // Escape in the species list goes back to the list without a change.
  Keys("2\r3\ry\x1bn");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(3), "Daily Limits: Custom");
  EXPECT_EQ(Settings().DailyLimit[40], 0);
  EXPECT_EQ(ErrorSounds(), 2);
}

TEST_F(Options, MinLengthEditor) {
  Keys("3\r3\ry5\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(24), "Min Length Limit For This Species (0-99):");
  Keys("3\r3\ry5\r");
  Line("99");
  Keys("n");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().MinLength[5], 99);
  EXPECT_EQ(t.Row(4), "Minimum Length Limits: Custom");
}

// Species 32 takes a limit like any other; as its elements also hold the modes, a limit of 99
// shows the daily limits as "None" and a length of 47 shows them as "Suggested" (a quirk kept).
TEST_F(Options, SpeciesThirtyTwoTakesItsLimitAndTheModeFollows) {
  Keys("2\r3\ry");
  t.platform.PushExtended(72);  // up from entry 1 to entry 32
  Keys("\r");
  Line("99");
  Keys("n");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().DailyLimit[32], 99);
  EXPECT_EQ(t.Row(3), "Daily Limits: None");
  EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(Options, SpeciesThirtyTwoMinimumLength) {
  Keys("3\r3\ry");
  t.platform.PushExtended(72);
  Keys("\r");
  Line("47");
  Keys("n");
  RunUntilKeysEnd();
  EXPECT_EQ(Settings().MinLength[32], 47);
  EXPECT_EQ(t.Row(4), "Minimum Length Limits: Suggested");
  EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(Options, SpeciesAllowed) {
  Settings().SpeciesAllowed.reset(40);
  Keys("4\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 17, 14), "1. All Species");
  EXPECT_EQ(t.Text(40, 18, 13), "2. Black Bass");
  EXPECT_EQ(t.Text(40, 19, 9), "3. Custom");
  Keys("4\r2\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(5), "Species Allowed: Black Bass");
  EXPECT_EQ(Settings().SpeciesAllowed, BlackBassSet());
  Keys("4\r1\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(5), "Species Allowed: All Species Allowed");
  for (size_t s = 1; s <= 32; ++s) EXPECT_TRUE(Settings().SpeciesAllowed.test(s)) << s;
  for (size_t s = 33; s <= 44; ++s) EXPECT_FALSE(Settings().SpeciesAllowed.test(s)) << s;
  // Escape also allows species 1 to 32.
  Settings().SpeciesAllowed.reset(7);
  Keys("4\r\x1b");
  RunUntilKeysEnd();
  EXPECT_TRUE(Settings().SpeciesAllowed.test(7));
}

TEST_F(Options, SpeciesAllowedEditor) {
  t.game.world.SpeciesMap[20] = 33;
  Keys("4\r3\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(41, 6, 6), "Fish33");  // slot 20
  EXPECT_EQ(t.Text(71, 6, 3), "Yes");
  EXPECT_EQ(t.Row(24), "Another species (Y/N):");
  Keys("4\r3\ry");
  t.platform.PushExtended(80);  // down: entry 2
  Keys("\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Row(24), "Include this species (Y/N):");
  Keys("4\r3\ry");
  t.platform.PushExtended(80);
  Keys("\rn");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(31, 3, 3), "No ");
  EXPECT_FALSE(Settings().SpeciesAllowed.test(2));
  EXPECT_EQ(Settings().SpeciesAllowed.count(), 43u);
  Keys("4\r3\ry2\ry");
  RunUntilKeysEnd();
  EXPECT_TRUE(Settings().SpeciesAllowed.test(2));
  // Entry 20 (the letter k) stands for the slot's species 33.
  Keys("4\r3\ryk\rn");
  RunUntilKeysEnd();
  EXPECT_FALSE(Settings().SpeciesAllowed.test(33));
  EXPECT_TRUE(Settings().SpeciesAllowed.test(20));
  EXPECT_EQ(t.Text(71, 6, 3), "No ");
}

// ListTournamentSpecies: slots 1 to 15 down the left, 16 to 31 on the right, values 30 columns on.
TEST_F(Options, SpeciesListLayout) {
  Settings().DailyLimit[16] = 7;
  Settings().DailyLimit[31] = 12;
  ClrScr(t.game);
  ListTournamentSpecies(t.game, kListDailyLimit);
  struct Case {
    int col, row;
    const char* name;
    const char* value;
  };
  for (Case c : {Case{1, 2, "Fish1", "99"}, Case{1, 16, "Fish15", "99"},
                 Case{41, 2, "Fish16", " 7"}, Case{41, 17, "Fish31", "12"}}) {
    EXPECT_EQ(t.Text(c.col, c.row, std::string(c.name).size()), c.name) << c.name;
    EXPECT_EQ(t.Text(c.col + 30, c.row, 2), c.value) << c.name;
  }
  EXPECT_EQ(t.Row(18), "");  // species 32 is never listed
}

class Pots : public Options {
 protected:
  void EnterPots(const std::string& winner, const std::string& big, const std::string& most) {
    Keys("8\r");
    Line(winner);
    Line(big);
    Line(most);
    RunUntilKeysEnd();
  }
};

TEST_F(Pots, PromptsAndTotals) {
  Settings().PlayerCount = 3;
  Keys("8\r");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 20, 20), "Winner pot (each): $");
  Keys("8\r");
  Line("10");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 20, 22), "Winner pot (each): $10");
  EXPECT_EQ(t.Text(40, 21, 22), "Big Fish Pot (each): $");
  Keys("8\r");
  Line("10");
  Line("5");
  RunUntilKeysEnd();
  EXPECT_EQ(t.Text(40, 22, 23), "Most Fish Pot (each): $");
  EnterPots("10", "5", "2");
  EXPECT_EQ(Settings().WinnerPot, 30);
  EXPECT_EQ(Settings().BigFishPot, 15);
  EXPECT_EQ(Settings().MostFishPot, 6);
  EXPECT_EQ(t.Row(9), "Winner's extra pot: $30");
  EXPECT_EQ(t.Row(10), "Big Fish Pot: $15");
  EXPECT_EQ(t.Row(11), "Most Fish Pot: $6");
  EXPECT_EQ(ErrorSounds(), 0);
  // At the session start each player pays the amounts entered "each".
  PayTournamentEntryFees(t.game);
  for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(t.game.CharacterSlots[p].Money, 47 - 17) << p;
  EXPECT_DOUBLE_EQ(t.game.CharacterSlots[4].Money, 47);
}

// Every player of the session must be able to pay the entry with the other pots' totals.
TEST_F(Pots, CheckedAgainstEveryPlayersMoney) {
  struct Case {
    const char* what;
    int players;
    double poorest;   // player 2's money
    int otherTotals;  // the big fish pot already stored
    const char* entry;
    uint16_t winnerPot;  // what is stored afterwards
    int errors;
  };
  const Case cases[] = {
      {"exactly the money", 2, 20, 0, "20", 40, 0},
      {"a cent short", 2, 19.99, 0, "20", 7, 1},
      {"more than the poorest has", 4, 10, 0, "11", 7, 1},
      {"with the stored totals of the other pots", 2, 30, 12, "18", 36, 0},
      {"the other totals make it too much", 2, 30, 12, "19", 7, 1},
      {"a single player", 1, 47, 0, "47", 47, 0},
      {"negative", 2, 47, 0, "-1", 7, 1},
      {"zero", 2, 47, 0, "0", 0, 0},
      {"no number counts as 0", 2, 47, 0, "ten", 0, 0},
      {"empty counts as 0", 2, 47, 0, "", 0, 0},
      {"a total beyond 16 bits", 4, 1e6, 0, "16384", 7, 1},
      {"the largest total", 3, 1e6, 0, "21845", 65535, 0},
  };
  for (const Case& c : cases) {
    Settings() = TournamentSettings{};
    Settings().PlayerCount = static_cast<uint8_t>(c.players);
    Settings().WinnerPot = 7;
    Settings().BigFishPot = static_cast<uint16_t>(c.otherTotals);
    for (int p = 1; p <= 4; ++p) t.game.CharacterSlots[p].Money = p == 2 ? c.poorest : 1e6;
    const int before = ErrorSounds();
    // Only the winner pot is entered; the keys run out at the next prompt.
    Keys("8\r");
    Line(c.entry);
    RunUntilKeysEnd();
    EXPECT_EQ(Settings().WinnerPot, c.winnerPot) << c.what;
    EXPECT_EQ(ErrorSounds() - before, c.errors) << c.what;
  }
}

// The prompts follow one another: the second is checked against the first one's new total.
TEST_F(Pots, LaterPromptsSeeEarlierTotals) {
  Settings().PlayerCount = 2;
  EnterPots("20", "10", "5");
  EXPECT_EQ(Settings().WinnerPot, 40);
  EXPECT_EQ(Settings().BigFishPot, 0);    // 10 + 40 > 47
  EXPECT_EQ(Settings().MostFishPot, 10);  // 5 + 40 + 0 <= 47
  EXPECT_EQ(ErrorSounds(), 1);
}

}  // namespace
}  // namespace tanglefin
