// The rig's rules: what the rig display says, the check before a cast, and every change of the rig
// with its time cost and what it takes from and gives back to the inventory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "character/character.h"
#include "seam/seam.h"
#include "session/session.h"
#include "shell/random.h"

namespace tanglefin {

// Item numbers the rig knows by heart.
constexpr uint8_t kHookItem = 181;
constexpr uint8_t kSmallSinker = 182;  // 1/8 ounce
constexpr uint8_t kLargeSinker = 183;  // 1/2 ounce
constexpr uint8_t kMiscRigItem = 186;
constexpr uint8_t kFirstLure = 25;
constexpr int kSpinningOffset = 16;  // a spinning rod is its casting rod's item + 16

// What a change of the rig reads and changes, and the colours its texts are written in.
struct RigContext {
  PlayerSession& player;
  Character& character;
  const Catalogue& catalogue;
  const TournamentSettings& settings;
  RandomGenerator& rng;
  Seam& seam;
  uint8_t fg = 7;
  uint8_t bg = 0;
};

// One line of the rig display.
struct RigLine {
  int row = 0;
  std::string text;
  bool operator==(const RigLine&) const = default;
};

// The rig display, rows 3 to 10, each written at column 1 in colour 7.
std::vector<RigLine> RigLines(const PlayerSession& player, const Catalogue& catalogue);

// The check before a cast: every missing part writes its line at column 40 and sounds the error;
// when any did, a key is awaited. True when the rig is ready to cast.
bool RigCheck(const PlayerSession& player, Seam& seam, uint8_t bg);

// Whether a bait or lure is fished on a hook (baits and lures 1..29 and the lure 42).
bool RigNeedsHook(uint8_t item);
bool Owns(const Character& character, uint8_t item);

// --- the bait and lure list: the baits, then the lures, in two columns ---
int BaitListCount(const Catalogue& catalogue);
uint8_t BaitListItem(const Catalogue& catalogue, int entry);
// The entry the list starts on: the bait or lure on the rig, else the remembered last bait.
int BaitListStart(const PlayerSession& player, const Catalogue& catalogue, uint8_t lastBait);
// With a bait on the hook: warns that it will be lost and asks; true when the rig may be rebaited.
bool ConfirmRebait(RigContext& rig);
// Puts the chosen bait or lure on (refusals shown through the seam).
void PutOnBait(RigContext& rig, uint8_t item);

// --- line ---
// Line on the reel goes back to the inventory in units of 100 feet (a part unit by chance) and
// the reel is left empty.
void ReturnLine(PlayerSession& player, Character& character, RandomGenerator& rng);
int LineListCount(const Catalogue& catalogue);
uint8_t LineListItem(int entry);
int LineListStart(const PlayerSession& player);
// Spools line of the chosen item onto the reel: as much as the reel holds or the units owned.
void SpoolLine(RigContext& rig, uint8_t lineItem);

// --- rods: the casting rods, then their spinning versions ---
int RodListCount(const Catalogue& catalogue);
uint8_t RodListItem(const Catalogue& catalogue, int entry);
int RodListStart(const PlayerSession& player, const Catalogue& catalogue);
bool IsSpinningRodItem(const Catalogue& catalogue, uint8_t rodItem);
void ChangeRod(RigContext& rig, uint8_t rodItem);

// --- reels ---
int ReelListCount(const Catalogue& catalogue);
uint8_t ReelListItem(int entry);
int ReelListStart(const PlayerSession& player);
void ChangeReel(RigContext& rig, uint8_t reelItem);

// --- sinkers, bobbers and the misc item (items 182 to 186) ---
void AddMiscItem(RigContext& rig, uint8_t item);
void RemoveMiscItem(RigContext& rig, uint8_t item);

// The bobber depth question, starting from `depth`: arrows change it, Space types it, Enter
// takes it, Esc keeps `depth`.
uint8_t AskBobberDepth(RigContext& rig, uint8_t depth);

}  // namespace tanglefin
