// World travel: the menu of worlds, tickets, staying, base and fish-only-once worlds, user worlds.
#include "character/travel.h"

#include <gtest/gtest.h>

#include "catalogue/codec.h"
#include "character/character_file.h"
#include "shell/console.h"
#include "shell/startup.h"
#include "test_game.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

// A ticket's catalogue name: "Trip to " + the world's number.
std::string TicketName(int position) {
  const std::string name = "Trip to " + std::to_string(TravelPositionWorld(position));
  // The name is padded to 25 characters: "Trip to 20" has 10, so 15 spaces follow. The subtraction
  // is unsigned, so the name must not be longer than 25.
  return name + std::string(25 - name.size(), ' ');
}

// The fixture sets up a catalogue of tickets, the world files and one character, Bob, in slot 1. A
// test places him with At, rewrites the file of the world he stands in to choose what its store
// sells, queues keys, and then runs MoveToWorld.
class Travel : public ::testing::Test {
 protected:
  Travel() {
    Game& g = t.game;
    ResetColours(g);
    g.catalogue.CategoryFirst[8] = 197;
    g.catalogue.CategoryCount[8] = 13;
    // The ticket at menu position p is item p + 195. World 4 is at position 4, so its ticket is
    // item 199; world 20 is at position 9, so its ticket is item 204. Positions 2 to 14 fill the
    // 13 items of category 8, 197 to 209.
    for (int p = 2; p <= 14; ++p) g.catalogue.Items[p + 195] = {TicketName(p), 1000};
    for (int w = 1; w <= 25; ++w) g.shell.WorldCheck[w] = static_cast<uint8_t>(100 + w);
    // These are the 14 worlds that menu positions 1 to 14 lead to: 1 to 8, then 20 to 25. Their
    // stores start out selling nothing.
    for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 23, 24, 25}) WriteWorld(w, {});
    g.CharacterSlots[1] = NewCharacter("Bob");
    g.CharacterSlots[1].FileName = "Bob.C2     ";
  }
  // A built-in world whose store sells the given items.
  void WriteWorld(int number, const std::vector<int>& stock) {
    World w;
    w.WorldName = "World " + std::to_string(number);
    w.StoreName = "Store";
    for (int item : stock) w.StoreStock.set(static_cast<size_t>(item));
    ResetSpeciesMap(w);
    WorldHeader h;
    // Has to agree with the WorldCheck entry the constructor sets for the same number, 104 for
    // world 4.
    h.check = static_cast<uint8_t>(100 + number);
    t.dir.Write(WorldFileName(number), EncodeWorldFile(w, number, h));
  }
  // A user world differs from a built-in one in its header kind and in the shared number
  // kUserWorldNumber. Only the file name tells two user worlds apart.
  void WriteUserWorld(const std::string& file, const std::string& name, double price,
                      uint8_t fishOnlyOnce, const std::vector<int>& stock = {}) {
    World w;
    for (int item : stock) w.StoreStock.set(static_cast<size_t>(item));
    w.WorldName = name;
    w.StoreName = "Shack";
    w.UserWorldAuthor = "Jo Angler";
    w.UserWorldPrice = price;
    w.FishOnlyOnce = fishOnlyOnce;
    ResetSpeciesMap(w);
    WorldHeader h;
    h.kind = kUserWorldKind;
    t.dir.Write(file, EncodeWorldFile(w, kUserWorldNumber, h));
  }
  Character& Bob() { return t.game.CharacterSlots[1]; }
  // Sets the session's world and the character's together. They are separate values, and a move to
  // a fish-only-once world changes only the first.
  void At(int world) {
    t.game.world.WorldNumber = static_cast<uint8_t>(world);
    Bob().CharacterWorld = static_cast<uint8_t>(world);
  }
  void Keys(const std::string& keys) { t.platform.PushText(keys); }
  // With no key left to read, the platform throws ScriptEnded and the screen stays as it was for
  // the test to examine. Keys queued beforehand are used first, so this can also stop at a later
  // screen, such as a user world's terms.
  void ShowMenu() { EXPECT_THROW(MoveToWorld(t.game, 1), ScriptEnded); }
  // The text of travel menu entry i (column 15, from row 11).
  std::string Entry(int i) {
    // The min keeps substr from throwing on a row shorter than 14 characters; such an entry reads
    // as empty.
    return t.Row(10 + i).substr(std::min<size_t>(14, t.Row(10 + i).size()));
  }
  // Counts 128 logged tones from 640 up to but not including 704 Hz as one error sound; the
  // division drops an incomplete one. The whole log is counted, so a test with several moves has
  // to compare totals.
  int ErrorSounds() {
    int tones = 0;
    for (const SpeakerEvent& e : t.platform.GetSpeaker().Log()) tones += e.hz >= 640 && e.hz < 704;
    return tones / 128;
  }
  TestGame t;
};

