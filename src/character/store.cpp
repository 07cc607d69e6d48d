// The inventory view, the store entry screen and the store: categories, prices, columns of rods,
// reels and trips, the special offer, quantities and payment.
#include "character/store.h"
#include "shell/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/codec.h"
#include "character/character_file.h"
#include "character/store_rules.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "world/worldfile.h"

namespace tanglefin {

namespace {

// Shows what a character owns and sells it goods from the current world's store. VisitStore reads
// the world's header, then loops over a small menu that leads to ShowInventory or BuyGoods, and
// saves the character at the end. BuyGoods fixes the offer and the number of specials once per
// call and passes both by reference to BuyFromCategory, so a sale there affects the next category
// opened. Prices, limits and payment come from StorePrice, CanAfford, MostAffordable and Purchase.
constexpr int kLineCategory = 2;
constexpr int kRodCategory = 6;
constexpr int kReelCategory = 7;
constexpr int kTripCategory = 8;
constexpr int kSpinningOffset = 16;  // a spinning rod is counted under its casting rod's item + 16
// The store's menu holds the category's items and "Nothing" in the console's 50 menu lines.
constexpr int kMaxStoreItems = 49;

// A colour as the configured text colour mode shows it: the monochrome modes draw everything
// that is not black in their one colour, on black.
uint8_t Shown(const Game& game, uint8_t colour) {
  const uint8_t mode = game.config.TextColourMode;
  return mode == 0 || colour == 0 ? colour : mode;
}
uint8_t ShownBackground(const Game& game, uint8_t colour) {
  return game.config.TextColourMode == 0 ? colour : 0;
}

// Writes text in the given colours, cut at column 80; rows below the screen are left out.
void Put(Game& game, int col, int row, const std::string& text, uint8_t fg, uint8_t bg) {
  if (row < 1 || row > 25 || col < 1 || col > 80) return;
  // At column 41 this keeps 40 characters, at column 80 just one. The range check above matters
  // here: from column 82 on the length would be negative and the cast would make it huge.
  WriteTextAt(game, col, row, text.substr(0, static_cast<size_t>(81 - col)), Shown(game, fg),
              ShownBackground(game, bg));
}
// In the toolkit's colours.
void Put(Game& game, int col, int row, const std::string& text) {
  if (row < 1 || row > 25 || col < 1 || col > 80) return;
  WriteTextAt(game, col, row, text.substr(0, static_cast<size_t>(81 - col)), game.display.TextFg,
              game.display.TextBg);
}

// Clears the screen in the toolkit's colours.
void ClearInToolkitColours(Game& game) {
  TextColor(game, game.display.TextFg);
  TextBackground(game, game.display.TextBg);
  ClrScr(game);
}

// Money to two decimals; the dust that six-byte arithmetic leaves below a cent shows as 0.00,
// never as "-0.00".
std::string MoneyText(double dollars) {
  return Fixed(dollars > -0.005 && dollars < 0.005 ? 0.0 : dollars, 7, 2);
}

// A typed quantity: a whole number (leading blanks and a sign allowed), anything else 0; kept
// within 0..255.
int ReadQuantity(Game& game) {
  const std::optional<long long> value = ParseWholeNumber(ReadLine(game));
  if (!value || *value < 0) return 0;
  // Capping before the cast keeps a very large number from being mangled on its way to int. A
  // typed 300 reaches the caller as 255 and is then compared with the purchase limit.
  return static_cast<int>(*value > 255 ? 255 : *value);
}

std::string ReelTypeText(uint8_t type) {
  switch (type) {
    case 10:
      return "Spinning";
    case 20:
      return "Spincast";
    case 30:
      return "Baitcast";
    default:
      return "";
  }
}

// The items of one store category as the store offers them: entry i (1..n) is item first + i - 1,
// offered when the store stocks it.
struct CategoryList {
  const Catalogue& cat;
  int category;
  const std::bitset<256>& offer;
  int n = std::min<int>(cat.CategoryCount[category], kMaxStoreItems);
  int first = cat.CategoryFirst[category];

