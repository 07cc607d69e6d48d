// World files byte by byte, the world loader with its checks, tiles, and the user-world chooser.
#include "world/worldfile.h"
#include "shell/text.h"

#include <algorithm>

#include "catalogue/codec.h"
#include "catalogue/datafile.h"
#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

bool ReadWorldHeader(Game& game) {
  World& w = game.world;
  const bool user = w.WorldNumber > 30;
  const std::string name = user ? w.UserWorldFile : WorldFileName(w.WorldNumber);
  if (!OpenInputFile(game, name)) {
    CloseDataFile(game);
    ClrScr(game);
    // The braces are part of the message, and a missing user world is named by its number
    // (WORLD35), on purpose (NOT-BUGS.md).
    WriteLn(game, "File WORLD" + std::to_string(w.WorldNumber) +
                      ".TQ2 not found{; put in same directory as .EXE file}");
    game.FailureFlag = 69;
    SoundError(game);
    WaitKey(game);
    return false;
  }
  ByteStream& in = *game.SharedInput.file;
  const WorldHeader h = DecodeWorldHeader(in, w, user);
  const bool foreign = user ? h.kind != kUserWorldKind
                            : (w.WorldNumber >= 1 && w.WorldNumber <= 25 &&
                               h.check != game.shell.WorldCheck[w.WorldNumber]);
  if (foreign) {
    // A file of another installation, or not a world at all: the game cannot go on with it.
    CloseDataFile(game);
    ClrScr(game);
    WriteLn(game,
            user ? "File " + w.UserWorldFile + " is damaged or misnamed!"
                 : "File WORLD" + std::to_string(w.WorldNumber) + ".TQ2 is damaged or misnamed!");
    SoundError(game);
    throw ProgramExit{0};
  }
  // World 5's store keeps this name whatever its file says (NOT-BUGS.md).
  if (w.WorldNumber == 5) w.StoreName = "Southern Flagship Bait+ ";
  return true;
}

bool LoadWorld(Game& game) {
  World& w = game.world;
  w.CellCount = 1;
  if (!ReadWorldHeader(game)) return false;
  const WorldFault fault = DecodeWorldBody(*game.SharedInput.file, w,
                                           w.WorldNumber > 30 ? kUserWorldNumber : w.WorldNumber);
  CloseDataFile(game);
  if (fault != WorldFault::kNone) {
    // A body that does not fit the game's buffers: refused, and the caller returns to its menu.
    ClrScr(game);
    // A user world is named by its own file: there is no WORLD35.TQ2 to look for.
    WriteLn(game, w.WorldNumber > 30 ? "File " + w.UserWorldFile + " is damaged or misnamed!"
                                     : "File WORLD" + std::to_string(w.WorldNumber) +
                                           ".TQ2 is damaged or misnamed!");
    game.FailureFlag = 69;
    SoundError(game);
    WaitKey(game);
    w.MapRegions.clear();
    w.HoleCount = 0;
    w.Rapids.clear();
    return false;
  }
  return true;
}

void LoadTileClasses(Game& game) {
  OpenDataFile(game, "file06.tq3", 6);
  DecodeTileClasses(*game.SharedInput.file, game.world);
  CloseDataFile(game);
}

void LoadTileImages(Game& game) {
  OpenDataFile(game, "file02.tq3", 2);
  DecodeTileImages(*game.SharedInput.file, game.world);
  CloseDataFile(game);
}