TEST_F(Travel, MenuAtCityParkLake) {
  At(1);
  // Item 205, the ticket to world 21, is sold here but not owned, so entry 10 stays "Not
  // Available".
  WriteWorld(1, {200, 205});
  Bob().Inventory[199] = 1;  // world 4: owned, not sold here
  Bob().Inventory[200] = 1;  // world 5: owned and sold here
  Bob().Inventory[204] = 2;  // world 20: owned, and always offered at City Park Lake
  ShowMenu();
  EXPECT_EQ(t.Row(4), std::string(14, ' ') + "Move to which world:");
  const std::string expected[] = {
      "Stay at City Park Lake", "Not Available", "Not Available", "Not Available", "Trip to 5",
      "Not Available",          "Not Available", "Not Available", "Trip to 20",    "Not Available",
      "Not Available",          "Not Available", "Not Available", "Not Available", "Not Available"};
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(Entry(i), expected[i - 1]) << "entry " << i;
  EXPECT_NE(t.Attr(15, 11), t.Attr(15, 12));  // the menu starts on the current world
}

TEST_F(Travel, UserWorldEntryDependsOnWhereAndWhatExists) {
  struct Case {
    int world;
    bool files;
    const char* entry;
  };
  for (Case c : {Case{1, true, "User-Created Worlds"}, Case{1, false, "Not Available"},
                 Case{4, true, "Not Available"}, Case{22, true, "Not Available"}}) {
    // The cases share one directory, so the file the first case wrote has to go before the second
    // can show the entry without it.
    if (c.files)
      WriteUserWorld("POND.UW2", "Pond", 10, 0);
    else
      std::filesystem::remove(t.dir.File("POND.UW2"));
    At(c.world);
    ShowMenu();
    EXPECT_EQ(Entry(15), c.entry) << c.world;
  }
}

