// The rig's rules: the rig display, the check before a cast, and every change of the rig.
#include "character/rig_rules.h"

#include <algorithm>

#include "shell/text.h"

namespace tanglefin {

namespace {

constexpr int kCastingRodBase = 124;  // casting rod j of the list is item 124 + j
constexpr int kLineBase = 234;        // line j is item 234 + j
constexpr int kReelBase = 156;        // reel j is item 156 + j

void AddToInventory(Character& character, uint8_t item, int count) {
  if (item == 0 || count <= 0) return;
  // Counts are bytes: a count that would pass 255 stays at 255 instead of wrapping to nothing.
  character.Inventory[item] =
      static_cast<uint8_t>(std::min(255, character.Inventory[item] + count));
}

void TakeFromInventory(Character& character, uint8_t item, int count) {
  if (item == 0 || count <= 0) return;
  character.Inventory[item] = static_cast<uint8_t>(std::max(0, character.Inventory[item] - count));
}

// Shows a refusal on row 23, sounds the error and waits for a key.
void Refuse(RigContext& rig, const std::string& text) {
  rig.seam.Text(1, 23, text, rig.fg, rig.bg);
  rig.seam.Error();
  rig.seam.WaitKey();
}

// A rod or reel changed for an owned one: the old goes back to the inventory, the new comes out
// of it, and the change takes 0.8 minutes.
void SwapRigPart(RigContext& rig, uint8_t& part, uint8_t item) {
  rig.player.TimeLeft -= 0.8;
  AddToInventory(rig.character, part, 1);
  part = item;
  TakeFromInventory(rig.character, item, 1);
}

int ClampEntry(int entry, int count) { return entry < 1 || entry > count ? 1 : entry; }

}  // namespace

bool RigNeedsHook(uint8_t item) { return (item >= 1 && item <= 29) || item == 42; }

bool Owns(const Character& character, uint8_t item) {
  return item != 0 && character.Inventory[item] > 0;
}

bool IsSpinningRodItem(const Catalogue& catalogue, uint8_t rodItem) {
  return rodItem > kCastingRodBase + catalogue.CategoryCount[6];
}

std::vector<RigLine> RigLines(const PlayerSession& p, const Catalogue& cat) {
  std::vector<RigLine> lines;
  const std::string none = "None selected";
  if (p.RodItem == 0)
    lines.push_back({3, "Rod: " + none});
  else if (IsSpinningRodItem(cat, p.RodItem))
    lines.push_back(
        {3, "Spinning Rod: " + ItemName(cat, static_cast<uint8_t>(p.RodItem - kSpinningOffset))});
  else
    lines.push_back({3, "Casting Rod: " + ItemName(cat, p.RodItem)});
  lines.push_back({4, "Reel: " + (p.ReelItem != 0 ? ItemName(cat, p.ReelItem) : none)});
  if (p.LineItem == 0)
    lines.push_back({5, "Line: " + none});
  else
    lines.push_back(
        {5, "Line: " + (p.LineFeet != 0 ? std::to_string(p.LineFeet) + " Ft " : std::string()) +
                ItemName(cat, p.LineItem)});
  lines.push_back({6, "Bait/Lure: " + (p.BaitItem != 0 ? ItemName(cat, p.BaitItem) : none)});
  if (RigNeedsHook(p.BaitItem)) lines.push_back({7, "Hook"});
  if (p.ExtraWeight > 0) lines.push_back({8, "Weight (OZ): " + Fixed(p.ExtraWeight, 5, 3)});
  if (p.BobberItem != 0)
    lines.push_back(
        {9, ItemName(cat, p.BobberItem) + " at " + std::to_string(p.BobberDepth) + " inches"});
  if (p.MiscItem != 0) lines.push_back({10, ItemName(cat, p.MiscItem)});
  return lines;
}

bool RigCheck(const PlayerSession& p, Seam& seam, uint8_t bg) {
  bool missing = false;
  auto fail = [&](int row, const char* text) {
    seam.Text(40, row, text, 7, bg);
    seam.Error();
    missing = true;
  };
  if (p.RodItem == 0) fail(20, "Select a rod!");
  if (p.ReelItem == 0) fail(21, "Select a reel!");
  if (p.LineFeet < 10) fail(22, "Use more line!");
  if (p.BaitItem == 0) fail(23, "Put on bait or a lure first!");
  if (missing) seam.WaitKey();
  return !missing;
}

// --- baits and lures ---

int BaitListCount(const Catalogue& cat) { return cat.CategoryCount[1] + cat.CategoryCount[3]; }

uint8_t BaitListItem(const Catalogue& cat, int entry) {
  const int baits = cat.CategoryCount[1];
  return static_cast<uint8_t>(entry <= baits ? entry : entry - baits + kFirstLure - 1);
}

int BaitListStart(const PlayerSession& p, const Catalogue& cat, uint8_t lastBait) {
  const uint8_t item = p.BaitItem != 0 ? p.BaitItem : lastBait;
  const int entry = item < kFirstLure ? item : item - (kFirstLure - 1) + cat.CategoryCount[1];
  return ClampEntry(entry, BaitListCount(cat));
}

bool ConfirmRebait(RigContext& rig) {
  const uint8_t on = rig.player.BaitItem;
  if (on == 0 || on >= kFirstLure) return true;
  rig.seam.Text(1, 21, "Your current bait will be lost!", rig.fg, rig.bg);
  rig.seam.Text(1, 22, "Still want to rebait (Y/N): ", rig.fg, rig.bg);
  return rig.seam.AskYesNo();
}

void PutOnBait(RigContext& rig, uint8_t item) {
  PlayerSession& p = rig.player;
  if (!Owns(rig.character, item)) return;
  const bool bait = item < kFirstLure;
  if (bait && rig.settings.RigsAllowed == 0) {
    Refuse(rig, "Bait is not allowed in this tournament!");
    return;
  }
  if (RigNeedsHook(item) && !Owns(rig.character, kHookItem)) {
    Refuse(rig, "You need a hook for that bait/lure!");
    return;
  }
  // Every bait put on is counted as used up: it never goes back into the inventory.
  if (bait) ++p.BaitsLost;
  if (p.BaitItem >= kFirstLure) AddToInventory(rig.character, p.BaitItem, 1);
  p.BaitItem = item;
  TakeFromInventory(rig.character, item, 1);
  if (item == 5) {
    rig.seam.Text(1, 23, "Don't let him pinch you!", rig.fg, rig.bg);
    rig.seam.WaitKey();
  } else if (item == 8) {
    const int n = 3 + static_cast<int>(rig.rng.Random(5));
    p.TimeLeft -= n;
    rig.seam.Text(1, 23, "It takes " + std::to_string(n) + " minutes to hook him!", rig.fg, rig.bg);
    rig.seam.Text(1, 24, "They are quite ferocious!", rig.fg, rig.bg);
    rig.seam.WaitKey();
  }
}

// --- line ---

void ReturnLine(PlayerSession& p, Character& character, RandomGenerator& rng) {
  if (p.LineFeet == 0) return;
  int units = p.LineFeet / 100;
  if (static_cast<int>(rng.Random(100)) <= p.LineFeet % 100) ++units;
  AddToInventory(character, p.LineItem, units);
  p.LineFeet = 0;
  p.LineItem = 0;
}

int LineListCount(const Catalogue& cat) { return cat.CategoryCount[2]; }

uint8_t LineListItem(int entry) { return static_cast<uint8_t>(kLineBase + entry); }

int LineListStart(const PlayerSession& p) { return p.LineItem != 0 ? p.LineItem - kLineBase : 1; }

void SpoolLine(RigContext& rig, uint8_t lineItem) {
  PlayerSession& p = rig.player;
  if (p.ReelItem == 0 || !Owns(rig.character, lineItem)) return;
  p.TimeLeft -= 1.8;
  p.LineItem = lineItem;
  const int capacity = ReelCapacity(rig.catalogue, p.ReelItem - kReelBase, LineTestLb(lineItem));
  const int owned = 100 * rig.character.Inventory[lineItem];
  p.LineFeet = static_cast<uint16_t>(std::clamp(std::min(capacity, owned), 0, 65535));
  if (p.LineFeet > 0) TakeFromInventory(rig.character, lineItem, (p.LineFeet - 1) / 100 + 1);
  p.DragPercent = 75;
}

// --- rods ---

int RodListCount(const Catalogue& cat) { return 2 * cat.CategoryCount[6]; }

uint8_t RodListItem(const Catalogue& cat, int entry) {
  const int count = cat.CategoryCount[6];
  return static_cast<uint8_t>(entry <= count ? kCastingRodBase + entry
                                             : kCastingRodBase + entry - count + kSpinningOffset);
}

int RodListStart(const PlayerSession& p, const Catalogue& cat) {
  if (p.RodItem == 0) return 1;
  const int count = cat.CategoryCount[6];
  const int entry = IsSpinningRodItem(cat, p.RodItem)
                        ? p.RodItem - kSpinningOffset - kCastingRodBase + count
                        : p.RodItem - kCastingRodBase;
  return ClampEntry(entry, RodListCount(cat));
}

void ChangeRod(RigContext& rig, uint8_t rodItem) {
  if (Owns(rig.character, rodItem)) SwapRigPart(rig, rig.player.RodItem, rodItem);
}

// --- reels ---

int ReelListCount(const Catalogue& cat) { return cat.CategoryCount[7]; }

uint8_t ReelListItem(int entry) { return static_cast<uint8_t>(kReelBase + entry); }

int ReelListStart(const PlayerSession& p) { return p.ReelItem != 0 ? p.ReelItem - kReelBase : 1; }

void ChangeReel(RigContext& rig, uint8_t reelItem) {
  if (!Owns(rig.character, reelItem)) return;
  SwapRigPart(rig, rig.player.ReelItem, reelItem);
  // The line stays with the old reel: it goes back to the inventory.
  ReturnLine(rig.player, rig.character, rig.rng);
}

// --- sinkers, bobbers and the misc item ---

void AddMiscItem(RigContext& rig, uint8_t item) {
  PlayerSession& p = rig.player;
  if (item < kSmallSinker || item > kMiscRigItem || !Owns(rig.character, item)) return;
  p.TimeLeft -= 0.4;
  switch (item) {
    case kSmallSinker:
    case kLargeSinker:
      // A sinker is pinched on for good: it is used up, and counted with the items used.
      p.ExtraWeight += item == kSmallSinker ? 0.125 : 0.5;
      TakeFromInventory(rig.character, item, 1);
      ++p.ItemsLost;
      break;
    case kMiscRigItem:
      p.MiscItem = kMiscRigItem;
      break;
    default:  // a bobber
      p.BobberItem = item;
      p.BobberDepth = 47;
      p.BobberDepth = AskBobberDepth(rig, p.BobberDepth);
      break;
  }
}

void RemoveMiscItem(RigContext& rig, uint8_t item) {
  PlayerSession& p = rig.player;
  if (item < kSmallSinker || item > kMiscRigItem) return;
  p.TimeLeft -= 0.4;
  switch (item) {
    case kSmallSinker:
    case kLargeSinker:
      p.ExtraWeight = std::max(0.0, p.ExtraWeight - (item == kSmallSinker ? 0.125 : 0.5));
      break;
    case kMiscRigItem:
      p.MiscItem = 0;
      break;
    default:
      p.BobberItem = 0;
      break;
  }
}

uint8_t AskBobberDepth(RigContext& rig, uint8_t depth) {
  Seam& seam = rig.seam;
  seam.Text(20, 13, "Bobber length in inches (1-72): ", rig.fg, rig.bg);
  seam.Text(20, 14, "Arrows change, <Space> enter # directly, <Enter> selects", rig.fg, rig.bg);
  uint8_t n = depth;
  for (;;) {
    seam.Text(30, 15, Whole(n, 2), rig.fg, rig.bg);
    const Key key = seam.ReadKey();
    switch (key.code) {
      case 13:
        return n;
      case 27:
        return depth;
      case 32: {
        // Writing nothing at the value's place puts the cursor there for the typed number.
        seam.Text(30, 15, "", rig.fg, rig.bg);
        const uint8_t typed = seam.ReadSmallNumber();
        if (typed == 0 || typed > 72) {
          seam.Text(20, 15, "Illegal number!  Press any key...", rig.fg, rig.bg);
          seam.Error();
          seam.WaitKey();
          return n;
        }
        return typed;
      }
      case 72:
        n = static_cast<uint8_t>(n + 5);
        break;
      case 80:
        n = static_cast<uint8_t>(n - 5);
        break;
      case 77:
        n = static_cast<uint8_t>(n + 1);
        break;
      case 75:
        n = static_cast<uint8_t>(n - 1);
        break;
      default:
        continue;
    }
    n = std::clamp<uint8_t>(n, 1, 72);
  }
}

}  // namespace tanglefin