void BuildTileImages(Game& game) {
  World& w = game.world;
  Screen& screen = game.screen();
  if (!screen.IsGraphics()) return;
  const int drawPage = screen.ActivePage();
  if (game.display.TwoPages) screen.SetActivePage(game.display.ShowPage);
  for (int t = 128; t >= 1; --t) {
    if (!w.TileUsed.test(static_cast<size_t>(t))) continue;
    int source = t, shiftX = 0, shiftY = 0;
    if (t >= 39 && t <= 47) {
      source = 36 + (t - 39) / 3;
      shiftX = 8 * ((t - 39) % 3 + 1);
    } else if (t >= 48 && t <= 56) {
      source = 36 + (t - 48) / 3;
      static constexpr int kRoll[] = {3, 10, 17};
      shiftY = kRoll[(t - 48) % 3];
    }
    const std::vector<uint8_t>& raw = w.TileRaw[source];
    for (int j = 1; j <= kTileWidth; ++j)
      for (int i = 1; i <= kTileHeight; ++i) {
        const int col = (j + shiftX - 1) % kTileWidth + 1;
        const int row = (i + shiftY - 1) % kTileHeight + 1;
        const size_t at = static_cast<size_t>((col - 1) * kTileHeight + (row - 1));
        screen.PutPixel(j, i, at < raw.size() ? raw[at] : 0);
      }
    game.views.map.TileImage[t] = screen.GetImage(1, 1, kTileWidth, kTileHeight);
    // The current variants are built from their base tile, which is freed last (t runs down).
    w.TileRaw[t].clear();
  }
  screen.SetActivePage(drawPage);
}

void FreeTileImages(Game& game) {
  for (int t = 1; t <= 128; ++t) game.views.map.TileImage[t] = Image{};
}

void CountUserWorlds(Game& game) {
  const size_t n = game.files().List("", "*.UW2").size();
  game.world.UserWorldCount = static_cast<uint8_t>(std::min<size_t>(n, 255));
}

void ListFiles(Game& game, const std::string& pattern, int& next, int last) {
  last = std::min(last, 50);
  for (const std::string& name : game.files().List("", pattern)) {
    if (next > last) break;
    game.console.MenuLines[next++] = name.substr(0, 47);
  }
}

namespace {

// The names of the user worlds from the s-th on, at most 16.
std::vector<std::string> UserWorldPage(Game& game, int s) {
  const std::vector<std::string> all = game.files().List("", "*.UW2");
  std::vector<std::string> page;
  for (size_t i = static_cast<size_t>(s - 1); i < all.size() && page.size() < 16; ++i)
    page.push_back(all[i]);
  return page;
}

}  // namespace

int ChooseUserWorld(Game& game) {
  int s = 1;
  uint8_t selection = 1;
  auto& lines = game.console.MenuLines;
  for (;;) {
    const std::vector<std::string> names = UserWorldPage(game, s);
    const int k = static_cast<int>(names.size()) + 1;
    std::vector<bool> unusable(static_cast<size_t>(k + 2), false);
    for (int i = 1; i < k; ++i) {
      auto file = game.files().Open(names[static_cast<size_t>(i - 1)], 64);
      if (file && file->Next() == kUserWorldKind) {
        file->Next();
        file->Next();
        lines[i] = ReadScrambledText(*file, 25);
      } else {
        lines[i] = "N/A";
        unusable[static_cast<size_t>(i)] = true;
      }
    }
    lines[k] = k == 17 ? "*More*" : "*Start of list*";
    lines[k + 1] = "*Cancel - Back To Main Menu*";
    ClrScr(game);
    WriteLn(game, "Go to which user world:");
    if (selection > k + 1) selection = 1;
    Menu(game, static_cast<uint8_t>(k + 1), 2, 1, 1, selection);
    const int chosen = selection == 0 ? k + 1 : selection;
    if (chosen == k) {
      // The next page starts on the same line again, when it has one.
      s = k == 17 ? s + 16 : 1;
      continue;
    }
    if (chosen == k + 1 || unusable[static_cast<size_t>(chosen)]) {
      game.FailureFlag = 69;
      return 0;
    }
    return s - 1 + chosen;
  }
}

int LoadUserWorldHeader(Game& game, int position) {
  const std::vector<std::string> all = game.files().List("", "*.UW2");
  if (position < 1 || position > static_cast<int>(all.size())) {
    game.FailureFlag = 69;
    return 0;
  }
  World& w = game.world;
  w.UserWorldFile = all[static_cast<size_t>(position - 1)];
  w.WorldNumber = kUserWorldNumber;
  if (!ReadWorldHeader(game)) return 0;
  CloseDataFile(game);
  return kUserWorldNumber;
}

}  // namespace tanglefin
