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

namespace {

void ReadGrid(ByteStream& in, Table<Table<uint8_t, 1, 10>, 1, 10>& grid) {
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) grid[x][y] = in.Next();
}

void WriteGrid(std::vector<uint8_t>& out, const Table<Table<uint8_t, 1, 10>, 1, 10>& grid) {
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) out.push_back(grid[x][y]);
}

// Tile pixels in the file form: per row 16 bytes, pixel j in the low and j + 16 in the high bits.
void ReadTilePixels(ByteStream& in, std::vector<uint8_t>& raw) {
  raw.assign(kTileRawBytes, 0);
  for (int y = 1; y <= kTileHeight; ++y)
    for (int j = 1; j <= 16; ++j) {
      const uint8_t b = in.Next();
      raw[static_cast<size_t>((j - 1) * kTileHeight + (y - 1))] = b & 15;
      raw[static_cast<size_t>((j + 15) * kTileHeight + (y - 1))] = b >> 4;
    }
}

void WriteTilePixels(std::vector<uint8_t>& out, const std::vector<uint8_t>& raw) {
  for (int y = 1; y <= kTileHeight; ++y)
    for (int j = 1; j <= 16; ++j) {
      const auto at = [&](int x) -> uint8_t {
        const size_t i = static_cast<size_t>((x - 1) * kTileHeight + (y - 1));
        return i < raw.size() ? raw[i] & 15 : 0;
      };
      out.push_back(static_cast<uint8_t>(at(j + 16) << 4 | at(j)));
    }
}

}  // namespace

std::vector<uint8_t> EncodeTilePixels(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out;
  WriteTilePixels(out, raw);
  return out;
}

std::string WorldFileName(int number) { return "world" + std::to_string(number) + ".tq2"; }

WorldHeader DecodeWorldHeader(ByteStream& in, World& w, bool user) {
  WorldHeader h;
  if (user) h.kind = in.Next();
  h.check = in.Next();
  h.code = in.Next();
  w.StockBase = static_cast<uint16_t>(h.code + (user ? 220 : 0));
  w.WorldName = ReadScrambledText(in, 25);
  w.UserWorldRule.clear();
  if (user) {
    w.UserWorldAuthor = ReadScrambledText(in, 25);
    w.UserWorldPrice = ReadScrambledReal(in);
    w.FishOnlyOnce = in.Next();
    w.NoJetBoats = in.Next();
    if (in.Next() != 0) w.UserWorldRule = ReadScrambledText(in, 25);
  }
  w.StoreName = ReadScrambledText(in, 25);
  w.StoreStock.reset();
  for (int byte = 0; byte < 32; ++byte) {
    const uint8_t b = in.Next();
    for (int bit = 0; bit < 8; ++bit)
      if (b & (1 << bit)) w.StoreStock.set(static_cast<size_t>(byte * 8 + bit));
  }
  return h;
}