// Moves with and without tickets, from several worlds, to base and fish-only-once worlds.
TEST_F(Travel, Moves) {
  struct Case {
    const char* what;
    int from;
    std::vector<int> fromStock;
    int ticket;          // one of these is owned (0: none)
    const char* keys;    // the menu keys
    int world;           // the session's world afterwards
    int characterWorld;  // the character's
    // Checked only when the case has a ticket. A move spends one; staying, Escape or a refusal
    // leaves it.
    int ticketsLeft;
    uint8_t fishOnlyOnce;
    int errors;
  };
  // Keys 1 to 9 pick entries 1 to 9 and a to f pick 10 to 15. So "a" is entry 10: world 21, ticket
  // 10 + 195 = 205. For worlds 3 and 21 the character's world stays where the trip began, while
  // the session's world changes.
  const Case cases[] = {
      {"to a base world", 1, {199}, 199, "4\r", 4, 4, 0, 0, 0},
      {"to a fish-only-once world", 1, {198}, 198, "3\r", 3, 1, 0, 1, 0},
      {"world 20 with the ticket City Park Lake always offers", 1, {}, 204, "9\r", 20, 20, 0, 0, 0},
      {"world 21 is fished only once", 1, {205}, 205, "a\r", 21, 1, 0, 1, 0},
      {"world 25, position 14", 1, {209}, 209, "e\r", 25, 25, 0, 0, 0},
      {"back home needs no ticket", 5, {}, 0, "1\r", 1, 1, 0, 0, 0},
      {"home from world 22", 22, {}, 0, "1\r", 1, 1, 0, 0, 0},
      {"staying at world 5", 5, {200}, 200, "5\r", 5, 5, 1, 0, 0},
      {"staying at world 22", 22, {}, 0, "b\r", 22, 22, 0, 0, 0},
      {"staying at City Park Lake", 1, {}, 0, "\r", 1, 1, 0, 0, 0},
      {"a ticket the store does not sell", 5, {}, 198, "3\r", 5, 5, 1, 0, 1},
      {"a ticket sold but not owned", 1, {199}, 0, "4\r", 1, 1, 0, 0, 1},
      {"a ticket owned and sold elsewhere", 5, {198}, 198, "3\r", 3, 5, 0, 1, 0},
      {"from world 4 to world 7", 4, {202}, 202, "7\r", 7, 7, 0, 0, 0},
      {"Escape", 1, {199}, 199, "\x1b", 1, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Bob() = NewCharacter("Bob");
    At(c.from);
    // Only the stock of the world being left decides what is on offer, so the destination's file
    // needs no change.
    WriteWorld(c.from, c.fromStock);
    if (c.ticket != 0) Bob().Inventory[c.ticket] = 1;
    const auto inventoryBefore = Bob().Inventory;
    const double moneyBefore = Bob().Money;
    // Cleared because an earlier case may have left it at 1, and staying or being refused is
    // expected to show 0.
    t.game.world.FishOnlyOnce = 0;
    const int errorsBefore = ErrorSounds();
    Keys(c.keys);
    // Has to return by itself in every case, a refused ticket included: asking for another choice
    // would run out of keys and throw ScriptEnded.
    MoveToWorld(t.game, 1);
    EXPECT_EQ(t.game.world.WorldNumber, c.world) << c.what;
    EXPECT_EQ(Bob().CharacterWorld, c.characterWorld) << c.what;
    if (c.ticket != 0) {
      EXPECT_EQ(Bob().Inventory[c.ticket], c.ticketsLeft) << c.what;
    }
    for (int item = 1; item <= 256; ++item) {
      if (item == c.ticket) continue;
      EXPECT_EQ(Bob().Inventory[item], inventoryBefore[item]) << c.what << " item " << item;
    }
    // The tickets cost 1000 in the catalogue, but using one takes no money.
    EXPECT_EQ(Bob().Money, moneyBefore) << c.what;
    EXPECT_EQ(t.game.world.FishOnlyOnce, c.fishOnlyOnce) << c.what;
    EXPECT_EQ(ErrorSounds() - errorsBefore, c.errors) << c.what;
    EXPECT_EQ(t.platform.KeysLeft(), 0u) << c.what;
    EXPECT_TRUE(t.dir.Read("Bob.C23").empty()) << c.what;
  }
}

// A character at world 5 with a ticket to world 3: "Stay at" on entry 5, entry 3 only when
// world 5's store sells that ticket.
TEST_F(Travel, StayAtTheCurrentWorld) {
  At(5);
  Bob().Inventory[198] = 1;
  WriteWorld(5, {});
  ShowMenu();
  // The entry is "Stay at " before the ticket's catalogue name, which in this fixture is "Trip to
  // 5".
  EXPECT_EQ(Entry(5), "Stay at Trip to 5");
  EXPECT_EQ(Entry(3), "Not Available");
  EXPECT_EQ(Entry(1), "City Park Lake");
  EXPECT_NE(t.Attr(15, 15), t.Attr(15, 11));  // starting on entry 5
  WriteWorld(5, {198});
  ShowMenu();
  EXPECT_EQ(Entry(3), "Trip to 3");
  At(23);
  ShowMenu();
  EXPECT_EQ(Entry(12), "Stay at Trip to 23");
}

TEST_F(Travel, MissingWorldFile) {
  At(6);
  std::filesystem::remove(t.dir.File(WorldFileName(6)));
  // The Space answers the message about the file and the Escape answers the menu. KeysLeft at the
  // end shows that both were read.
  t.platform.PushKey(' ');
  t.platform.PushKey(27);  // the menu comes all the same; Escape stays
  MoveToWorld(t.game, 1);
  EXPECT_EQ(t.Row(1), "File WORLD6.TQ2 not found{; put in same directory as .EXE file}");
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.game.world.WorldNumber, 6);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
}

