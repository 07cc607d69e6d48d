// The store's purchase rules: what an item costs, how many a character can buy, and paying.
#pragma once

#include "catalogue/catalogue.h"
#include "character/character.h"

namespace tanglefin {

// The price of an item as it is compared and paid: a six-byte real, like the money it is paid
// from; 0 for no item.
double StorePrice(const Catalogue& catalogue, int item);
// Whether the money buys at least one: strictly more money than the price.
bool CanAfford(const Character& character, double price);
// The most of an item the character can buy now: what the money pays for (the quotient as a
// six-byte real, so $2.70 at $0.30 is 9), at most what tops the count up to 255, and for the
// special offer (`special`) at most the pieces left of it.
int MostAffordable(const Character& character, int item, double price, bool special,
                   int specialsLeft);
// Adds `quantity` of item `bought` and pays for them, the money kept as a six-byte real.
void Purchase(Character& character, int bought, int quantity, double price);

}  // namespace tanglefin