WorldFault DecodeWorldBody(ByteStream& in, World& w, int number) {
  ResetSpeciesMap(w);
  if (number >= 20) {
    const uint8_t flag = in.Next();
    if (flag != 247)
      for (int i = 1; i <= 32; ++i) w.SpeciesMap[i] = in.Next();
  }
  uint8_t p[6];
  for (uint8_t& b : p) b = in.Next();
  if (number <= 8) {
    w.StartX = p[0], w.StartY = p[1], w.BoatX = p[2], w.BoatY = p[3], w.TakeoutX = p[4],
    w.TakeoutY = p[5];
  } else {
    w.StartX = static_cast<uint8_t>(p[0] + 1), w.StartY = static_cast<uint8_t>(p[1] + 1);
    w.TakeoutX = static_cast<uint8_t>(p[2] + 1), w.TakeoutY = static_cast<uint8_t>(p[3] + 1);
    w.BoatX = static_cast<uint8_t>(p[4] + 1), w.BoatY = static_cast<uint8_t>(p[5] + 1);
  }
  const uint8_t regionCount = in.Next();
  w.MapRegions.clear();
  long cells = 1;
  for (int r = 0; r < regionCount; ++r) {
    MapRegion m;
    m.X0 = in.Next();
    m.Y0 = in.Next();
    m.Width = in.Next();
    m.Height = in.Next();
    const uint8_t high = in.Next();
    m.FirstCell = static_cast<uint16_t>(high << 8 | in.Next());
    cells += static_cast<long>(m.Width) * m.Height;
    w.MapRegions.push_back(m);
  }
  // The cell buffer holds 16,384 cells; a larger map, or a region reaching outside the cells the
  // file holds, is refused rather than read past the buffer.
  if (cells > kMapCellBuffer) return WorldFault::kTooManyCells;
  for (const MapRegion& m : w.MapRegions)
    if (m.Width > 0 && m.Height > 0 &&
        (m.FirstCell < 1 || m.FirstCell + static_cast<long>(m.Width) * m.Height - 1 > cells))
      return WorldFault::kRegionOutside;
  w.CellCount = static_cast<uint16_t>(cells);
  std::fill(w.MapCells.begin(), w.MapCells.end(), 0);
  for (long i = 0; i < cells; ++i) w.MapCells[static_cast<size_t>(i)] = in.Next();
  w.HoleCount = in.Next();
  for (int h = 1; h <= w.HoleCount; ++h) {
    Hole& hole = w.Holes[h];
    hole.Name = ReadScrambledText(in, 25).substr(0, 24);
    hole.X = in.Next();
    hole.Y = in.Next();
    hole.SnagFactor = in.Next();
    hole.WaterClarity = in.Next();
    hole.StockCap = in.Next();
    hole.BiteBonus = in.Next();
    for (int i = 1; i <= 33; ++i) hole.SpeciesStock[i] = in.Next();
    ReadGrid(in, hole.Grid);
    for (int i = 1; i <= 10; ++i) hole.DepthByX[i] = static_cast<int8_t>(in.Next());
    for (int i = 1; i <= 10; ++i) hole.DepthByY[i] = static_cast<int8_t>(in.Next());
  }
  const uint8_t rapidsCount = in.Next();
  w.Rapids.assign(rapidsCount, RapidsRecord{});
  for (RapidsRecord& r : w.Rapids) {
    r.X = in.Next();
    r.Y = in.Next();
    r.Direction = in.Next();
    ReadGrid(in, r.Grid);
  }
  const uint8_t high = in.Next();
  const int tour = high << 8 | in.Next();
  w.HasTakeoutTour = tour > 0 ? 1 : 0;
  w.TakeoutTour.clear();
  for (int i = 0; i < tour; ++i) w.TakeoutTour.push_back(in.Next());
  w.OwnTiles.clear();
  while (!in.AtEnd()) {
    const uint8_t t = in.Next();
    const uint8_t terrain = in.Next();
    const uint8_t seconds = in.Next();
    std::vector<uint8_t> raw;
    ReadTilePixels(in, raw);
    if (t < 1 || t > 128) continue;  // a tile number with no place in the tile set is skipped
    w.TileTerrain[t] = terrain;
    w.TileClass[t][3] = seconds;
    w.TileRaw[t] = std::move(raw);
    w.TileUsed.set(t);
    w.OwnTiles.push_back(t);
  }
  return WorldFault::kNone;
}

