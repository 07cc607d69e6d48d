// The store's purchase rules: prices, the most a character can buy, and paying.
#include "character/store_rules.h"

#include <algorithm>
#include <cmath>

#include "catalogue/codec.h"

namespace tanglefin {

double StorePrice(const Catalogue& catalogue, int item) {
  return item >= 1 && item <= 255 ? RoundToReal48(ItemPrice(catalogue, static_cast<uint8_t>(item)))
                                  : 0.0;
}

bool CanAfford(const Character& character, double price) { return character.Money > price; }

int MostAffordable(const Character& c, int item, double price, bool special, int specialsLeft) {
  // The quotient is a six-byte real too: $2.70 at $0.30 is 9, where a double says 8.99999...
  const double affordable =
      price > 0 ? std::min(std::trunc(RoundToReal48(c.Money / price)), 255.0) : 255.0;
  int most = std::min(255 - c.Inventory[item], static_cast<int>(affordable));
  if (special) most = std::min(most, specialsLeft);
  return most;
}

void Purchase(Character& c, int bought, int quantity, double price) {
  c.Inventory[bought] = static_cast<uint8_t>(c.Inventory[bought] + quantity);
  c.Money = RoundToReal48(c.Money - RoundToReal48(price * quantity));
}

}  // namespace tanglefin