TEST_F(Travel, FromAMissingWorldFileTheCharacterCanStillGoHome) {
  // Without the world's file nothing is on offer but City Park Lake, which needs no ticket.
  At(6);
  Bob().Inventory[199] = 1;
  std::filesystem::remove(t.dir.File(WorldFileName(6)));
  Keys(" 1\r");
  MoveToWorld(t.game, 1);
  EXPECT_EQ(Entry(1), "City Park Lake");
  EXPECT_EQ(Entry(3), "Not Available");  // the ticket to world 4 is owned, but nothing is sold
  EXPECT_EQ(Entry(6), "Stay at Trip to 6");
  EXPECT_EQ(t.game.world.WorldNumber, 1);
  EXPECT_EQ(Bob().CharacterWorld, 1);
  EXPECT_EQ(Bob().Inventory[199], 1);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
}

// Adds two user worlds, a base world at 12.50 and a fish-only-once world at 30. Bob starts at
// world 1 because the menu offers user worlds there and not at the other worlds tested.
class UserWorlds : public Travel {
 protected:
  UserWorlds() {
    At(1);
    WriteUserWorld("LAKE.UW2", "Big Lake", 12.5, 0);
    WriteUserWorld("POND.UW2", "Pond", 30, 1);
  }
  // Chooses user world 1 or 2 of the listing from City Park Lake.
  void Choose(int which) { Keys(std::string("f\r") + static_cast<char>('0' + which) + "\r"); }
};

TEST_F(UserWorlds, TermsShown) {
  // No answer is queued, so ShowMenu stops at the Y/N question with the terms still on the screen.
  Choose(1);
  ShowMenu();
  EXPECT_EQ(t.Row(19), "Created by: Jo Angler");
  EXPECT_EQ(t.Row(20), "Price to move to that world is $  12.50");
  EXPECT_EQ(t.Row(21), "That world is a Base World");
  EXPECT_EQ(t.Row(22), "Want to move there? (Y/N):");
  At(1);
  Choose(2);
  ShowMenu();
  EXPECT_EQ(t.Row(21), "That world is a Fish Only Once");
  EXPECT_EQ(t.Row(20), "Price to move to that world is $  30.00");
}

TEST_F(UserWorlds, BuyingAMove) {
  struct Case {
    const char* what;
    int which;
    double money;
    const char* answer;
    int world, characterWorld;
    double moneyAfter;
    bool companion;
  };
  // Bob pays the world's price: 47 - 12.50 leaves 34.50 and 47 - 30 leaves 17. Having exactly the
  // price is enough. The fish-only-once world leaves his own world at 1 but still writes the
  // companion file.
  const Case cases[] = {
      {"a base world", 1, 47, "y", 35, 35, 34.5, true},
      {"exactly the price", 1, 12.5, "y", 35, 35, 0, true},
      {"a fish-only-once world", 2, 47, "y", 35, 1, 17, true},
      {"saying no", 1, 47, "n", 1, 1, 47, false},
  };
  for (const Case& c : cases) {
    // Without this, "saying no" would find the companion file left by the purchase before it.
    std::filesystem::remove(t.dir.File("Bob.C23"));
    At(1);
    Bob().Money = c.money;
    Choose(c.which);
    Keys(c.answer);
    MoveToWorld(t.game, 1);
    EXPECT_EQ(t.game.world.WorldNumber, c.world) << c.what;
    EXPECT_EQ(Bob().CharacterWorld, c.characterWorld) << c.what;
    EXPECT_DOUBLE_EQ(Bob().Money, c.moneyAfter) << c.what;
    const std::vector<uint8_t> companion = t.dir.Read("Bob.C23");
    if (c.companion) {
      const std::string file = c.which == 1 ? "LAKE.UW2" : "POND.UW2";
      std::vector<uint8_t> expected;
      // The companion file holds the world's file name passed through ScrambleText25, then a
      // carriage return and line feed.
      const std::string scrambled = ScrambleText25(file);
      expected.assign(scrambled.begin(), scrambled.end());
      expected.insert(expected.end(), {13, 10});
      EXPECT_EQ(companion, expected) << c.what;
      EXPECT_EQ(t.game.world.UserWorldFile, file) << c.what;
    } else {
      EXPECT_TRUE(companion.empty()) << c.what;
    }
    EXPECT_EQ(ErrorSounds(), 0) << c.what;
  }
}