  int ItemOf(int i) const { return first + i - 1; }
  bool Offered(int i) const {
    const int item = ItemOf(i);
    return item >= 1 && item <= 255 && offer.test(static_cast<size_t>(item));
  }
  uint8_t TwoColumns() const { return n > 15 ? 1 : 0; }
};

// The category's name and its column headings (two columns of items past 15).
void ShowCategoryHeadings(Game& game, const CategoryList& list) {
  const uint8_t bg = game.display.TextBg;
  ClearInToolkitColours(game);
  Put(game, 1, 1, CategoryText(list.category), 15, bg);
  Put(game, 1, 5, "Item Name", 15, bg);
  Put(game, 30, 5, "Price", 15, bg);
  if (list.n > 15) {
    Put(game, 41, 5, "Item Name", 15, bg);
    Put(game, 70, 5, "Price", 15, bg);
  }
  if (list.category == kRodCategory) {
    Put(game, 47, 4, "Length     Line Range", 15, bg);
    Put(game, 47, 5, "Ft-In       Min-Max", 15, bg);
  } else if (list.category == kReelCategory) {
    Put(game, 52, 4, "Capacity (Ft) / Lb Test", 15, bg);
    Put(game, 40, 5, "Type                Min       Max", 15, bg);
  } else if (list.category == kTripCategory) {
    Put(game, 50, 5, "Type of trip", 15, bg);
  }
}

constexpr uint8_t kYellow = 14;

// What a rod, a reel or a trip of the list is, on its row beside the list.
void ShowItemDetails(Game& game, const CategoryList& list, int i, int row) {
  const Catalogue& cat = list.cat;
  const uint8_t bg = game.display.TextBg;
  const int item = list.ItemOf(i);
  if (list.category == kRodCategory && item - 124 >= 1 && item - 124 <= 8) {
    const RodSpec& rod = cat.Rods[item - 124];
    Put(game, 47, row, Whole(rod.LengthInches / 12, 2) + "-" + Whole(rod.LengthInches % 12, 2),
        kYellow, bg);
    Put(game, 60, row, Whole(rod.LineMinLb, 2) + "-" + Whole(rod.LineMaxLb, 2), kYellow, bg);
  } else if (list.category == kReelCategory && item - 156 >= 1 && item - 156 <= 9) {
    const int reel = item - 156;
    const ReelSpec& spec = cat.Reels[reel];
    Put(game, 40, row, ReelTypeText(spec.ReelType), kYellow, bg);
    Put(game, 55, row,
        Whole(ReelCapacity(cat, reel, spec.LineMinLb), 4) + "/" + Whole(spec.LineMinLb, 2), kYellow,
        bg);
    Put(game, 65, row,
        Whole(ReelCapacity(cat, reel, spec.LineMaxLb), 4) + "/" + Whole(spec.LineMaxLb, 2), kYellow,
        bg);
  } else if (list.category == kTripCategory) {
    // Trip i goes to the world at travel position i + 1.
    const int position = i + 1;
    const bool base = IsBaseWorld(position);
    Put(game, 50, row, base ? "Base world" : "Fish only once", kYellow, bg);
  }
}

// The list as menu lines ("Nothing" last), with each offered item's details and price.
void ShowCategoryList(Game& game, const CategoryList& list, int specialsLeft) {
  const uint8_t bg = game.display.TextBg;
  const int n = list.n;
  auto& lines = game.console.MenuLines;
  for (int i = 1; i <= n; ++i)
    lines[i] = list.Offered(i) ? ItemName(list.cat, static_cast<uint8_t>(list.ItemOf(i)))
                               : "Not Available";
  lines[n + 1] = "Nothing";
  if (list.category == kLineCategory)
    Put(game, 1, 3, "Line is sold in units of 100 feet", kYellow, bg);
  for (int i = 1; i <= n; ++i) {
    if (!list.Offered(i)) continue;
    const int item = list.ItemOf(i);
    ShowItemDetails(game, list, i, i + 5);
    // The price stands beside the item's menu line, in either column.
    int lineCol = 0, lineRow = 0;
    MenuLinePosition(static_cast<uint8_t>(n + 1), 1, 5, list.TwoColumns(), i, lineCol, lineRow);
    if (item == kSpecialItem && specialsLeft > 0) {
      Put(game, lineCol + 25, lineRow, "Only   $5.00!", kYellow, bg);
      Put(game, lineCol + 46, lineRow, "Number Available: " + std::to_string(specialsLeft), kYellow,
          bg);
    } else {
      std::string price = "$";  // appended: GCC 12 at -O3 takes "$" + a temporary for an overlap
      price += MoneyText(ItemPrice(list.cat, static_cast<uint8_t>(item)));
      Put(game, lineCol + 29, lineRow, price, kYellow, bg);
    }
  }
}

// The purchase of the entry chosen: how many (up to what the money and the inventory allow), a
// rod's kind, the money paid.
void BuyChosen(Game& game, Character& c, const CategoryList& list, uint8_t selection,
               int& specialsLeft) {
  const Catalogue& cat = list.cat;
  auto say = [&](int col, int row, const std::string& text) {
    Put(game, col, row, text, game.display.TextFg, 0);
  };
  const bool isItem = selection >= 1 && selection <= list.n && list.Offered(selection);
  const int item = isItem ? list.ItemOf(selection) : 0;
  const double price = isItem ? StorePrice(cat, item) : 0.0;
  if (!isItem || !CanAfford(c, price)) {
    say(1, 24, "Nothing affordable selected...");
    WaitKey(game);
    return;
  }
  const int most = MostAffordable(c, item, price, item == kSpecialItem, specialsLeft);
  say(1, 23, "Quantity (0-" + std::to_string(most) + "):");
  const int quantity = ReadQuantity(game);
  auto tooMany = [&] {
    say(1, 24, "You can't get that many of that item!");
    game.platform.Delay(2000);
  };
  if (quantity > most) {
    tooMany();
    return;
  }
  if (quantity == 0) return;
  int bought = item;
  if (list.category == kRodCategory && item + kSpinningOffset <= 256) {
    say(40, 23, "Type of rod: Y=casting, N=spinning");
    if (AskYesNo(game) == 0) bought = item + kSpinningOffset;
    // The limit above counts the casting rods; the spinning ones are a count of their own.
    if (quantity > 255 - c.Inventory[bought]) {
      tooMany();
      return;
    }
  }
  Purchase(c, bought, quantity, price);
  if (item == kSpecialItem) specialsLeft -= quantity;
  say(1, 24, "You now have $" + MoneyText(c.Money));
  WaitKey(game);
}

// One category of the store: the list with its prices and columns, the choice, the purchase.
void BuyFromCategory(Game& game, int player, int category, std::bitset<256>& offer,
                     int& specialsLeft) {
  const CategoryList list{game.catalogue, category, offer};
  ShowCategoryHeadings(game, list);
  if (specialsLeft == 0) offer.reset(kSpecialItem);
  ShowCategoryList(game, list, specialsLeft);
  uint8_t selection = static_cast<uint8_t>(list.n + 1);
  Menu(game, static_cast<uint8_t>(list.n + 1), 1, 5, list.TwoColumns(), selection);
  TextBackground(game, 0);
  BuyChosen(game, game.CharacterSlots[player], list, selection, specialsLeft);
}

}  // namespace

std::string CategoryText(int category) {
  static const char* const kTexts[] = {"1. Bait",          "2. Line",   "3. Lures",
                                       "4. Miscellaneous", "5. Motors", "6. Rods",
                                       "7. Reels",         "8. Trips",  "9. Visual Aids"};
  return category >= 1 && category <= 9 ? kTexts[category - 1] : "";
}

uint8_t ChooseGoodsCategory(Game& game, uint8_t start) {
  auto& lines = game.console.MenuLines;
  for (int c = 1; c <= 9; ++c) lines[c] = CategoryText(c);
  lines[10] = "Back To Previous Menu";
  uint8_t selection = start;
  Menu(game, 10, 20, 7, 0, selection);
  return selection;
}

// With p = 0.2 the draws 0.10, 0.15 and 0.60 give 2, as the third ends the run. The result is
// therefore 0 in about 80% of calls, or about 60% with p = 0.4.
int CountSpecials(Game& game, double p) {
  int count = 0;
  while (count < 255 && game.Random() < p) ++count;
  return count;
}

// Works on a copy, so taking the special off the offer later leaves the world's own StoreStock
// unchanged.
std::bitset<256> StoreOfferOf(const Game& game) {
  std::bitset<256> offer = game.world.StoreStock;
  if (game.world.WorldNumber == 1) {
    offer.set(189);
    offer.set(204);
  }
  return offer;
}

void ShowInventory(Game& game, int player) {
  const Character& c = game.CharacterSlots[player];
  const Catalogue& cat = game.catalogue;
  const uint8_t remembered = game.display.TextFg;
  game.display.TextFg = Shown(game, 12);
  uint8_t entry = 1;
  for (;;) {
    ClearInToolkitColours(game);
    Put(game, 20, 5, "Name: " + c.Name);
    Put(game, 20, 6, "Money: $" + MoneyText(c.Money));
    const uint8_t category = ChooseGoodsCategory(game, entry);
    if (category == 0 || category == 10) break;
    entry = category;
    ClrScr(game);
    Put(game, 1, 1, CategoryText(category), 15, 0);
    int k = 0;
    auto line = [&](const std::string& text) {
      ++k;
      if (k <= 20)
        Put(game, 1, k + 1, text, 14, 0);
      else
        Put(game, 41, k - 19, text, 14, 0);
    };
    for (int i = 1; i <= cat.CategoryCount[category]; ++i) {
      const int j = cat.CategoryFirst[category] + i - 1;
      if (j < 1 || j > 255) continue;
      const std::string name = ItemName(cat, static_cast<uint8_t>(j));
      if (category == kRodCategory && j + kSpinningOffset <= 256 &&
          c.Inventory[j + kSpinningOffset] > 0)
        line(std::to_string(c.Inventory[j + kSpinningOffset]) + " Spinning " + name);
      const int count = c.Inventory[j];
      if (count == 0) continue;
      if (category == kLineCategory)
        line(std::to_string(count) + "00 Ft" + " " + name);
      else if (category == kRodCategory)
        line(std::to_string(count) + " Casting" + " " + name);
      else
        line(std::to_string(count) + " " + name);
    }
    if (k == 0) Put(game, 1, 2, "You don't have any of that category!", 14, 0);
    HintScope hint(game, HintScreen::kInventoryList);
    WaitKey(game);
  }
  game.display.TextFg = remembered;
}

void VisitStore(Game& game, int player) {
  game.FailureFlag = 0;
  // The store needs only the world's header: its name, the store's name and its stock.
  if (!ReadWorldHeader(game)) {
    WriteLn(game, "Need world file for store{; put in directory with .EXE file}!");
    WaitKey(game);
    return;
  }
  CloseDataFile(game);
  const World& w = game.world;
  const Character& c = game.CharacterSlots[player];
  uint8_t choice = 2;
  for (;;) {
    ClearInToolkitColours(game);
    Put(game, 10, 5, "Name: " + c.Name);
    Put(game, 10, 6,
        "You are at the following world: " + w.WorldName.substr(0, 24) +
            (w.WorldNumber == 5 ? "r" : ""));
    SetMenuLines(game,
                 {"1. Inventory", "2. Buy Stuff At " + w.StoreName.substr(0, 24), "3. Exit Store"});
    Menu(game, 3, 20, 10, 0, choice);
    if (choice == 1) {
      ShowInventory(game, player);
    } else if (choice == 2) {
      BuyGoods(game, player);
    } else {
      break;
    }
  }
  SaveCharacter(game, player);
}

void BuyGoods(Game& game, int player) {
  std::bitset<256> offer = StoreOfferOf(game);
  int specialsLeft = 0;
  // Without the special in stock no random numbers are drawn and the count stays 0.
  if (offer.test(kSpecialItem))
    specialsLeft = CountSpecials(game, game.world.WorldNumber == 5 ? 0.4 : 0.2);
  uint8_t entry = 1;
  for (;;) {
    ClearInToolkitColours(game);
    game.display.TextFg = Shown(game, 14);
    Put(game, 14, 5, "Welcome to " + game.world.StoreName.substr(0, 24));
    const uint8_t category = ChooseGoodsCategory(game, entry);
    // Returning discards the offer and the remaining specials, so entering the store again from
    // the menu draws a new number.
    if (category == 0 || category == 10) return;
    entry = category;
    BuyFromCategory(game, player, category, offer, specialsLeft);
  }
}

}  // namespace tanglefin
