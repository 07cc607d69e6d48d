// The play menu: relaxing or tournament, the player's own menu, choosing a tournament's world,
// and setting a session up until the graphics screen is ready for the map.
#include "session/play_menu.h"
#include "shell/text.h"

#include <cstdio>

#include "catalogue/codec.h"
#include "character/character_file.h"
#include "character/species_names.h"
#include "character/store.h"
#include "character/travel.h"
#include "extras/sound.h"
#include "session/session_end.h"
#include "session/tournament_options.h"
#include "session/turn_loop.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/graphics.h"
#include "world/map_view.h"
#include "world/worldfile.h"

namespace tanglefin {

namespace {

void Line(Game& game, int col, int row, const std::string& text) {
  WriteTextAt(game, col, row, text, game.display.TextFg, game.display.TextBg);
}

uint8_t TicketFor(int world) {
  return static_cast<uint8_t>(world <= 8 ? world + 195 : world + 184);
}

// The user world a character stands at, read through its companion file: its name, or nothing.
std::optional<std::string> KnownUserWorld(Game& game, int player) {
  const auto file = ReadCompanionWorldFile(game, player);
  if (!file) return std::nullopt;
  auto world = game.files().Open(*file, 64);
  if (!world || world->Next() != kUserWorldKind) return std::nullopt;
  world->Next();
  world->Next();
  game.world.UserWorldFile = *file;
  return ReadScrambledText(*world, 25);
}

// The relaxing player's menu; true when the session is to start.
bool PlayerMenu(Game& game) {
  Character& c = game.CharacterSlots[1];
  uint8_t choice = 1;
  for (;;) {
    ClrScr(game);
    Line(game, 15, 7, "Player: " + TrimRight(c.Name));
    std::string worldName;
    bool known = true;
    if (game.world.WorldNumber > 30) {
      const auto name = KnownUserWorld(game, 1);
      if (!name) {
        known = false;
        Line(game, 1, 5, "You are at an unknown user-created world.  Cannot fish there now.");
        Line(game, 1, 6, "Want to return to City Park Lake? (Y/N): ");
        if (AskYesNo(game) == 0) return false;
        game.world.WorldNumber = 1;
        c.CharacterWorld = 1;
        SaveCharacter(game, 1);
        continue;
      }
      worldName = *name;
    } else {
      worldName = BuiltInWorldName(game, game.world.WorldNumber);
    }
    SetMenuLines(game, {"1. Fish at " + (known ? worldName : std::string("Not Avail")),
                        "2. Inventory", "3. Visit Local Store", "4. Move To Another World",
                        "5. Player Statistics", "6. Modify Species Names", "7. Back To Main Menu"});
    Menu(game, 7, 15, 10, 0, choice);
    switch (choice) {
      case 1:
        return known;
      case 2:
        ShowInventory(game, 1);
        break;
      case 3:
        VisitStore(game, 1);
        break;
      case 4:
        MoveToWorld(game, 1);
        SaveCharacter(game, 1);
        break;
      case 5:
        ShowCharacterStatistics(game, 1);
        break;
      case 6:
        ChooseSpeciesNames(game, 1);
        break;
      default:
        return false;  // 7 or Esc
    }
    if (choice == 0) return false;
  }
}

// The tournament selection; true when the session is to start.
bool TournamentSelection(Game& game) {
  TournamentSettings& ts = game.Session.TournamentSettings;
  Line(game, 1, 6, "For a tournament, each player must either be at the desired world or have a");
  Line(game, 1, 7, "ticket to the world.");
  Line(game, 1, 8, "Are you ready (Y/N): ");
  if (AskYesNo(game) == 0) return false;
  ts.IsTournament = 1;
  auto& lines = game.console.MenuLines;
  for (int i = 1; i <= 4; ++i) lines[i] = std::to_string(i) + " Player";
  Line(game, 20, 10, "Select number of players (1-4)");
  uint8_t players = 2;
  Menu(game, 4, 25, 10, 0, players);
  ts.PlayerCount = players == 0 ? 1 : players;
  if (ts.PlayerCount == 1) {
    Line(game, 1, 16, "Gee, I wonder who the winner will be!");
    WaitKey(game);
  }
  for (int slot = 1; slot <= ts.PlayerCount; ++slot) {
    game.FailureFlag = 0;
    SelectCharacter(game, slot);
    if (game.FailureFlag == 69) return false;
    for (int earlier = 1; earlier < slot; ++earlier)
      if (game.CharacterSlots[earlier].FileName == game.CharacterSlots[slot].FileName) {
        Line(game, 1, 20, "You can't use the same character twice!");
        SoundError(game);
        game.platform.Delay(3000);
        return false;
      }
  }
  // The tournament's world.
  ClrScr(game);
  Line(game, 10, 4, "Tournament at which world: ");
  const Catalogue& cat = game.catalogue;
  const int n = cat.CategoryCount[8];
  lines[1] = "No Tournaments at City Park Lake";
  for (int q = 2; q <= n + 1 && q <= 48; ++q) {
    const int world = q <= 8 ? q : q + 11;
    bool everyone = true;
    for (int p = 1; p <= ts.PlayerCount; ++p) {
      const Character& c = game.CharacterSlots[p];
      everyone = everyone && (c.Inventory[q + 195] > 0 || c.CharacterWorld == world);
    }
    lines[q] = everyone ? ItemName(cat, static_cast<uint8_t>(196 + q - 1)) : "Not Available";
  }
  CountUserWorlds(game);
  lines[n + 2] = game.world.UserWorldCount > 0 ? "User-Created Worlds" : "Not Available";
  uint8_t choice = 2;
  Menu(game, static_cast<uint8_t>(n + 2), 10, 8, 0, choice);
  int world = 0;
  if (choice == n + 2 && lines[n + 2] == "User-Created Worlds") {
    game.FailureFlag = 0;
    const int position = ChooseUserWorld(game);
    bool chosen = game.FailureFlag != 69 && LoadUserWorldHeader(game, position) != 0;
    for (int p = 1; chosen && p <= ts.PlayerCount; ++p) {
      const Character& c = game.CharacterSlots[p];
      if (c.CharacterWorld <= 30 && c.Money < game.world.UserWorldPrice) {
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", game.world.UserWorldPrice);
        Line(game, 1, 20,
             std::string("Each character needs to be at that world or have $") + price);
        SoundError(game);
        WaitKey(game);
        chosen = false;
      }
    }
    // A cancelled or unaffordable world leaves no choice, which is refused like any other.
    if (!chosen) {
      SoundError(game);
      return false;
    }
    world = kUserWorldNumber;
  } else {
    if (choice == 0 || lines[choice].rfind("No", 0) == 0) {
      SoundError(game);
      return false;
    }
    world = choice <= 8 ? choice : choice + 11;
  }
  game.world.WorldNumber = static_cast<uint8_t>(world);
  // Everyone not at the world pays the way there.
  for (int p = 1; p <= ts.PlayerCount; ++p) {
    Character& c = game.CharacterSlots[p];
    if (world == kUserWorldNumber) {
      if (c.CharacterWorld <= 30) c.Money = RoundToReal48(c.Money - game.world.UserWorldPrice);
    } else if (c.CharacterWorld != world) {
      uint8_t& tickets = c.Inventory[TicketFor(world)];
      if (tickets > 0) --tickets;
    }
  }
  ShowTournamentOptions(game);
  return true;
}

}  // namespace

std::string BuiltInWorldName(const Game& game, int world) {
  if (world == 1) return "City Park Lake";
  if ((world >= 2 && world <= 8) || (world >= 20 && world <= 25))
    return ItemName(game.catalogue, TicketFor(world));
  return "";
}

bool StartSession(Game& game) {
  FishingSession& s = game.Session;
  TournamentSettings& ts = s.TournamentSettings;
  ClrScr(game);
  for (int i = 1; i <= 3; ++i) s.TurnHistory[i] = TurnHistory{};  // for players 2..PlayerCount
  if (ts.IsTournament) PayTournamentEntryFees(game);
  Line(game, 1, 9, "Length of session in hours (1-4):");
  SetMenuLines(game, {"1 Hour", "2 Hours", "3 Hours", "4 Hours"});
  uint8_t hours = 2;
  Menu(game, 4, 1, 10, 0, hours);
  s.SessionHours = hours == 0 ? 2 : hours;
  Line(game, 17, 12, "One moment... (be patient!)");
  World& w = game.world;
  for (int t = 1; t <= 128; ++t) w.TileRaw[t].assign(kTileRawBytes, 0);
  LoadTileClasses(game);
  LoadTileImages(game);
  for (int t = 1; t <= 128; ++t) w.TileTerrain[t] = static_cast<uint8_t>(t);
  game.FailureFlag = 0;
  if (!LoadWorld(game)) return false;
  s.StoreStockActive = w.StoreStock;
  PruneTiles(w);

  auto everyoneOwns = [&](int item) {
    for (int p = 1; p <= ts.PlayerCount; ++p)
      if (game.CharacterSlots[p].Inventory[item] == 0) return false;
    return true;
  };
  auto everyoneGivesUp = [&](int item) {
    for (int p = 1; p <= ts.PlayerCount; ++p) --game.CharacterSlots[p].Inventory[item];
  };
  GotoXY(game, 1, 16);
  s.NightFishing = 0;
  if (s.StoreStockActive.test(187) && everyoneOwns(187)) {
    Write(game, "Fish at night? (Y/N)");
    if (AskYesNo(game) == 1) {
      s.NightFishing = 1;
      everyoneGivesUp(187);
    }
  }
  GotoXY(game, 1, 18);
  s.SecondBoat = 0;
  if (s.StoreStockActive.test(188) && everyoneOwns(188)) {
    Write(game, "Rent a second boat? (Y/N)");
    if (AskYesNo(game) == 1) {
      s.SecondBoat = 1;
      everyoneGivesUp(188);
    }
  }

  // The special regulations.
  ClrScr(game);
  if (ts.IsTournament) Line(game, 9, 5, "Remember to return to the weigh-in before time expires.");
  Line(game, 22, 9, "SPECIAL REGULATIONS:");
  Line(game, 17, 11, "No jet skis!");
  Line(game, 17, 12, "No trotlines, limblines, juglines, etc.");
  if (w.WorldNumber <= 30) w.NoJetBoats = IsNoJetBoatWorld(w.WorldNumber) ? 1 : 0;
  if (w.NoJetBoats == 1) Line(game, 17, 13, "No jet boats.");
  if (w.WorldNumber == 8) Line(game, 17, 14, "No motors except at biggest lakes.");
  if (w.WorldNumber == 21) Line(game, 17, 14, "No \"Deliverance\" situations");
  if (w.WorldNumber == 24) Line(game, 17, 14, "No freezing!");
  if (w.WorldNumber > 30) Line(game, 17, 14, TrimRight(w.UserWorldRule));
  Line(game, 13, 20, "Press any key to begin the fishing session...");
  WaitKey(game);

  StartGraphics(game, 1);
  BuildTileImages(game);
  LoadTileTexts(game);
  if (!game.views.map.IconsReady) PrepareIcons(game);
  if (w.WorldNumber == 22) game.catalogue.SpeciesSize[17][kSizeMax] = 110;
  return true;
}

void PlayMenu(Game& game) {
  game.FailureFlag = 0;
  ClrScr(game);
  SetMenuLines(game, {"1. Play in \"Relaxing\" Mode", "2. Play in Tournament Mode",
                      "3. Cancel / Back To Main"});
  uint8_t mode = 1;
  Menu(game, 3, 20, 2, 0, mode);
  if (mode == 0 || mode == 3) return;
  game.Session = FishingSession{};
  TournamentSettings& ts = game.Session.TournamentSettings;
  bool start = false;
  if (mode == 1) {
    ts.IsTournament = 0;
    SelectCharacter(game, 1);
    if (game.FailureFlag == 69) return;
    game.world.WorldNumber = game.CharacterSlots[1].CharacterWorld;
    start = PlayerMenu(game);
  } else {
    start = TournamentSelection(game);
  }
  if (!start) return;
  if (!StartSession(game)) return;
  TurnLoop(game);
  FreeTileImages(game);
  CloseGraphics(game);  // back to the 80 x 25 text screen
  EndSession(game);
}

}  // namespace tanglefin
