// The inventory view, the store entry screen and the store with its special offer.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

namespace tanglefin {

struct Game;

// The special offer: item 8, a few pieces a visit, always at its catalogue price.
constexpr uint8_t kSpecialItem = 8;

// The category menu of the inventory and the store at column 20, row 7, starting on `start`:
// 1..9 for a category, 10 for "Back To Previous Menu", 0 for Escape.
uint8_t ChooseGoodsCategory(Game& game, uint8_t start);
// The menu text of a category 1..9 ("6. Rods").
std::string CategoryText(int category);
// How many uniform draws in a row fall below p (at most 255).
int CountSpecials(Game& game, double p);
// What the store of the current world sells: its StoreStock, and at City Park Lake also the
// coordinate finder (189) and the safari ticket (204).
std::bitset<256> StoreOfferOf(const Game& game);

// Play menu "2. Inventory" (also from the hole menu).
void ShowInventory(Game& game, int player);
// Play menu "3. Visit Local Store": reads the current world's header for the store, offers the
// inventory and the store, and saves the character when left.
void VisitStore(Game& game, int player);
// "2. Buy Stuff At ...": the store itself.
void BuyGoods(Game& game, int player);

}  // namespace tanglefin
