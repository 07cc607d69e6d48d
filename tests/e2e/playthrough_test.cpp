// A whole playthrough from a headless script on each adapter, kept as a replay: a new character
// buys a rod, a reel, line and bait, walks to the nearest hole, rigs, casts, sets the hook on a
// bite, fights and lands a fish, leaves the hole and ends the session with F10. The script and the
// screens it shows are kept in tests/e2e/replays/; TANGLEFIN_UPDATE_REPLAYS=1 plays the fish anew
// (an angler that watches the line) and writes them again.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <iostream>
#include "session/session_fixture.h"
#include "world/worldfile.h"
namespace tanglefin {
namespace {

// An angler that watches the line: while the game runs out of script in the fishing action it
// sets the hook on a bite and fights a hooked fish, and keeps what it typed as script lines.
struct AnglerPlatform : HeadlessPlatform {
  AnglerPlatform(const std::string& dir, uint8_t adapter, Game*& g)
      : HeadlessPlatform(dir, adapter), game(g) {}
  Game*& game;
  std::vector<std::string> typed;
  int64_t lastRead = 0;
  int fightStep = 0;
  bool hooked = false, landed = false;
  std::string ending;
  void Ending() {
    if (KeysLeft() == 0 && game && !game->fishingAction.Line.has_value() && hooked && !ending.empty()) {
      std::string error;
      LoadScript(ending, error);
      typed.push_back(ending);
      ending.clear();
    }
  }
  uint8_t ReadKey() override {
    Ending();
    if (KeysLeft() == 0 && game && game->fishingAction.Line.has_value() && typed.size() < 20000) {
      // A message waiting for a key or a question ("Cast to same spot (Y/N)"): N does both.
      PushKey('n');
      typed.push_back("key n");
    }
    const uint8_t k = HeadlessPlatform::ReadKey();
    lastRead = NowUs();
    return k;
  }
  bool WaitKeyUntil(int64_t deadlineUs) override {
    Ending();
    if (KeysLeft() == 0 && game && game->fishingAction.Line.has_value()) {
      const ActionState& a = game->fishingAction.Action;
      if (a.HookedSlot != 0) hooked = true;
      const char* key = nullptr;
      if (a.HookedSlot != 0) {
        static const char* const kFight[] = {"Space", "Enter", "Enter"};
        key = kFight[fightStep++ % 3];
      } else if (a.BitingSlot != 0) {
        key = "Space";
      }
      if (key && deadlineUs > NowUs()) {
        const int64_t ms = (deadlineUs - lastRead + 999) / 1000;
        PushWait(static_cast<int>(ms));
        if (std::string(key) == "Space") PushKey(32); else PushKey(13);
        typed.push_back("wait " + std::to_string(ms));
        typed.push_back(std::string("key ") + key);
        return HeadlessPlatform::WaitKeyUntil(deadlineUs);
      }
      if (deadlineUs > NowUs()) AdvanceForSpeaker(deadlineUs - NowUs());
      return false;
    }
    return HeadlessPlatform::WaitKeyUntil(deadlineUs);
  }
};


const std::string kReplays = std::string(TANGLEFIN_SOURCE_DIR) + "/tests/e2e/replays/";

// The start of the playthrough, up to the cast: the walk is found on the shipped world.
std::string Prefix(int adapter) {
  TestGame scout;
  InstallGame(scout);
  LoadCatalogue(scout);
  scout.game.world.WorldNumber = 1;
  if (!LoadWorld(scout.game)) return "";
  for (int t = 1; t <= 128; ++t) scout.game.world.TileTerrain[t] = static_cast<uint8_t>(t);
  const World& w = scout.game.world;
  const auto walk = WalkOnFoot(w, [&w](int x, int y) { return HoleAt(w, x, y) != 0; });
  if (walk.empty()) return "";
  std::string script = "adapter " + std::to_string(adapter) + "\ntime 09:05:00.00\n";
  script +=
      "keys Space Space\nkey 4\nkey Enter\ntext Bob Smith\nkey Enter\nkey Enter\nkey Space\n"
      "keys 1 Enter 1 Enter Enter\n"          // Go Fishin', relaxing, Bob
      "keys 3 Enter 2 Enter\n"                // the store: buy
      "keys 6 Enter 1 Enter\ntext 1\nkeys Enter n Space\n"  // a spinning starter rod
      "keys 7 Enter 1 Enter\ntext 1\nkeys Enter Space\n"    // a spinning reel
      "keys 2 Enter 3 Enter\ntext 1\nkeys Enter Space\n"    // 100 ft of 6 lb line
      "keys 1 Enter 1 Enter\ntext 10\nkeys Enter Space\n"   // ten night crawlers
      "keys A Enter 3 Enter\n"                              // out of the store
      "keys 1 Enter Enter Space\n";                         // fish two hours, the regulations
  for (const auto& k : walk) script += "key " + k + "\n";
  script += "key y\nkey Enter\n";  // fish here, ready
  // The rig: the spinning rod, the reel, the line, the bait; then cast where aimed.
  script += "keys 3 Enter 3 Enter 9 Enter 5 Enter 1 Enter 2 Enter 3 Enter 1 Enter 1 Enter 7 Enter\n";
  script += "keys 1 Enter Enter\n";
  return script;
}

// After the fish: out of the hole, F10, and the report's first questions.
const char* const kEnding =
    "keys 6 Enter\nkey F10\nkey y\ndump-text @DIR@/report1.txt\nkey n\n"
    "dump-text @DIR@/report2.txt\n";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Plays the fish with the watching angler and gives the whole script.
std::string Record(int adapter) {
  const std::string prefix = Prefix(adapter);
  Game* gp = nullptr;
  TempDir dir;
  AnglerPlatform platform(dir.Path().string(), static_cast<uint8_t>(adapter), gp);
  Game game(platform);
  game.display.DisplayAdapter = static_cast<uint8_t>(adapter);
  gp = &game;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TANGLEFIN_BINARY_DIR) + "/game"))
    std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
  std::string error;
  if (!platform.LoadScript(prefix, error)) return "";
  platform.ending = Replace(kEnding, "@DIR@", dir.Path().string());
  try {
    Main(game);
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
  }
  std::string script = prefix;
  for (size_t i = 0; i + 1 < platform.typed.size(); ++i) script += platform.typed[i] + "\n";
  return platform.hooked ? script + kEnding : "";
}

