// The store's purchase rules alone: prices as six-byte reals, the most a character can buy, paying.
#include "character/store_rules.h"

#include <gtest/gtest.h>

#include "catalogue/codec.h"

namespace tanglefin {
namespace {

// The answer is the smallest of three limits: what the money pays for, the room left below 255
// and, for a special, the pieces left. With 250 owned and money for 100000, the room of 5 decides.
// A price of 0 leaves only the room, 255 - 10 = 245.
TEST(StoreRules, TheMostACharacterCanBuy) {
  struct Case {
    const char* what;
    double money;
    int priceCents;
    int owned;
    bool special;
    int specialsLeft;
    int most;
  };
  const Case cases[] = {
      {"the quotient as a six-byte real: $2.70 at $0.30", 2.70, 30, 0, false, 0, 9},
      {"what the money pays for", 10.00, 300, 0, false, 0, 3},
      {"topped up to a count of 255", 1000.00, 1, 250, false, 0, 5},
      {"at most 255 whatever the money", 1000.00, 1, 0, false, 0, 255},
      {"the special offer's pieces left", 100.00, 100, 0, true, 2, 2},
      {"a free item", 0.50, 0, 10, false, 0, 245},
  };
  for (const Case& c : cases) {
    Catalogue cat;
    cat.Items[7] = {"Thing", static_cast<uint16_t>(c.priceCents)};
    Character who;
    // Money is rounded to the six-byte format first, as the division is expected to work on such
    // values.
    who.Money = RoundToReal48(c.money);
    who.Inventory[7] = static_cast<uint8_t>(c.owned);
    const double price = StorePrice(cat, 7);
    EXPECT_EQ(MostAffordable(who, 7, price, c.special, c.specialsLeft), c.most) << c.what;
  }
}

TEST(StoreRules, AffordingAndPaying) {
  Catalogue cat;
  cat.Items[7] = {"Thing", 30};
  Character who;
  who.Money = RoundToReal48(0.30);
  const double price = StorePrice(cat, 7);
  EXPECT_FALSE(CanAfford(who, price));  // strictly more money than the price
  who.Money = RoundToReal48(2.70);
  EXPECT_TRUE(CanAfford(who, price));
  // Nine at $0.30 use up the whole $2.70, so the money ends at about 0.
  Purchase(who, 7, 9, price);
  EXPECT_EQ(who.Inventory[7], 9);
  EXPECT_EQ(who.Money, RoundToReal48(who.Money));  // kept as the file keeps it
  EXPECT_NEAR(who.Money, 0.0, 1e-9);
  // Item 0 has no entry here and costs nothing.
  EXPECT_EQ(StorePrice(cat, 0), 0.0);
}

}  // namespace
}  // namespace tanglefin
