// The inventory view, the store entry screen and the store, driven by keys and read off the screen.
#include "character/store.h"

#include <gtest/gtest.h>

#include "catalogue/codec.h"
#include "character/character_file.h"
#include "fixtures/character_fixture.h"
#include "shell/console.h"
#include "shell/startup.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// The headless platform, noting each pause and the message rows it shows.
struct PausePlatform : HeadlessPlatform {
  using HeadlessPlatform::HeadlessPlatform;
  struct Pause {
    int ms;
    std::string row23, row24;
  };
  void Delay(int ms) override {
    std::string r23 = GetScreen().RowText(23), r24 = GetScreen().RowText(24);
    pauses.push_back({ms, r23.substr(0, r23.find_last_not_of(' ') + 1),
                      r24.substr(0, r24.find_last_not_of(' ') + 1)});
    HeadlessPlatform::Delay(ms);
  }
  std::vector<Pause> pauses;
};

// A game like TestGame's, on the pause-noting platform.
struct StoreGame {
  StoreGame() : platform(dir.Path().string()), game(platform) { game.display.DisplayAdapter = 9; }
  std::string Text(int col, int row, size_t length) const {
    return platform.GetScreen().RowText(row).substr(static_cast<size_t>(col - 1), length);
  }
  std::string Row(int row) const {
    std::string s = platform.GetScreen().RowText(row);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  uint8_t Attr(int col, int row) const { return platform.GetScreen().Cell(col, row).attr; }
  TempDir dir;
  PausePlatform platform;
  Game game;
};

struct Store : ::testing::Test {
  Store() {
    t.game.catalogue = StoreCatalogue();
    ResetColours(t.game);
    Character& c = t.game.CharacterSlots[1];
    c = NewCharacter("Bob Smith");
    World& w = t.game.world;
    w.WorldNumber = 2;
    w.WorldName = "Muddy Fork River";
    w.StoreName = "Fork Tackle";
    // Everything but the line of 2 lb (235), the lure 26, the rod 127 and the trip 199.
    for (int item = 1; item <= 255; ++item) w.StoreStock.set(static_cast<size_t>(item));
    for (int item : {235, 26, 127, 199}) w.StoreStock.reset(static_cast<size_t>(item));
  }
  Character& Bob() { return t.game.CharacterSlots[1]; }
  // The store: open a category with its key, then press the keys given; stops where the game
  // next waits (or when the store is left).
  void Shop(const std::string& keys) {
    t.platform.PushText(keys);
    try {
      BuyGoods(t.game, 1);
    } catch (const ScriptEnded&) {
    }
  }
  // A seed whose first draws give at least `wanted` specials at City Park Lake's odds.
  void SeedForSpecials(int wanted) {
    for (uint32_t seed = 1;; ++seed) {
      RandomGenerator probe{seed};
      int n = 0;
      while (probe.Random() < 0.2) ++n;
      if (n >= wanted) {
        t.game.rng.seed = seed;
        return;
      }
    }
  }
  // Back at the category menu, with no message waiting for a key.
  bool AtCategoryMenu() const { return t.Text(14, 5, 10) == "Welcome to"; }
  StoreGame t;
};

TEST_F(Store, CategoryMenu) {
  Shop("");
  EXPECT_EQ(t.Text(14, 5, 22), "Welcome to Fork Tackle");
  const char* entries[] = {
      "1. Bait", "2. Line",  "3. Lures", "4. Miscellaneous", "5. Motors",
      "6. Rods", "7. Reels", "8. Trips", "9. Visual Aids",   "Back To Previous Menu"};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(t.Text(20, 8 + i, std::string(entries[i]).size()), entries[i]);
  EXPECT_EQ(t.Attr(14, 5) & 15, 14);  // yellow
}

TEST_F(Store, PurchasesTakeMoneyAndRespectLimits) {
  // Bait item 3 costs $0.30. A purchase shows the money left and waits for a key; a refusal
  // shows its message and waits; too many shows its message for 2000 ms; a quantity of 0 or
  // text goes straight back to the categories.
  enum class End { kKey, kPause, kMenu };
  struct Case {
    const char* what;
    double money;
    int owned;
    const char* keys;  // in the bait list, after choosing category 1
    int expectedOwned;
    double expectedMoney;
    const char* prompt;  // row 23
    End end;
    const char* message;  // row 24
  };
  const Case cases[] = {
      {"a plain purchase", 47.00, 10, "3\r2\r", 12, 46.40, "Quantity (0-156):2", End::kKey,
       "You now have $  46.40"},
      {"money is the limit", 1.00, 0, "3\r3\r", 3, 0.10, "Quantity (0-3):3", End::kKey,
       "You now have $   0.10"},
      // $2.70 holds nine prices of $0.30 as the six-byte reals divide, not eight and a bit.
      {"money that is a whole number of prices", 2.70, 0, "3\r9\r", 9, 0.00, "Quantity (0-9):9",
       End::kKey, "You now have $   0.00"},
      {"the count is the limit", 47.00, 250, "3\r5\r", 255, 45.50, "Quantity (0-5):5", End::kKey,
       "You now have $  45.50"},
      {"too many", 47.00, 250, "3\r6\r", 250, 47.00, "Quantity (0-5):6", End::kPause,
       "You can't get that many of that item!"},
      {"text buys nothing", 47.00, 10, "3\rabc\r", 10, 47.00, "", End::kMenu, ""},
      {"a negative number buys nothing", 47.00, 10, "3\r-4\r", 10, 47.00, "", End::kMenu, ""},
      {"zero buys nothing", 47.00, 10, "3\r0\r", 10, 47.00, "", End::kMenu, ""},
      {"exactly the price", 0.30, 10, "3\r", 10, 0.30, "", End::kKey,
       "Nothing affordable selected..."},
      {"Nothing", 47.00, 10, "\r", 10, 47.00, "", End::kKey, "Nothing affordable selected..."},
      {"Escape", 47.00, 10, "\x1b", 10, 47.00, "", End::kKey, "Nothing affordable selected..."},
  };
  for (const Case& c : cases) {
    Bob().Money = RoundToReal48(c.money);
    Bob().Inventory[3] = static_cast<uint8_t>(c.owned);
    t.platform.pauses.clear();
    Shop(std::string("1\r") + c.keys);
    EXPECT_EQ(Bob().Inventory[3], c.expectedOwned) << c.what;
    EXPECT_NEAR(Bob().Money, c.expectedMoney, 1e-9) << c.what;
    switch (c.end) {
      case End::kKey:
        EXPECT_EQ(t.Row(23), c.prompt) << c.what;
        EXPECT_EQ(t.Row(24), c.message) << c.what;
        EXPECT_FALSE(AtCategoryMenu()) << c.what;
        break;
      case End::kPause:
        ASSERT_EQ(t.platform.pauses.size(), 1u) << c.what;
        EXPECT_EQ(t.platform.pauses[0].ms, 2000) << c.what;
        EXPECT_EQ(t.platform.pauses[0].row23, c.prompt) << c.what;
        EXPECT_EQ(t.platform.pauses[0].row24, c.message) << c.what;
        EXPECT_TRUE(AtCategoryMenu()) << c.what;
        break;
      case End::kMenu:
        EXPECT_TRUE(t.platform.pauses.empty()) << c.what;
        EXPECT_TRUE(AtCategoryMenu()) << c.what;
        break;
    }
  }
}

TEST_F(Store, ItemsNotOfferedCannotBeBought) {
  Shop("3\r2\r");  // lure 26
  EXPECT_EQ(t.Row(24), "Nothing affordable selected...");
  EXPECT_EQ(Bob().Inventory[26], 0);
}

TEST_F(Store, RodsAreCastingOrSpinning) {
  // Rod 1 (item 125) costs $12.50.
  Shop("6\r1\r3\rn");
  EXPECT_EQ(t.Text(40, 23, 34), "Type of rod: Y=casting, N=spinning");
  EXPECT_EQ(t.Row(24), "You now have $   9.50");
  EXPECT_EQ(Bob().Inventory[141], 3);
  EXPECT_EQ(Bob().Inventory[125], 1);
  Bob().Money = 100;
  Shop("6\r1\r2\ry");
  EXPECT_EQ(Bob().Inventory[125], 3);
  EXPECT_EQ(Bob().Inventory[141], 3);
  EXPECT_EQ(Bob().Money, 75);
  // The quantity limit counts the casting rods; a spinning purchase is held to its own count.
  Bob().Money = 10000;
  Bob().Inventory[141] = 254;
  Shop("6\r1\r2\rn");
  ASSERT_EQ(t.platform.pauses.size(), 1u);
  EXPECT_EQ(t.platform.pauses[0].row24, "You can't get that many of that item!");
  EXPECT_EQ(Bob().Inventory[141], 254);
  EXPECT_EQ(Bob().Inventory[125], 3);
  EXPECT_EQ(Bob().Money, 10000);
}

TEST_F(Store, PricesAndNotAvailable) {
  Shop("3\r");  // lures: 23 items in two columns
  EXPECT_EQ(t.Text(1, 1, 8), "3. Lures");
  EXPECT_EQ(t.Text(1, 5, 9), "Item Name");
  EXPECT_EQ(t.Text(30, 5, 5), "Price");
  EXPECT_EQ(t.Text(41, 5, 9), "Item Name");
  EXPECT_EQ(t.Text(70, 5, 5), "Price");
  EXPECT_EQ(t.Text(1, 6, 25), Padded("Item25", 25));
  EXPECT_EQ(t.Text(30, 6, 8), "$   2.50");
  EXPECT_EQ(t.Text(1, 7, 13), "Not Available");
  EXPECT_EQ(t.Text(30, 7, 8), "        ");
  EXPECT_EQ(t.Text(1, 17, 6), "Item36");  // the 12th item, the last of the first column
  EXPECT_EQ(t.Text(30, 17, 8), "$   3.60");
  EXPECT_EQ(t.Text(41, 6, 6), "Item37");  // the 13th, at the top of the second
  EXPECT_EQ(t.Text(70, 6, 8), "$   3.70");
  EXPECT_EQ(t.Text(41, 17, 7), "Nothing");
}

TEST_F(Store, RodAndReelColumns) {
  Shop("6\r");
  EXPECT_EQ(t.Text(47, 4, 21), "Length     Line Range");
  EXPECT_EQ(t.Text(47, 5, 19), "Ft-In       Min-Max");
  EXPECT_EQ(t.Text(47, 7, 5), " 5- 6");  // rod 2: 66 inches
  EXPECT_EQ(t.Text(60, 7, 5), " 2- 8");
  EXPECT_EQ(t.Text(47, 8, 5), "     ");   // rod 3 is not offered
  EXPECT_EQ(t.Text(47, 13, 5), " 8- 6");  // rod 8: 102 inches

  Shop("7\r");
  EXPECT_EQ(t.Text(52, 4, 23), "Capacity (Ft) / Lb Test");
  EXPECT_EQ(t.Text(40, 5, 33), "Type                Min       Max");
  // Reel 2: spincast, factor 22, line 4..14 lb.
  EXPECT_EQ(t.Text(40, 7, 8), "Spincast");
  EXPECT_EQ(t.Text(55, 7, 7), " 550/ 4");
  EXPECT_EQ(t.Text(65, 7, 7), " 157/14");
  // Reel 9 holds 64000 div test: 18 and 28 lb.
  EXPECT_EQ(t.Text(40, 14, 8), "Baitcast");
  EXPECT_EQ(t.Text(55, 14, 7), "3555/18");
  EXPECT_EQ(t.Text(65, 14, 7), "2285/28");
}

TEST_F(Store, TripsSayWhatKindOfWorld) {
  Shop("8\r");
  EXPECT_EQ(t.Text(50, 5, 12), "Type of trip");
  const std::pair<int, const char*> rows[] = {
      {1, "Fish only once"},  // world 2
      {3, "              "},  // not offered
      {4, "Base world"},      // position 5: world 5
      {8, "Base world"},      // position 9: world 20
      {9, "Fish only once"},  // position 10: world 21
      {13, "Base world"},     // position 14: world 25
  };
  for (const auto& [i, text] : rows)
    EXPECT_EQ(t.Text(50, i + 5, std::string(text).size()), text) << i;
}

TEST_F(Store, CityParkLakeAlwaysSellsTheFinderAndTheSafari) {
  for (int world : {1, 2}) {
    t.game.world.WorldNumber = static_cast<uint8_t>(world);
    t.game.world.StoreStock.reset(189);
    t.game.world.StoreStock.reset(204);
    Shop("4\r");
    EXPECT_EQ(t.Text(1, 14, 13), world == 1 ? "Item189      " : "Not Available") << world;
    Shop("8\r");
    EXPECT_EQ(t.Text(1, 13, 13), world == 1 ? "Item204      " : "Not Available") << world;
  }
}

TEST_F(Store, TheSpecialOfferRunsOut) {
  t.game.world.WorldNumber = 1;
  SeedForSpecials(2);
  RandomGenerator probe = t.game.rng;
  const int specials = CountSpecials(t.game, 0.2);
  t.game.rng = probe;
  ASSERT_GE(specials, 2);
  Shop("1\r");
  EXPECT_EQ(t.Text(1, 13, 13), "Item8        ");
  EXPECT_EQ(t.Text(26, 13, 13), "Only   $5.00!");
  const std::string available = "Number Available: " + std::to_string(specials);
  EXPECT_EQ(t.Text(47, 13, available.size()), available);
  // Buy them all; the next look at the bait shows the offer gone.
  t.game.rng = probe;
  Bob().Money = 1000;
  Shop("1\r8\r" + std::to_string(specials) + "\r 1\r");
  EXPECT_EQ(Bob().Inventory[8], specials);
  EXPECT_EQ(t.Text(1, 13, 13), "Not Available");
  EXPECT_EQ(t.Text(26, 13, 13), "             ");
}

TEST_F(Store, NoSpecialsMeansNotAvailable) {
  t.game.world.WorldNumber = 1;
  // A seed whose first draw is not below 0.2.
  for (uint32_t seed = 1;; ++seed) {
    RandomGenerator probe{seed};
    if (probe.Random() >= 0.2) {
      t.game.rng.seed = seed;
      break;
    }
  }
  Shop("1\r");
  EXPECT_EQ(t.Text(1, 13, 13), "Not Available");
}

// --- the inventory ---

struct Inventory : Store {
  void Look(const std::string& keys) {
    t.platform.PushText(keys);
    EXPECT_THROW(ShowInventory(t.game, 1), ScriptEnded);
  }
};

TEST_F(Inventory, NameMoneyAndMenu) {
  Bob().Money = 1234.5;
  Look("");
  EXPECT_EQ(t.Text(20, 5, 15), "Name: Bob Smith");
  EXPECT_EQ(t.Text(20, 6, 15), "Money: $1234.50");
  EXPECT_EQ(t.Text(20, 8, 7), "1. Bait");
  EXPECT_EQ(t.Attr(20, 9) & 15, 12);  // light red
}

TEST_F(Inventory, CategoryLines) {
  Bob().Inventory[141] = 2;  // spinning rods of the casting rod 125
  Bob().Inventory[236] = 5;
  struct Case {
    const char* key;
    std::vector<std::string> lines;  // rows 2, 3, ...
  };
  const Case cases[] = {
      {"1", {"10 Item1", "10 Item3", "1 Item5"}},
      {"2", {"500 Ft Item236", "100 Ft Item239"}},
      {"6", {"2 Spinning Item125", "1 Casting Item125"}},
      {"5", {"You don't have any of that category!"}},
  };
  for (const Case& c : cases) {
    Look(std::string(c.key) + "\r");
    EXPECT_EQ(t.Text(1, 1, 2), std::string(c.key) + ".");
    EXPECT_EQ(t.Attr(1, 1), 0x0F);
    for (size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(t.Text(1, static_cast<int>(k) + 2, c.lines[k].size()), c.lines[k]) << c.key;
      EXPECT_EQ(t.Attr(1, static_cast<int>(k) + 2), 0x0E) << c.key;
    }
    EXPECT_EQ(t.Row(static_cast<int>(c.lines.size()) + 2), "") << c.key;
  }
}

TEST_F(Inventory, TheTwentyFirstLineStartsTheSecondColumn) {
  t.game.catalogue.CategoryCount[3] = 30;  // lures 25..54
  for (int item = 25; item <= 54; ++item) {
    t.game.catalogue.Items[item].Name = Padded("Lure" + std::to_string(item), 25);
    Bob().Inventory[item] = item <= 49 ? 1 : 0;  // 25 kinds
  }
  Look("3\r");
  EXPECT_EQ(t.Text(1, 21, 8), "1 Lure44");
  EXPECT_EQ(t.Text(41, 2, 8), "1 Lure45");
  EXPECT_EQ(t.Text(41, 6, 8), "1 Lure49");
  EXPECT_EQ(t.Text(41, 7, 8), "        ");
}

TEST_F(Inventory, LeavingRestoresTheColour) {
  const uint8_t before = t.game.display.TextFg;
  t.platform.PushText("\x1b");
  ShowInventory(t.game, 1);
  EXPECT_EQ(t.game.display.TextFg, before);
}

// --- the store entry screen ---

struct Visit : Store {
  Visit() {
    WriteStoreWorld(t.dir, t.game, 1, "City Park Lake", "Park Bait Shop", {1, 3, 5});
    WriteStoreWorld(t.dir, t.game, 5, "Alligator Bayou Reservoi", "Fifth Store", {1});
    t.game.world.WorldNumber = 1;
  }
};

TEST_F(Visit, EntryScreen) {
  struct Case {
    int world;
    const char* worldLine;
    const char* storeLine;
  };
  const Case cases[] = {
      {1, "You are at the following world: City Park Lake", "2. Buy Stuff At Park Bait Shop"},
      {5, "You are at the following world: Alligator Bayou Reservoir",
       "2. Buy Stuff At Southern Flagship Bait+"},
  };
  for (const Case& c : cases) {
    t.game.world.WorldNumber = static_cast<uint8_t>(c.world);
    EXPECT_THROW(VisitStore(t.game, 1), ScriptEnded);
    EXPECT_EQ(t.Text(10, 5, 15), "Name: Bob Smith");
    EXPECT_EQ(t.Row(6).substr(9), c.worldLine);
    EXPECT_EQ(t.Text(20, 11, 12), "1. Inventory");
    EXPECT_EQ(t.Row(12).substr(19), c.storeLine);
    EXPECT_EQ(t.Text(20, 13, 13), "3. Exit Store");
  }
}

TEST_F(Visit, PurchasesAreSavedOnLeaving) {
  // The menu starts on "2. Buy Stuff": buy two of bait 3, leave the store, exit.
  t.platform.PushText(
      "\r1\r3\r2\r \x1b"
      "3\r");
  VisitStore(t.game, 1);
  Character saved;
  ByteStream file(t.dir.Read("Bob_Smit.C2"));
  DecodeCharacter(file, saved);
  EXPECT_EQ(saved.Inventory[3], 12);
  EXPECT_NEAR(saved.Money, 46.40, 1e-9);
}

TEST_F(Visit, AMissingWorldFileMeansNoStore) {
  t.game.world.WorldNumber = 3;
  t.platform.PushText("  ");
  VisitStore(t.game, 1);
  EXPECT_EQ(t.Row(1), "File WORLD3.TQ2 not found{; put in same directory as .EXE file}");
  EXPECT_EQ(t.Row(2), "Need world file for store{; put in directory with .EXE file}!");
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_FALSE(t.game.files().Exists("Bob_Smit.C2"));
}

}  // namespace
}  // namespace tanglefin