class Playthrough : public ::testing::TestWithParam<int> {};

TEST_P(Playthrough, ANewAnglerLandsAFishAndEndsTheSession) {
  const int adapter = GetParam();
  const std::string name = kReplays + (adapter == 0 ? "text" : "vga");
  const bool update = std::getenv("TANGLEFIN_UPDATE_REPLAYS") != nullptr;
  if (update) WriteText(name + "_script.txt", Record(adapter));
  const std::string script = ReadText(name + "_script.txt");
  ASSERT_FALSE(script.empty()) << "no replay at " << name << "_script.txt";
  // The replay still walks the way the world has now.
  const std::string prefix = Prefix(adapter);
  ASSERT_FALSE(prefix.empty()) << "no hole within walking reach of the start";
  EXPECT_EQ(script.substr(0, prefix.size()), prefix) << "the world changed: update the replays";

  TestGame t(static_cast<uint8_t>(adapter));
  InstallGame(t);
  std::string error;
  ASSERT_TRUE(t.platform.LoadScript(Replace(script, "@DIR@", t.dir.Path().string()), error)) << error;
  try {
    Main(t.game);
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
  for (const char* dump : {"report1.txt", "report2.txt"}) {
    const std::string shown = ReadText(t.dir.File(dump));
    ASSERT_FALSE(shown.empty()) << dump;
    const std::string expectedPath = name + "_" + dump;
    if (update) WriteText(expectedPath, shown);
    EXPECT_EQ(shown, ReadText(expectedPath)) << dump << " differs from " << expectedPath;
  }
  // The landed fish is on the report: it broke the empty records.
  const auto report = DumpRows(t, "report1.txt");
  EXPECT_TRUE(AnyRowStarts(report, "The fishing session is over!"));
  EXPECT_TRUE(AnyRowStarts(report, "Bob Smith                 broke a Top 20 Record, rank: 1 !"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, Playthrough, ::testing::Values(0, 9), [](const auto& info) {
  return info.param == 0 ? std::string("TextOnly") : std::string("Vga");
});

}  // namespace
}  // namespace tanglefin