std::vector<uint8_t> EncodeWorldFile(const World& w, int number, const WorldHeader& h) {
  std::vector<uint8_t> out;
  const bool user = number > 30;
  if (user) out.push_back(h.kind);
  out.push_back(h.check);
  out.push_back(h.code);
  WriteScrambledText(out, w.WorldName);
  if (user) {
    WriteScrambledText(out, w.UserWorldAuthor);
    WriteScrambledReal(out, w.UserWorldPrice);
    out.push_back(w.FishOnlyOnce);
    out.push_back(w.NoJetBoats);
    const bool rule = !TrimRight(w.UserWorldRule).empty();
    out.push_back(rule ? 1 : 0);
    if (rule) WriteScrambledText(out, w.UserWorldRule);
  }
  WriteScrambledText(out, w.StoreName);
  for (int byte = 0; byte < 32; ++byte) {
    uint8_t b = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (w.StoreStock.test(static_cast<size_t>(byte * 8 + bit)))
        b |= static_cast<uint8_t>(1 << bit);
    out.push_back(b);
  }
  if (number >= 20) {
    bool identity = true;
    for (int i = 1; i <= 32; ++i) identity = identity && w.SpeciesMap[i] == i;
    out.push_back(identity ? 247 : 0);
    if (!identity)
      for (int i = 1; i <= 32; ++i) out.push_back(w.SpeciesMap[i]);
  }
  if (number <= 8) {
    out.insert(out.end(), {w.StartX, w.StartY, w.BoatX, w.BoatY, w.TakeoutX, w.TakeoutY});
  } else {
    for (uint8_t v : {w.StartX, w.StartY, w.TakeoutX, w.TakeoutY, w.BoatX, w.BoatY})
      out.push_back(static_cast<uint8_t>(v - 1));
  }
  out.push_back(static_cast<uint8_t>(w.MapRegions.size()));
  for (const MapRegion& m : w.MapRegions)
    out.insert(out.end(), {m.X0, m.Y0, m.Width, m.Height, static_cast<uint8_t>(m.FirstCell >> 8),
                           static_cast<uint8_t>(m.FirstCell & 0xFF)});
  out.insert(out.end(), w.MapCells.begin(), w.MapCells.begin() + w.CellCount);
  out.push_back(w.HoleCount);
  for (int i = 1; i <= w.HoleCount; ++i) {
    const Hole& hole = w.Holes[i];
    WriteScrambledText(out, hole.Name);
    out.insert(out.end(),
               {hole.X, hole.Y, hole.SnagFactor, hole.WaterClarity, hole.StockCap, hole.BiteBonus});
    for (int s = 1; s <= 33; ++s) out.push_back(hole.SpeciesStock[s]);
    WriteGrid(out, hole.Grid);
    for (int x = 1; x <= 10; ++x) out.push_back(static_cast<uint8_t>(hole.DepthByX[x]));
    for (int y = 1; y <= 10; ++y) out.push_back(static_cast<uint8_t>(hole.DepthByY[y]));
  }
  out.push_back(static_cast<uint8_t>(w.Rapids.size()));
  for (const RapidsRecord& r : w.Rapids) {
    out.insert(out.end(), {r.X, r.Y, r.Direction});
    WriteGrid(out, r.Grid);
  }
  out.push_back(static_cast<uint8_t>(w.TakeoutTour.size() >> 8));
  out.push_back(static_cast<uint8_t>(w.TakeoutTour.size() & 0xFF));
  out.insert(out.end(), w.TakeoutTour.begin(), w.TakeoutTour.end());
  for (uint8_t t : w.OwnTiles) {
    out.insert(out.end(), {t, w.TileTerrain[t], w.TileClass[t][3]});
    WriteTilePixels(out, w.TileRaw[t]);
  }
  return out;
}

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

void DecodeTileClasses(ByteStream& in, World& w) {
  w.TileUsed.reset();
  for (int i = 0; i < 73; ++i) {
    const uint8_t t = in.Next();
    const uint8_t b3 = in.Next(), b1 = in.Next(), b2 = in.Next();
    if (t >= 1 && t <= 135) {
      w.TileClass[t][3] = b3;
      w.TileClass[t][1] = b1;
      w.TileClass[t][2] = b2;
    }
    // Every number read is used, 0 too; numbers past the set's 0..135 have no place in it.
    if (t <= 135) w.TileUsed.set(t);
  }
}

void DecodeTileImages(ByteStream& in, World& w) {
  // Records up to the first one numbered 102 or more; a file that ends before it stops there.
  for (bool first = true; first || !in.AtEnd(); first = false) {
    const uint8_t t = in.Next();
    std::vector<uint8_t> raw;
    ReadTilePixels(in, raw);
    if (t >= 1 && t <= 128) w.TileRaw[t] = std::move(raw);
    if (t >= 102) break;
  }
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
