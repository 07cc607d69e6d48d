// The records menu and its eight screens, driven by keys and read off the text screen.
#include "records/record_screens.h"

#include <gtest/gtest.h>

#include "fixtures/catalogue_files.h"
#include "records/records.h"
#include "records/records_fixture.h"
#include "test_game.h"

namespace tanglefin {
namespace {

std::string F(const std::string& s, size_t width) { return FieldText(s, width); }

RecordsTable ScreenTable() {
  RecordsTable t = EmptyRecordsTable();
  t.HeaviestFish[1] = {7, 2.5, 12.5, F("Alice Reel", 20), F("Pike Creek Reservoir West", 25)};
  t.HeaviestFish[3] = {50, 1.0625, 9.0, F("Ghost", 20), F("Nowhere", 25)};  // no such species
  t.BiggestOfSpecies[34][1] = {2.5, 12.5, F("Carl Cast", 20), F("Frog Pond", 25)};
  t.BiggestOfSpecies[34][2] = {3.0, 0.0, F("No Tape", 20), F("Frog Pond", 25)};
  t.MostPoints[1][1] = {1234, F("Points Paula Long", 20), F("City Park Lake And More", 25)};
  t.MostPoints[2][1] = {65535, F("Max", 20), F("*User World", 25)};
  t.MostPoints[3][10] = {7, F("Third Hour", 20), F("Lake", 25)};
  t.MostFish[4][10] = {42, F("Fourth", 20), F("Bay", 25)};
  t.MostOfSpecies[1] = {5, F("First Fan", 20), F("Pond One", 25)};
  t.MostOfSpecies[21] = {21, F("Twenty One", 20), F("Pond 21", 25)};
  t.MostOfSpecies[22] = {22, F("Twenty Two", 20), F("Pond 22", 25)};
  t.MostOfSpecies[44] = {44, F("Forty Four", 20), F("Pond 44", 25)};
  t.LineClassRecords[1] = {12.5, 30, F("Heavy Line", 20), F("Deep Lake", 25)};
  t.LineClassRecords[8] = {0.75, 0, F("Light", 20), F("Shallow", 25)};
  t.MostSpecies[1] = {11, F("Variety Vic", 20), F("*Mixed Bag", 25)};
  HallOfShameEntry& h = t.HallOfShame;
  h.SmallestLength = 3.25;
  h.FewestFish = 0;
  h.MostIncidents = 7;
  h.MostGotAway = 12;
  h.LowestHookRatio = 0.25;
  h.MostItemsLost = 101;
  h.MostBaitLost = 9;
  h.MostLineLost = 1250;
  for (int k = 1; k <= 8; ++k) h.Holders[k] = F("Holder " + std::to_string(k), 20);
  h.Holders[2] = kAnonymousHolder;
  return t;
}

struct Screens : ::testing::Test {
  Screens() {
    t.game.catalogue = FixtureCatalogue();
    t.game.display.TextFg = 11;  // as the main menu leaves them
    t.game.display.TextBg = 0;
    t.dir.Write("records.tq3", EncodeRecords(ScreenTable()));
  }
  // Opens the records menu, presses the keys, and stops where the game next waits.
  void Run(std::initializer_list<uint8_t> keys) {
    for (uint8_t k : keys) t.platform.PushKey(k);
    EXPECT_THROW(ShowRecordsMenu(t.game), ScriptEnded);
  }
  TestGame t;
};

TEST_F(Screens, MenuShowsItsNineEntries) {
  Run({});
  const char* entries[] = {"1. The Top 20",        "2. Biggest Of A Species",
                           "3. Most Points",       "4. Most Fish",
                           "5. Most Of A Species", "6. IFGA Records",
                           "7. Most Species",      "8. Records You Won't Brag About",
                           "9. Back To Main Menu"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t.Row(8 + i), std::string(11, ' ') + entries[i]) << i;
}

TEST_F(Screens, NineAndEscapeLeaveTheMenu) {
  for (const std::vector<uint8_t>& keys :
       {std::vector<uint8_t>{'9', 13}, std::vector<uint8_t>{27}}) {
    TestGame fresh;
    fresh.dir.Write("records.tq3", EncodeRecords(ScreenTable()));
    for (uint8_t k : keys) fresh.platform.PushKey(k);
    ShowRecordsMenu(fresh.game);
    EXPECT_EQ(fresh.platform.KeysLeft(), 0u);
  }
}

TEST_F(Screens, MissingFileReturnsAfterTheMessage) {
  TestGame fresh;
  fresh.platform.PushKey(' ');
  ShowRecordsMenu(fresh.game);
  EXPECT_EQ(fresh.Row(1), "File RECORDS.TQ3 not found!");
  EXPECT_EQ(fresh.game.FailureFlag, 69);
}

TEST_F(Screens, MenuComesBackOnTheEntryLastChosen) {
  Run({'3', 13, ' '});
  // The highlight (Menu draws it reversed) sits on entry 3.
  EXPECT_NE(t.Attr(12, 10), t.Attr(12, 8));
  EXPECT_EQ(t.Attr(12, 8), t.Attr(12, 9));
}

TEST_F(Screens, TopTwenty) {
  Run({'1', 13});
  EXPECT_EQ(t.Text(15, 1, 33), "The 20 Heaviest Fish Of All Time!");
  EXPECT_EQ(t.Row(2), " # Species            LB-OZ Len  Angler               World");
  EXPECT_EQ(t.Text(1, 3, 8), " 1.Fish7");
  EXPECT_EQ(t.Text(22, 3, 6), "  2- 8");
  EXPECT_EQ(t.Text(29, 3, 4), "12.5");
  EXPECT_EQ(t.Text(34, 3, 20), F("Alice Reel", 20));
  EXPECT_EQ(t.Text(55, 3, 26), "Pike Creek Reservoir Wes  ");  // first 24 characters
  // An empty place: "Unknown", a weight of 0, no length.
  EXPECT_EQ(t.Text(1, 4, 10), " 2.Unknown");
  EXPECT_EQ(t.Text(22, 4, 6), "  0- 0");
  EXPECT_EQ(t.Text(29, 4, 4), "    ");
  // A species the catalogue does not have shows as "Unknown" too.
  EXPECT_EQ(t.Text(1, 5, 10), " 3.Unknown");
  EXPECT_EQ(t.Text(22, 5, 6), "  1- 1");
  EXPECT_EQ(t.Text(29, 5, 4), " 9.0");
  EXPECT_EQ(t.Text(1, 22, 10), "20.Unknown");
}

TEST_F(Screens, BiggestOfASpeciesEntry32IsSpecies34) {
  Run({'2', 13, 'W', 13});  // W picks entry 32 of the species list
  EXPECT_EQ(t.Text(20, 1, 20), "The 5 Biggest Fish34");
  EXPECT_EQ(t.Row(2), " #   LB-OZ  Len(\")  Girth(\")    Angler               World");
  EXPECT_EQ(t.Text(1, 3, 3), " 1.");
  EXPECT_EQ(t.Text(5, 3, 6), "  2- 8");
  EXPECT_EQ(t.Text(13, 3, 6), " 12.50");
  EXPECT_EQ(t.Text(22, 3, 5), "12.57");  // sqrt(2.5 x 790 / 12.5)
  EXPECT_EQ(t.Text(33, 3, 20), F("Carl Cast", 20));
  EXPECT_EQ(t.Text(54, 3, 9), "Frog Pond");
  // A fish of length 0 shows neither length nor girth.
  EXPECT_EQ(t.Text(5, 4, 6), "  3- 0");
  EXPECT_EQ(t.Text(11, 4, 22), std::string(22, ' '));
  EXPECT_EQ(t.Text(33, 4, 7), "No Tape");
  EXPECT_EQ(t.Text(1, 7, 3), " 5.");
}

TEST_F(Screens, SpeciesListInItsRecordsForm) {
  Run({'2', 13});
  EXPECT_EQ(t.Row(1), "Which Species (Press ESC to cancel / return to prev. menu):");
  EXPECT_EQ(t.Text(1, 2, 5), "Fish1");
  EXPECT_EQ(t.Text(1, 22, 6), "Fish21");
  EXPECT_EQ(t.Text(41, 2, 6), "Fish22");
  EXPECT_EQ(t.Text(41, 12, 6), "Fish34");  // entry 32
  EXPECT_EQ(t.Text(41, 22, 6), "Fish44");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(t.Row(r).find("Fish32 "), std::string::npos);
    EXPECT_EQ(t.Row(r).find("Fish33 "), std::string::npos);
  }
}

TEST_F(Screens, EscapeInTheSpeciesListGoesBackToTheMenu) {
  Run({'2', 13, 27});
  EXPECT_EQ(t.Text(12, 9, 23), "2. Biggest Of A Species");
}

TEST_F(Screens, MostPoints) {
  Run({'3', 13});
  EXPECT_EQ(t.Text(25, 1, 12), "Most Points:");
  EXPECT_EQ(t.Text(1, 2, 7), "1 Hour:");
  EXPECT_EQ(t.Text(41, 2, 7), "2 Hour:");
  EXPECT_EQ(t.Text(1, 14, 7), "3 Hour:");
  EXPECT_EQ(t.Text(41, 14, 7), "4 Hour:");
  EXPECT_EQ(t.Text(1, 3, 5), " 1234");
  EXPECT_EQ(t.Text(7, 3, 14), "Points Paula  ");         // first 12 characters
  EXPECT_EQ(t.Text(21, 3, 20), "City Park Lake And  ");  // first 19 characters
  EXPECT_EQ(t.Text(41, 3, 5), "65535");
  EXPECT_EQ(t.Text(61, 3, 11), "*User World");
  EXPECT_EQ(t.Text(1, 24, 5), "    7");
  EXPECT_EQ(t.Text(7, 24, 10), "Third Hour");
  EXPECT_EQ(t.Text(41, 24, 5), "    0");
}

TEST_F(Screens, MostFish) {
  Run({'4', 13});
  EXPECT_EQ(t.Text(27, 1, 10), "Most Fish:");
  EXPECT_EQ(t.Text(41, 14, 7), "4 Hour:");
  EXPECT_EQ(t.Text(41, 24, 2), "42");
  EXPECT_EQ(t.Text(47, 24, 6), "Fourth");
  EXPECT_EQ(t.Text(61, 24, 3), "Bay");
  EXPECT_EQ(t.Text(1, 3, 2), " 0");
}

TEST_F(Screens, MostOfASpeciesOverTwoPages) {
  t.platform.PushKey('5');
  t.platform.PushKey(13);
  EXPECT_THROW(ShowRecordsMenu(t.game), ScriptEnded);
  EXPECT_EQ(t.Text(1, 3, 5), "Fish1");
  EXPECT_EQ(t.Text(25, 3, 2), " 5");
  EXPECT_EQ(t.Text(30, 3, 9), "First Fan");
  EXPECT_EQ(t.Text(54, 3, 8), "Pond One");
  EXPECT_EQ(t.Text(1, 23, 6), "Fish21");
  EXPECT_EQ(t.Text(25, 23, 2), "21");
  EXPECT_EQ(t.Row(24), "Press any key for more...");

  TestGame second;
  second.game.catalogue = FixtureCatalogue();
  second.dir.Write("records.tq3", EncodeRecords(ScreenTable()));
  for (uint8_t k : {uint8_t{'5'}, uint8_t{13}, uint8_t{' '}}) second.platform.PushKey(k);
  EXPECT_THROW(ShowRecordsMenu(second.game), ScriptEnded);
  EXPECT_EQ(second.Text(1, 1, 6), "Fish22");
  EXPECT_EQ(second.Text(25, 1, 2), "22");
  EXPECT_EQ(second.Text(1, 10, 6), "Fish31");
  EXPECT_EQ(second.Text(1, 11, 6), "Fish34");
  EXPECT_EQ(second.Text(1, 21, 6), "Fish44");
  EXPECT_EQ(second.Text(25, 21, 2), "44");
  EXPECT_EQ(second.Text(54, 21, 7), "Pond 44");
  EXPECT_EQ(second.Row(22), "");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(second.Row(r).find("Fish32"), std::string::npos);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(second.Row(r).find("Fish33"), std::string::npos);
}

TEST_F(Screens, LineClassRecords) {
  Run({'6', 13});
  EXPECT_EQ(t.Text(3, 3, 64), "The IFGA (International Fishing Game Awards) Line Class Records:");
  EXPECT_EQ(t.Row(5), "Class       Lbs-Oz Species           Angler          World");
  const char* labels[] = {"Over 20 LB:", "20 LB Line:", "14 LB Line:", "10 LB Line:",
                          " 8 LB Line:", " 6 LB Line:", " 4 LB Line:", " 2 LB Line:"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.Text(1, 6 + i, 11), labels[i]) << i;
  EXPECT_EQ(t.Text(13, 6, 6), " 12- 8");
  EXPECT_EQ(t.Text(20, 6, 6), "Fish30");
  EXPECT_EQ(t.Text(38, 6, 10), "Heavy Line");
  EXPECT_EQ(t.Text(54, 6, 9), "Deep Lake");
  // No species yet: nothing is written in its column.
  EXPECT_EQ(t.Text(13, 13, 6), "  0-12");
  EXPECT_EQ(t.Text(20, 13, 18), std::string(18, ' '));
  EXPECT_EQ(t.Text(38, 13, 5), "Light");
}

TEST_F(Screens, MostSpecies) {
  Run({'7', 13});
  EXPECT_EQ(t.Text(22, 3, 26), "Most Species in a Session:");
  EXPECT_EQ(t.Text(1, 6, 2), "1.");
  EXPECT_EQ(t.Text(5, 6, 2), "11");
  EXPECT_EQ(t.Text(20, 6, 11), "Variety Vic");
  EXPECT_EQ(t.Text(50, 6, 10), "*Mixed Bag");
  EXPECT_EQ(t.Text(1, 10, 2), "5.");
  EXPECT_EQ(t.Text(5, 10, 2), " 0");
}

TEST_F(Screens, HallOfShame) {
  Run({'8', 13});
  EXPECT_EQ(t.Text(23, 4, 29), "Records You Won't Brag About!");
  EXPECT_EQ(t.Text(28, 6, 18), "The Hall Of Shame!");
  const char* labels[] = {
      "Smallest Fish:",        "Fewest Fish:",     "Most \"Incidents\":", "Most Fish Getting Away:",
      "Lowest Hook-Setting %", "Most Items Lost:", "Most Bait Lost:",     "Most Line Lost (Feet):"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(t.Text(1, 9 + i, std::string(labels[i]).size()), labels[i]) << i;
    EXPECT_EQ(t.Text(55, 9 + i, 20),
              i == 1 ? kAnonymousHolder : F("Holder " + std::to_string(i + 1), 20))
        << i;
  }
  EXPECT_EQ(t.Text(35, 9, 6), "3.25\" ");
  EXPECT_EQ(t.Text(35, 10, 2), "0 ");
  EXPECT_EQ(t.Text(34, 11, 2), " 7");
  EXPECT_EQ(t.Text(33, 12, 3), " 12");
  EXPECT_EQ(t.Text(34, 13, 5), "25.0 ");
  EXPECT_EQ(t.Text(33, 14, 3), "101");
  EXPECT_EQ(t.Text(33, 15, 3), "  9");
  EXPECT_EQ(t.Text(31, 16, 5), " 1250");
}

TEST_F(Screens, DamagedFilesShowOnEveryScreenWithoutFault) {
  std::vector<std::vector<uint8_t>> files;
  files.emplace_back();  // empty: every byte reads as 26
  files.emplace_back(kRecordsFileSize, 0xFF);
  TestNumbers n(4);
  std::vector<uint8_t> noise(kRecordsFileSize);
  for (auto& b : noise) b = n.Byte();
  files.push_back(noise);
  for (size_t f = 0; f < files.size(); ++f) {
    for (uint8_t screen = '1'; screen <= '8'; ++screen) {
      SCOPED_TRACE(std::to_string(f) + " screen " + std::string(1, static_cast<char>(screen)));
      TestGame d;
      d.game.catalogue = FixtureCatalogue();
      d.dir.Write("records.tq3", files[f]);
      d.platform.PushKey(screen);
      d.platform.PushKey(13);
      if (screen == '2') d.platform.PushKey(13);
      if (screen == '5') d.platform.PushKey(' ');
      d.platform.PushKey(' ');
      EXPECT_THROW(ShowRecordsMenu(d.game), ScriptEnded);  // back at the menu, waiting
      EXPECT_EQ(d.Text(12, 8, 13), "1. The Top 20");
    }
  }
  // The empty file's species bytes read as a number no species has.
  TestGame d;
  d.game.catalogue = FixtureCatalogue();
  d.dir.Write("records.tq3", {});
  d.platform.PushKey('1');
  d.platform.PushKey(13);
  EXPECT_THROW(ShowRecordsMenu(d.game), ScriptEnded);
  EXPECT_EQ(d.Text(1, 3, 10), " 1.Unknown");
}

}  // namespace
}  // namespace tanglefin
