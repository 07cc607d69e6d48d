// Character files: the bytes, the file names and places, creating, choosing, loading and saving,
// damaged files, the companion file and the statistics screen.
#include "character/character_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "catalogue/codec.h"
#include "fixtures/character_fixture.h"
#include "test_game.h"

namespace tanglefin {
namespace {

constexpr uint8_t T(uint8_t b) { return NumberByteTransform(b); }

std::vector<uint8_t> Golden() {
  std::ifstream in(TANGLEFIN_SOURCE_DIR "/tests/fixtures/new_character_bob_smith.C2",
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A character with a different value in every field.
Character Varied() {
  Character c = NewCharacter("Varied Values");
  c.CharacterWorld = 35;
  for (int i = 1; i <= 64; ++i) c.FishCaught[i] = static_cast<uint16_t>(i * 1000 + 7);
  c.TotalPoints = -123456;
  c.HoursFished = 300;
  c.Money = RoundToReal48(1234.56);
  for (int i = 1; i <= 256; ++i) c.Inventory[i] = static_cast<uint8_t>(i * 7);
  for (int i = 1; i <= 64; ++i) c.SpeciesNameChoice[i] = static_cast<uint8_t>(1 + i % 3);
  for (int i = 1; i <= 512; ++i) c.HoleStock[i] = static_cast<uint8_t>(i % 40);
  return c;
}

struct CharacterFiles : ::testing::Test {
  CharacterFiles() { t.game.catalogue = StoreCatalogue(); }
  // Opens a character file on the shared input and loads it into a slot, as the selection does.
  void Load(const std::string& file, int player = 1) {
    Character& c = t.game.CharacterSlots[player];
    c = Character{};
    c.FileName = file;
    t.game.SharedInput.file = t.game.files().Open(file, kCharacterFileSize);
    ASSERT_TRUE(t.game.SharedInput.file.has_value());
    LoadCharacter(t.game, player);
  }
  TestGame t;
};

// --- the bytes ---

TEST_F(CharacterFiles, ANewCharacterIsTheGoldenFile) {
  t.platform.PushText("Bob Smith\r\r");
  t.platform.PushKey(' ');
  CreateCharacter(t.game);
  EXPECT_EQ(t.dir.Read("Bob_Smit.C2"), Golden());
  EXPECT_EQ(t.Row(1), "Do not use the special DOS symbols: . * \\ / ,etc)");
  EXPECT_EQ(t.Row(2), "Name Of New Character (just press <Enter> to cancel):Bob Smith");
  EXPECT_EQ(t.Row(3), "Path (A:\\, C:\\CHARS\\, etc, just press <Enter> if this directory)");
  EXPECT_EQ(t.Text(20, 20, 34), "Press any key to return to main...");
  EXPECT_EQ(t.Attr(1, 1) & 15, 10);  // light green
}

TEST_F(CharacterFiles, FieldsLieAtTheirOffsets) {
  const std::vector<uint8_t> b = EncodeCharacter(Varied());
  ASSERT_EQ(b.size(), kCharacterFileSize);
  const Real48Bytes money = DoubleToReal48(1234.56);
  struct Case {
    size_t offset;
    uint8_t byte;
    const char* what;
  };
  const Case cases[] = {
      {0, 'V', "Name, plain"},
      {24, ' ', "Name padding"},
      {25, 'V', "FileName, plain"},
      {35, '2', "FileName's last character"},
      {36, T(35), "CharacterWorld, transformed"},
      {37, (1007 & 0xFF), "FishCaught 1, low byte"},
      {38, (1007 >> 8), "FishCaught 1, high byte"},
      {163, (64007 & 0xFF), "FishCaught 64, low byte"},
      {165, static_cast<uint8_t>(-123456 & 0xFF), "TotalPoints, lowest byte"},
      {168, 0xFF, "TotalPoints, highest byte (negative)"},
      {169, 300 & 0xFF, "HoursFished, low byte"},
      {170, 300 >> 8, "HoursFished, high byte"},
      {171, T(money[0]), "Money, exponent byte transformed"},
      {176, T(money[5]), "Money, sign byte transformed"},
      {177, T(7), "Inventory 1, transformed"},
      {432, T(static_cast<uint8_t>(256 * 7)), "Inventory 256"},
      {433, 2, "SpeciesNameChoice 1, plain"},
      {496, 2, "SpeciesNameChoice 64"},
      {497, T(1), "HoleStock 1, transformed"},
      {1008, T(512 % 40), "HoleStock 512"},
  };
  for (const Case& c : cases) EXPECT_EQ(b[c.offset], c.byte) << c.what << " at " << c.offset;
}

TEST_F(CharacterFiles, SaveLoadSaveGivesTheSameBytes) {
  for (const Character& start : {NewCharacter("Bob Smith"), Varied()}) {
    t.game.CharacterSlots[2] = start;
    ASSERT_TRUE(SaveCharacter(t.game, 2));
    const std::string file = start.FileName;
    const std::vector<uint8_t> first = t.dir.Read(file);
    Load(file, 3);
    const Character& loaded = t.game.CharacterSlots[3];
    EXPECT_EQ(loaded.Name.size(), 25u);
    EXPECT_EQ(loaded.Name.substr(0, start.Name.size()), start.Name);
    EXPECT_EQ(loaded.FileName, Padded(file, 11));
    EXPECT_EQ(loaded.Money, start.Money);
    EXPECT_EQ(loaded.TotalPoints, start.TotalPoints);
    std::filesystem::remove(t.dir.File(file));
    // The padding of the loaded names changes neither the file that is written nor its bytes.
    ASSERT_TRUE(SaveCharacter(t.game, 3));
    EXPECT_EQ(t.dir.Read(file), first);
  }
}

TEST_F(CharacterFiles, MoneySurvivesBitForBit) {
  const Real48Bytes patterns[] = {
      {0x86, 0, 0, 0, 0, 0x3C},              // 47.00
      {0x8B, 0x0A, 0xD7, 0xA3, 0x70, 0x1A},  // a little over 1024
      {0x7A, 0x3D, 0x0A, 0xD7, 0xA3, 0x23},  // a little over 1/128
      {0x82, 0, 0, 0, 0, 0xE0},              // -3.5
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // the largest real
      {0x01, 0x01, 0, 0, 0, 0},              // near the smallest
      {0, 0, 0, 0, 0, 0},                    // 0
  };
  std::vector<uint8_t> bytes = Golden();
  for (const Real48Bytes& p : patterns) {
    for (int i = 0; i < 6; ++i) bytes[171 + static_cast<size_t>(i)] = T(p[static_cast<size_t>(i)]);
    t.dir.Write("Bob_Smit.C2", bytes);
    Load("Bob_Smit.C2");
    EXPECT_EQ(DoubleToReal48(t.game.CharacterSlots[1].Money), p);
    ASSERT_TRUE(SaveCharacter(t.game, 1));
    EXPECT_EQ(t.dir.Read("Bob_Smit.C2"), bytes);
  }
}

// --- names and places ---

TEST_F(CharacterFiles, FileNamesComeFromTheFirstEightCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Bob Smith", "Bob_Smit.C2"},
      {"Al", "Al.C2"},
      {"12345678", "12345678.C2"},
      {"Abcdefghijklmnopqrstuvwxyz0123", "Abcdefgh.C2"},
      {"  x", "__x.C2"},
      {"Mr. Bo", "Mr._Bo.C2"},
      {"a/b\\c:d", "a_b_c_d.C2"},
      {"../../etc", ".._.._et.C2"},
      {"*?\"<>|ab", "______ab.C2"},
      {std::string("a\x01"
                   "b\x7f",
                   4),
       "a_b_.C2"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(CharacterFileName(name), file) << name;
}

TEST_F(CharacterFiles, ALongNameIsCutTo25) {
  const std::string name = "Abcdefghijklmnopqrstuvwxyz0123";
  t.platform.PushText(name + "\r\r");
  t.platform.PushKey(' ');
  CreateCharacter(t.game);
  const std::vector<uint8_t> b = t.dir.Read("Abcdefgh.C2");
  ASSERT_EQ(b.size(), kCharacterFileSize);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 25), name.substr(0, 25));
}

TEST_F(CharacterFiles, FilePathsStayInTheChosenDirectory) {
  struct Case {
    std::string path, fileName, host;
  };
  const Case cases[] = {
      {"", "BOB.C2     ", "BOB.C2"},
      {"C:\\CHARS\\", "BOB.C2", "C:\\CHARS\\BOB.C2"},
      {"C:\\CHARS", "BOB.C2", "C:\\CHARS/BOB.C2"},
      {"A:", "BOB.C2", "A:BOB.C2"},
      {"/home/me/chars/", "BOB.C2", "/home/me/chars/BOB.C2"},
      {"/home/me/chars", "BOB.C2", "/home/me/chars/BOB.C2"},
      {"chars", "../x.C2", "chars/.._x.C2"},
      {"", "a\\..\\b.C2", "a_.._b.C2"},
      {"", "           ", ""},
      {"", "..", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterFilePath(c.path, c.fileName), c.host) << c.path << c.fileName;
}

TEST_F(CharacterFiles, TypedPathsOfBothKindsFindTheDirectory) {
  // DOS paths lose their drive letter and read backslashes as separators; "" stands for the
  // directory's absolute Unix path.
  for (const std::string path : {"chars\\", "C:chars\\", "chars", ""}) {
    TestGame u;
    std::filesystem::create_directories(u.dir.File("chars"));
    const std::string typed = path.empty() ? u.dir.File("chars") + "/" : path;
    u.platform.PushText("Bob\r" + typed + "\r");
    u.platform.PushText("   ");  // drive ready, game disk ready, back to main
    CreateCharacter(u.game);
    EXPECT_EQ(u.dir.Read("chars/Bob.C2").size(), kCharacterFileSize) << typed;
    // The screen names the file where it really goes: a path typed without its last
    // separator gets one.
    const bool ends = typed.back() == '\\' || typed.back() == '/';
    EXPECT_EQ(u.Row(2), "Saving " + typed + (ends ? "" : "/") + "Bob.C2");
    EXPECT_EQ(u.Row(3), "Press any key when drive is ready...");
    EXPECT_EQ(u.Row(4), "Press any key when game disk is ready...");
  }
}

TEST_F(CharacterFiles, NamesWithSeparatorsStayInTheDirectory) {
  t.platform.PushText("../up/Bob\r\r ");
  CreateCharacter(t.game);
  EXPECT_EQ(t.dir.Read(".._up_Bo.C2").size(), kCharacterFileSize);
  EXPECT_FALSE(std::filesystem::exists(t.dir.Path().parent_path() / "up"));
}

// --- creating ---

TEST_F(CharacterFiles, AnEmptyNameCreatesNothing) {
  t.platform.PushText("\r");
  CreateCharacter(t.game);
  EXPECT_TRUE(t.game.files().List("", "*.C2").empty());
  EXPECT_EQ(t.Row(3), "");  // no path asked
}

TEST_F(CharacterFiles, AnExistingCharacterIsLeftAlone) {
  for (const std::string existing : {"Al.C2", "AL.c2"}) {
    TestGame u;
    u.dir.Write(existing, {1, 2, 3});
    u.platform.PushText("Al\r\r");
    CreateCharacter(u.game);  // returns without waiting for a key
    EXPECT_EQ(u.dir.Read(existing), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(u.Row(5), "");
    EXPECT_EQ(u.Row(6), "That character already exists!!!");
  }
}

TEST_F(CharacterFiles, AFailedSaveSaysSo) {
  t.platform.PushText("Bob\rnowhere\\\r");
  t.platform.PushText("   ");  // drive ready, the error, back to main
  CreateCharacter(t.game);
  EXPECT_EQ(t.Row(4), "I/O Error!  Returning to main...");
  EXPECT_TRUE(t.game.files().List("", "*.C2").empty());
  EXPECT_FALSE(std::filesystem::exists(t.dir.File("nowhere")));
}

TEST_F(CharacterFiles, AFailedSaveKeepsTheOldFile) {
  t.game.CharacterSlots[1] = NewCharacter("Bob");
  t.dir.Write("Bob.C2", Golden());
  // The save's temporary file cannot be made (its first step fails, as on a full disk).
  t.game.files().InjectSaveFault({0, false});
  t.platform.PushKey(' ');
  EXPECT_FALSE(SaveCharacter(t.game, 1));
  EXPECT_EQ(t.dir.Read("Bob.C2"), Golden());
  EXPECT_EQ(t.Row(1), "I/O Error!  Returning to main...");
}

// --- damaged files ---

TEST_F(CharacterFiles, ShortAndLongFilesLoad) {
  std::vector<uint8_t> golden = Golden();
  std::vector<uint8_t> shortFile(golden.begin(), golden.begin() + 200);
  std::vector<uint8_t> longFile = golden;
  longFile.resize(3000, 0x55);
  t.dir.Write("Empty.C2", {});
  t.dir.Write("Short.C2", shortFile);
  t.dir.Write("Long.C2", longFile);

  Load("Long.C2");
  EXPECT_EQ(EncodeCharacter(t.game.CharacterSlots[1]), EncodeCharacter([&] {
              Character c = NewCharacter("Bob Smith");
              c.Name = Padded("Bob Smith", 25);
              c.FileName = Padded("Long.C2", 11);
              return c;
            }()));

  Load("Short.C2");
  const Character& s = t.game.CharacterSlots[1];
  EXPECT_EQ(s.CharacterWorld, 1);
  EXPECT_EQ(s.Money, 47.0);
  EXPECT_EQ(s.Inventory[23], 0);      // byte 199, still in the file
  EXPECT_EQ(s.Inventory[24], T(26));  // byte 200, past the end
  EXPECT_EQ(s.HoleStock[512], T(26));
  EXPECT_EQ(s.SpeciesNameChoice[1], 1);  // 26 is no name choice

  Load("Empty.C2");
  const Character& e = t.game.CharacterSlots[1];
  EXPECT_EQ(e.Name, std::string(25, '\x1a'));
  EXPECT_EQ(e.FileName, Padded("Empty.C2", 11));
  EXPECT_EQ(e.CharacterWorld, T(26));  // above 30: an unknown user-created world
  EXPECT_EQ(e.Inventory[256], T(26));
}

TEST_F(CharacterFiles, UnusableValuesAreMadeSafe) {
  struct Case {
    uint8_t world, expectedWorld, choice, expectedChoice;
  };
  const Case cases[] = {
      {0, 1, 0, 1}, {12, 1, 4, 1},  {19, 1, 200, 1}, {26, 1, 3, 3},    {30, 1, 2, 2},
      {8, 8, 1, 1}, {25, 25, 1, 1}, {31, 31, 1, 1},  {255, 255, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = Golden();
    b[36] = T(c.world);
    b[433 + 43] = c.choice;  // species 44
    t.dir.Write("Bob_Smit.C2", b);
    Load("Bob_Smit.C2");
    EXPECT_EQ(t.game.CharacterSlots[1].CharacterWorld, c.expectedWorld) << int(c.world);
    EXPECT_EQ(t.game.CharacterSlots[1].SpeciesNameChoice[44], c.expectedChoice) << int(c.choice);
  }
}

TEST_F(CharacterFiles, AStaleOrHostileStoredNameIsNotSavedTo) {
  std::vector<uint8_t> b = Golden();
  const std::string hostile = "../../evil";
  std::copy(hostile.begin(), hostile.end(), b.begin() + 25);
  t.dir.Write("Copy.C2", b);
  Load("Copy.C2");
  EXPECT_EQ(t.game.CharacterSlots[1].FileName, Padded("Copy.C2", 11));
  ASSERT_TRUE(SaveCharacter(t.game, 1));
  EXPECT_EQ(t.game.files().List("", "*"), (std::vector<std::string>{"Copy.C2"}));
  // A file named in another case is the same file.
  t.dir.Write("bob_smit.c2", Golden());
  Load("BOB_SMIT.C2");
  EXPECT_EQ(t.game.CharacterSlots[1].FileName, "Bob_Smit.C2");
}

// --- choosing ---

struct Selection : CharacterFiles {
  void WriteCharacter(const std::string& dir, const std::string& file, const std::string& name) {
    Character c = NewCharacter(name);
    c.FileName = file;
    std::filesystem::create_directories(t.dir.File(dir));
    t.dir.Write((dir.empty() ? "" : dir + "/") + file, EncodeCharacter(c));
  }
};

TEST_F(Selection, ListsTheNamesAndTheTwoFixedEntries) {
  WriteCharacter("", "Ann.C2", "Ann Angler");
  WriteCharacter("", "Bob.c2", "Bob Bass");
  WriteCharacter("", "Cid.C2", "Cid Carp");
  t.dir.Write("Bob.C23", {1});
  t.dir.Write("notes.txt", {1});
  EXPECT_THROW(SelectCharacter(t.game, 2), ScriptEnded);
  EXPECT_EQ(t.Row(1).substr(0, 17), " Select Player 2:");
  // Five entries in two columns: two in the first, three beside them.
  EXPECT_EQ(t.Text(2, 2, 25), Padded("Ann Angler", 25));
  EXPECT_EQ(t.Text(2, 3, 25), Padded("Bob Bass", 25));
  EXPECT_EQ(t.Text(42, 2, 25), Padded("Cid Carp", 25));
  EXPECT_EQ(t.Text(42, 3, 21), "*From Different Path*");
  EXPECT_EQ(t.Text(42, 4, 28), "*Cancel - Back To Main Menu*");
}

TEST_F(Selection, AtMost48FilesAreListed) {
  for (int i = 0; i < 50; ++i) {
    std::string n = i < 10 ? "0" : "";
    n += std::to_string(i);
    WriteCharacter("", "C" + n + ".C2", "Angler " + n);
  }
  EXPECT_THROW(SelectCharacter(t.game, 1), ScriptEnded);
  // Fifty entries need every row: 25 in each column.
  EXPECT_EQ(t.Text(2, 1, 9), "Angler 00");
  EXPECT_EQ(t.Text(2, 25, 9), "Angler 24");
  EXPECT_EQ(t.Text(42, 1, 9), "Angler 25");
  EXPECT_EQ(t.Text(42, 23, 9), "Angler 47");
  EXPECT_EQ(t.Text(42, 24, 21), "*From Different Path*");
  EXPECT_EQ(t.Text(42, 25, 28), "*Cancel - Back To Main Menu*");
}

TEST_F(Selection, ChoosingLoadsTheCharacterIntoAFreshSlot) {
  WriteCharacter("", "Ann.C2", "Ann Angler");
  WriteCharacter("", "Bob.C2", "Bob Bass");
  t.game.Players[3].CatchCount = 9;
  t.game.CharacterSlots[3].Money = 999;
  t.platform.PushText("2\r");
  SelectCharacter(t.game, 3);
  EXPECT_EQ(t.game.FailureFlag, 0);
  const Character& c = t.game.CharacterSlots[3];
  EXPECT_EQ(c.Name, Padded("Bob Bass", 25));
  EXPECT_EQ(c.FileName, Padded("Bob.C2", 11));
  EXPECT_EQ(c.Path, "");
  EXPECT_EQ(c.Money, 47.0);
  EXPECT_EQ(t.game.Players[3].CatchCount, 0);
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST_F(Selection, CancelAndEscapeFail) {
  WriteCharacter("", "Ann.C2", "Ann Angler");
  for (const std::string keys : {"3\r", "\x1b"}) {
    t.game.FailureFlag = 0;
    t.platform.PushText(keys);
    SelectCharacter(t.game, 1);
    EXPECT_EQ(t.game.FailureFlag, 69) << keys;
  }
}

TEST_F(Selection, ADifferentPathListsThatDirectory) {
  WriteCharacter("chars", "Dee.C2", "Dee Dace");
  // The game directory has none: entry 1 is "*From Different Path*".
  t.platform.PushText("\rchars\\\r");
  EXPECT_THROW(SelectCharacter(t.game, 1), ScriptEnded);
  EXPECT_EQ(t.Row(1).substr(0, 23), "chars\\ Select Player 1:");
  EXPECT_EQ(t.Text(2, 2, 8), "Dee Dace");

  TestGame u;
  u.game.catalogue = StoreCatalogue();
  std::filesystem::create_directories(u.dir.File("chars"));
  u.dir.Write("chars/Dee.C2", t.dir.Read("chars/Dee.C2"));
  u.platform.PushText("\rchars\\\r\r");
  SelectCharacter(u.game, 1);
  Character& c = u.game.CharacterSlots[1];
  EXPECT_EQ(c.Path, "chars\\");
  c.Money = 12.5;
  u.platform.PushText("  ");
  ASSERT_TRUE(SaveCharacter(u.game, 1));
  EXPECT_EQ(u.Row(2), "Saving chars\\Dee.C2");
  EXPECT_EQ(u.dir.Read("chars/Dee.C2")[171], T(DoubleToReal48(12.5)[0]));
}

// --- the companion file ---

TEST_F(CharacterFiles, CompanionFileNamesTheUserWorld) {
  t.game.CharacterSlots[1] = NewCharacter("Bob Smith");
  EXPECT_FALSE(ReadCompanionWorldFile(t.game, 1).has_value());
  ASSERT_TRUE(WriteCompanionFile(t.game, 1, "LAKES.UW2"));
  const std::vector<uint8_t> b = t.dir.Read("Bob_Smit.C23");
  ASSERT_EQ(b.size(), 27u);
  EXPECT_EQ(b[0], TextTransform('L'));
  EXPECT_EQ(b[24], TextTransform(' '));
  EXPECT_EQ(b[25], 13);
  EXPECT_EQ(b[26], 10);
  EXPECT_EQ(ReadCompanionWorldFile(t.game, 1), "LAKES.UW2");
  EXPECT_EQ(CompanionFileName("BOB.C2     "), "BOB.C23");
}

// --- statistics ---

TEST_F(CharacterFiles, StatisticsScreen) {
  Character& c = t.game.CharacterSlots[1];
  c = NewCharacter("Stat Sam");
  c.TotalPoints = 4321;
  c.HoursFished = 17;
  const std::pair<int, int> caught[] = {{1, 5},    {21, 7},  {22, 9}, {31, 2},
                                        {32, 100}, {33, 50}, {44, 3}};
  for (const auto& [s, n] : caught) c.FishCaught[s] = static_cast<uint16_t>(n);
  c.SpeciesNameChoice[22] = 2;
  EXPECT_THROW(ShowCharacterStatistics(t.game, 1), ScriptEnded);
  EXPECT_EQ(t.Text(1, 1, 19), "Character: Stat Sam");
  EXPECT_EQ(t.Text(40, 1, 18), "Total Points: 4321");
  EXPECT_EQ(t.Text(1, 2, 16), "Hours Fished: 17");
  EXPECT_EQ(t.Text(40, 2, 23), "Numbers of Fish Caught:");
  EXPECT_EQ(t.Text(64, 2, 3), "26 ");  // 32 is not shown, 33 is shown but not counted
  struct Place {
    int col, row;
    std::string text;
  };
  const Place places[] = {
      {1, 3, "   5 Fish1 "},   {1, 4, "   0 Fish2 "},   {1, 23, "   7 Fish21"},
      {41, 3, "   9 bbbbbb"},  {41, 12, "   2 Fish31"}, {41, 13, "  50 Fish33"},
      {41, 14, "   0 Fish34"}, {41, 24, "   3 Fish44"}, {12, 25, "Press any key to continue..."},
  };
  for (const Place& p : places) EXPECT_EQ(t.Text(p.col, p.row, p.text.size()), p.text) << p.row;
}

}  // namespace
}  // namespace tanglefin