TEST_F(UserWorlds, NotEnoughMoney) {
  // One cent short of the 12.50 price.
  Bob().Money = 12.49;
  Choose(1);
  ShowMenu();
  EXPECT_EQ(t.Row(22), "You need at least $  12.50 to move there!");
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(t.game.world.WorldNumber, 1);
  // The first run stopped at the refusal for want of a key. This one has a Space to dismiss it, so
  // MoveToWorld returns and the unchanged state can be checked.
  Choose(1);
  t.platform.PushKey(' ');
  MoveToWorld(t.game, 1);
  EXPECT_EQ(t.game.world.WorldNumber, 1);
  EXPECT_EQ(Bob().CharacterWorld, 1);
  EXPECT_DOUBLE_EQ(Bob().Money, 12.49);
  EXPECT_TRUE(t.dir.Read("Bob.C23").empty());
}

TEST_F(UserWorlds, CancellingTheChooserStays) {
  Keys("f\r\x1b");
  MoveToWorld(t.game, 1);
  EXPECT_EQ(t.game.world.WorldNumber, 1);
  EXPECT_EQ(Bob().Money, 47);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
}

// At a user world only City Park Lake and staying remain.
TEST_F(UserWorlds, AtAUserWorld) {
  At(kUserWorldNumber);
  // The number is the same for all user worlds, so the current one also has to be named by its
  // file.
  t.game.world.UserWorldFile = "LAKE.UW2";
  for (int item = 197; item <= 209; ++item) Bob().Inventory[item] = 1;
  // Its store sells every ticket, and the character owns them all.
  std::vector<int> tickets;
  for (int item = 197; item <= 209; ++item) tickets.push_back(item);
  WriteUserWorld("LAKE.UW2", "Big Lake", 12.5, 0, tickets);
  ShowMenu();
  EXPECT_EQ(Entry(1), "City Park Lake");
  for (int i = 2; i <= 14; ++i) EXPECT_EQ(Entry(i), "Not Available") << i;
  EXPECT_EQ(Entry(15), "Stay at current user-created world");
  EXPECT_NE(t.Attr(15, 25), t.Attr(15, 11));  // starting on it
  // Staying (Enter on the last entry) and every ticket entry change nothing.
  for (const char* keys : {"\r", "4\r", "e\r"}) {
    Keys(keys);
    MoveToWorld(t.game, 1);
    EXPECT_EQ(t.game.world.WorldNumber, kUserWorldNumber) << keys;
    EXPECT_EQ(Bob().CharacterWorld, kUserWorldNumber) << keys;
    EXPECT_EQ(Bob().Inventory[199], 1);
  }
  // One sound each for "4" and "e"; Enter alone, which stays, makes none.
  EXPECT_EQ(ErrorSounds(), 2);
  Keys("1\r");
  MoveToWorld(t.game, 1);
  EXPECT_EQ(t.game.world.WorldNumber, 1);
  EXPECT_EQ(Bob().CharacterWorld, 1);
  EXPECT_EQ(Bob().Money, 47);
  // Going home from a user world spends none of the tickets.
  for (int item = 197; item <= 209; ++item) EXPECT_EQ(Bob().Inventory[item], 1) << item;
}

}  // namespace
}  // namespace tanglefin
