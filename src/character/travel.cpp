// The travel menu: tickets to the built-in worlds, staying, and user-made worlds bought with money.
#include "character/travel.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <string>

#include "catalogue/codec.h"
#include "character/character_file.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"
#include "world/worldfile.h"

namespace tanglefin {

namespace {

constexpr const char* kNotAvailable = "Not Available";

std::string Dollars7(double amount) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%7.2f", amount + 0.0);
  return buffer;
}

// The menu position of the world the player is at: 1..8 as they are, 20..25 as 9..14, and any
// other number as itself (a user-made world's position lies beyond the menu).
int CurrentPosition(int world) { return world >= 20 && world <= 25 ? world - 11 : world; }

// The menu's user-world entry at City Park Lake: the chooser, the world's terms, the question.
// True when the player pays and goes.
bool ChooseAndBuyUserWorld(Game& game, int player) {
  World& w = game.world;
  Character& ch = game.CharacterSlots[player];
  const int position = ChooseUserWorld(game);
  if (position == 0) return false;
  if (LoadUserWorldHeader(game, position) == 0) {
    w.WorldNumber = 1;
    return false;
  }
  GotoXY(game, 1, 19);
  WriteLn(game, "Created by: " + w.UserWorldAuthor);
  WriteLn(game, "Price to move to that world is $" + Dollars7(w.UserWorldPrice));
  WriteLn(game, std::string("That world is a ") +
                    (w.FishOnlyOnce == 1 ? "Fish Only Once" : "Base World"));
  if (ch.Money < w.UserWorldPrice) {
    w.WorldNumber = 1;
    WriteLn(game, "You need at least $" + Dollars7(w.UserWorldPrice) + " to move there!");
    SoundError(game);
    WaitKey(game);
    return false;
  }
  Write(game, "Want to move there? (Y/N):");
  if (AskYesNo(game) == 0) {
    w.WorldNumber = 1;
    return false;
  }
  // Without its companion file the character would stand at an unknown world next time, having
  // paid for it: a failed write (already reported) cancels the move.
  if (!WriteCompanionFile(game, player, w.UserWorldFile)) {
    w.WorldNumber = 1;
    return false;
  }
  ch.Money = RoundToReal48(ch.Money - w.UserWorldPrice);
  w.WorldNumber = kUserWorldNumber;
  if (w.FishOnlyOnce == 0) ch.CharacterWorld = kUserWorldNumber;
  return true;
}

}  // namespace

int TravelPositionWorld(int position) { return position <= 8 ? position : position + 11; }

void MoveToWorld(Game& game, int player) {
  World& w = game.world;
  Character& ch = game.CharacterSlots[player];
  auto& lines = game.console.MenuLines;
  const int world = w.WorldNumber;
  const bool atUserWorld = world > 30;
  const bool atHome = world == 1;
  const int current = CurrentPosition(world);

  ClrScr(game);
  WriteTextAt(game, 15, 4, "Move to which world:", game.display.TextFg, game.display.TextBg);
  game.FailureFlag = 0;
  // A world whose file is missing has been reported by the reader; its store offers nothing,
  // but the menu still comes, so the character can go home to City Park Lake (no ticket).
  std::bitset<256> offer;
  if (ReadWorldHeader(game)) {
    CloseDataFile(game);
    offer = w.StoreStock;
  }
  if (atHome) offer.set(204);

  // One entry a ticket; the menu has places for the worlds up to position 14.
  const int trips =
      std::min<int>(game.catalogue.CategoryCount[kTripsCategory], kLastTravelPosition - 1);
  lines[1] = "City Park Lake";
  for (int i = 1; i <= trips; ++i) {
    const int ticket = game.catalogue.CategoryFirst[kTripsCategory] + i - 1;
    const bool offered = ticket >= 1 && ticket <= 255 && ch.Inventory[ticket] >= 1 &&
                         offer.test(static_cast<size_t>(ticket)) && !atUserWorld;
    lines[i + 1] = offered ? ItemName(game.catalogue, static_cast<uint8_t>(196 + i)).substr(0, 47)
                           : kNotAvailable;
  }
  if (!atUserWorld) {
    if (current > 1 && current <= trips + 1)
      lines[current] = ("Stay at " + ItemName(game.catalogue, static_cast<uint8_t>(current + 195)))
                           .substr(0, 47);
    if (atHome) lines[1] = "Stay at City Park Lake";
  }
  CountUserWorlds(game);
  const int userEntry = trips + 2;
  if (w.UserWorldCount == 0)
    lines[userEntry] = kNotAvailable;
  else
    lines[userEntry] = atHome        ? "User-Created Worlds"
                       : atUserWorld ? "Stay at current user-created world"
                                     : kNotAvailable;

  uint8_t choice = static_cast<uint8_t>(atUserWorld                            ? userEntry
                                        : current >= 1 && current <= trips + 1 ? current
                                                                               : 1);
  Menu(game, static_cast<uint8_t>(userEntry), 15, 10, 0, choice);
  if (choice == 0) return;
  if (lines[choice] == kNotAvailable) {
    SoundError(game);
    return;
  }
  if (choice == userEntry) {
    if (atHome) ChooseAndBuyUserWorld(game, player);
    return;
  }
  if (!atUserWorld && choice == current) return;

  // A built-in world: every one but City Park Lake takes its ticket.
  const int position = choice;
  if (position >= 2) {
    uint8_t& tickets = ch.Inventory[position + 195];
    if (tickets > 0) --tickets;
  }
  const int destination = TravelPositionWorld(position);
  w.WorldNumber = static_cast<uint8_t>(destination);
  w.FishOnlyOnce = IsBaseWorld(destination) ? 0 : 1;
  if (w.FishOnlyOnce == 0) ch.CharacterWorld = static_cast<uint8_t>(destination);
}

}  // namespace tanglefin
