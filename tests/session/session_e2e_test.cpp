// A whole session from a headless script, with and without a graphics adapter: a new character
// fishes City Park Lake in relaxing mode, walks to a moored boat, takes it, ends the session with
// F10, goes through the report screens and asks for a transcript.
#include <gtest/gtest.h>

#include "session_fixture.h"
#include "shell/startup.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

class SessionEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndToEnd, ANewCharacterTakesABoatAndEndsWithF10) {
  const int adapter = GetParam();
  // The way to the boat, looked up on the shipped world.
  TestGame scout;
  InstallGame(scout);
  LoadCatalogue(scout);
  scout.game.world.WorldNumber = 1;
  ASSERT_TRUE(LoadWorld(scout.game));
  for (int t = 1; t <= 128; ++t) scout.game.world.TileTerrain[t] = static_cast<uint8_t>(t);
  const World& w = scout.game.world;
  const std::vector<std::string> walk = WalkOnFoot(w, [&w](int x, int y) {
    const int c = CellAt(w, x, y);
    return c >= 26 && c <= 28;  // a moored boat
  });
  ASSERT_FALSE(walk.empty()) << "no moored boat within walking reach of the start";

  std::string script = "adapter " + std::to_string(adapter) + "\n";
  script += "keys Space Space\n";  // the title and the screensaver
  script += "key 4\nkey Enter\ntext Bob Smith\nkey Enter\nkey Enter\nkey Space\n";  // a character
  script += "keys 1 Enter 1 Enter Enter\n";  // Go Fishin', relaxing, Bob
  script += "keys 1 Enter Enter\n";          // fish at City Park Lake, two hours
  script += "key Space\n";                   // the special regulations
  for (const std::string& k : walk) script += "key " + k + "\n";
  script += "key E\n";  // into the boat
  script += "key F10\n";
  TestGame t(static_cast<uint8_t>(adapter));
  script += "dump-text " + t.dir.File("map.txt") + "\n";
  script += "dump-png " + t.dir.File("map.png") + "\n";
  script += "key y\n";                   // "Are you sure you want to end now?"
  script += "key n\nkey Enter\n";        // a skunked session is shamed (not anonymous), the records
  script += "keys Space Space Space\n";  // the report's pauses
  script += "key y\nkey Enter\nkey Space\n";  // a transcript in the game directory
  script += "keys Space Space\n";             // the floppy reminder, back to main
  script += "keys 8 Enter Space\n";           // exit
  InstallGame(t);
  std::string error;
  ASSERT_TRUE(t.platform.LoadScript(script, error)) << error;
  int code = -1;
  try {
    Main(t.game);
  } catch (const ProgramExit& e) {
    code = e.code;
  } catch (const ScriptEnded&) {
    code = -2;
  }
  ASSERT_EQ(code, 0);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);

  if (adapter == 0) {
    // The 40-column map: the step into the boat said so, and F10 asks on row 24.
    const auto map = DumpRows(t, "map.txt");
    EXPECT_EQ(map[21].substr(0, 10), "Enter Boat");
    EXPECT_EQ(map[23].substr(0, 40), "Are you sure you want to end now? (Y/N):");
  }

  const Character bob = ReadCharacterFile(t, "Bob_Smit.C2");
  const Character fresh = NewCharacter("Bob Smith");
  EXPECT_EQ(bob.HoursFished, 2);
  for (int i = 1; i <= 256; ++i) EXPECT_EQ(bob.Inventory[i], fresh.Inventory[i]) << "item " << i;
  EXPECT_DOUBLE_EQ(bob.Money, 47.00);  // no fish: no fees, no winnings
  EXPECT_EQ(bob.HoleStock[1], 13);     // every hole restocked by one
  EXPECT_EQ(bob.CharacterWorld, 1);

  const std::vector<uint8_t> bytes = t.dir.Read("Bob_Smit.2");
  const std::string transcript(bytes.begin(), bytes.end());
  EXPECT_EQ(transcript.substr(0, 26), "Angler: Bob Smith         ");
  EXPECT_NE(transcript.find("\r\nWorld: City Park Lake"), std::string::npos);
  EXPECT_NE(transcript.find("\r\nHours Fished: 2\r\nYou got skunked! What a shame!\r\n"),
            std::string::npos);
  EXPECT_NE(transcript.find("\r\n0 fish got away!\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Adapters, SessionEndToEnd, ::testing::Values(0, 9), [](const auto& info) {
  return info.param == 0 ? std::string("TextOnly") : std::string("Vga");
});

}  // namespace
}  // namespace tanglefin
