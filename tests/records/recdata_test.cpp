// The records compiler: the readable source, its round trips, its faults, and the shipped records.
#include "tools/recdata/recdata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "records/records.h"
#include "records/records_fixture.h"
#include "test_game.h"

namespace tanglefin {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kShippedSource = std::string(TANGLEFIN_SOURCE_DIR) + "/data/records/records.txt";

const char* const kRichSource = R"(# every section, odd names and escapes
[HeaviestFish]
1, 30, 12.75, 28.5, "Zoë Ångström", "Lac Léman"      # UTF-8 becomes code page 437
2, 7, 0.1, 3, "Quote \" and \\", "\x01\xFF at the ends"
[BiggestOfSpecies]
44, 5, 2.5, 0, "Nobody Measured", "Pike Creek"
[MostPoints]
4, 10, 65535, "Max Points", "*User World"
[MostFish]
1, 1, 99, "Busy Bee", "City Park Lake"
[MostOfSpecies]
33, 3, "Odd One", "Somewhere"
[LineClassRecords]
1, 41.3125, 30, "Big Line", "Deep Water"
[MostSpecies]
5, 12, "Variety", "Everywhere"
[HallOfShame]
1, 1.25, "Tiny"
5, 0.3333333333, "Slow"
8, 65535, "Tangled"
)";

TEST(RecordsSource, SourceToFileToSourceKeepsTheContent) {
  for (const std::string& source : {ReadText(kShippedSource), std::string(kRichSource)}) {
    const RecordsTable parsed = ParseRecordsSource(source);
    const std::string again = WriteRecordsSource(DecodeRecords(EncodeRecords(parsed)));
    EXPECT_TRUE(ParseRecordsSource(again) == parsed);
    // The written source is the canonical form: writing it once more changes nothing.
    EXPECT_EQ(WriteRecordsSource(ParseRecordsSource(again)), again);
  }
}

TEST(RecordsSource, FileToSourceToFileKeepsTheBytes) {
  for (uint32_t seed : {21u, 22u, 23u}) {
    const std::vector<uint8_t> bytes = EncodeRecords(VariedRecordsTable(seed));
    const std::string source = WriteRecordsSource(DecodeRecords(bytes));
    EXPECT_EQ(EncodeRecords(ParseRecordsSource(source)), bytes) << seed;
  }
}

TEST(RecordsSource, NamesAreCodePage437) {
  const RecordsTable t = ParseRecordsSource(kRichSource);
  EXPECT_EQ(t.HeaviestFish[1].Angler, FieldText("Zo\x89 \x8F"
                                                "ngstr\x94m",
                                                20));
  EXPECT_EQ(t.HeaviestFish[2].Angler, FieldText("Quote \" and \\", 20));
  EXPECT_EQ(t.HeaviestFish[2].World, FieldText("\x01\xFF at the ends", 25));
  EXPECT_EQ(t.HeaviestFish[2].Weight, RoundToReal48(0.1));
  EXPECT_EQ(t.HallOfShame.LowestHookRatio, RoundToReal48(0.3333333333));
}

TEST(RecordsSource, FaultsNameTheirLine) {
  const struct {
    const char* source;
    const char* fault;
  } cases[] = {
      {"1, 2, 3", "line 1: an entry before the first section header"},
      {"[Trophies]", "line 1: an unknown section [Trophies]"},
      {"[MostFish]\n[MostFish]", "line 2: section [MostFish] given twice"},
      {"[MostFish]\n5, 1, 3, \"a\", \"b\"", "line 2: the hours must be 1..4"},
      {"[MostFish]\n1, 11, 3, \"a\", \"b\"", "line 2: the place must be 1..10"},
      {"[MostFish]\n1, 1, 256, \"a\", \"b\"", "line 2: the fish must be 0..255"},
      {"[MostFish]\n1, 1, 3, \"a\"", "line 2: expected 5 fields"},
      {"[MostFish]\n1, 1, 3, a, \"b\"", "line 2: the angler must be in double quotes"},
      {"[MostFish]\n1, 1, 3, \"123456789012345678901\", \"b\"",
       "line 2: the angler is longer than 20"},
      {"[MostFish]\n\n1, 1, 3, \"a\", \"b\"\n1, 1, 4, \"c\", \"d\"",
       "line 4: this place is given twice"},
      {"[HeaviestFish]\n1, 2, heavy, 3, \"a\", \"b\"", "line 2: the weight is not a number"},
      {"[HallOfShame]\n1, 2, \"abc", "line 2: a name without its closing quote"},
      {"[HallOfShame]\n1, 2, \"\\q\"", "line 2: an unknown escape"},
      {"[HallOfShame]\n1, 2, \"\xE2\x82\xAC\"",
       "line 2: a character that code page 437 does not have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      ParseRecordsSource(c.source);
      ADD_FAILURE() << "no fault found";
    } catch (const RecordsSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(RecordsSource, ShippedRecordsStartEmptyAndBeatable) {
  const RecordsTable t = ParseRecordsSource(ReadText(kShippedSource));
  RecordsTable empty = EmptyRecordsTable();
  empty.HallOfShame = t.HallOfShame;
  empty.BiggestOfSpecies = t.BiggestOfSpecies;
  EXPECT_TRUE(t == empty);  // every other ranked place and record is 0 with blank names
  // The biggest of each species are good fish, in order, each with its angler and world; a
  // species' places fill from the first; the turtle, no fish, has none.
  for (int s = 1; s <= 44; ++s) {
    for (int place = 1; place <= 5; ++place) {
      const BiggestOfSpeciesEntry& e = t.BiggestOfSpecies[s][place];
      if (e.Weight == 0) {
        EXPECT_TRUE(e == EmptyRecordsTable().BiggestOfSpecies[s][place]) << s << " " << place;
        if (place < 5) {
          EXPECT_EQ(t.BiggestOfSpecies[s][place + 1].Weight, 0) << s << " " << place;
        }
        continue;
      }
      EXPECT_GT(e.Length, 0) << s << " " << place;
      EXPECT_NE(e.Angler, FieldText("", 20)) << s << " " << place;
      EXPECT_NE(e.World, FieldText("", 25)) << s << " " << place;
      if (place > 1) {
        EXPECT_LE(e.Weight, t.BiggestOfSpecies[s][place - 1].Weight) << s << " " << place;
      }
    }
  }
  EXPECT_EQ(t.BiggestOfSpecies[33][1].Weight, 0);
  const HallOfShameEntry& h = t.HallOfShame;
  EXPECT_GE(h.SmallestLength, 99.0);
  EXPECT_GE(h.FewestFish, 99);  // a session lands at most 99 fish
  EXPECT_EQ(h.LowestHookRatio, 1.0);
  EXPECT_EQ(h.MostIncidents + h.MostGotAway + h.MostItemsLost + h.MostBaitLost + h.MostLineLost, 0);
  for (int k = 1; k <= 8; ++k) EXPECT_NE(h.Holders[k], FieldText("", 20)) << k;
}

TEST(RecordsSource, BuildPutsTheCompiledRecordsInTheBuildDirectory) {
  const std::string built = std::string(TANGLEFIN_BINARY_DIR) + "/records.tq3";
  if (!std::ifstream(built)) GTEST_SKIP() << "records.tq3 not built yet";
  const std::string bytes = ReadText(built);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
            EncodeRecords(ParseRecordsSource(ReadText(kShippedSource))));
}

TEST(RecordsSource, InstallingNeverReplacesAPlayersRecords) {
  TempDir dir;
  const std::string starting = dir.File("start.tq3");
  dir.Write("start.tq3", {1, 2, 3});
  const std::string game = dir.File("game");
  const std::string command = std::string(TANGLEFIN_CMAKE_COMMAND) + " -DRECORDS_FILE=" + starting +
                              " -DGAME_DIR=" + game + " -P " + TANGLEFIN_SOURCE_DIR +
                              "/data/records/install_records.cmake > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.Read("game/records.tq3"), (std::vector<uint8_t>{1, 2, 3}));
  // A player's file, in whatever case, stays as it is.
  std::filesystem::remove(dir.File("game/records.tq3"));
  dir.Write("game/RECORDS.TQ3", {9, 9});
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.Read("game/RECORDS.TQ3"), (std::vector<uint8_t>{9, 9}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("game/records.tq3")));
}

// The starting records hold fish an angler can still beat: none as heavy as its world record.
TEST(RecordsSource, ShippedRecordsStayBelowTheWorldRecords) {
  const WorldRecordTable records =
      ReadWorldRecords(std::string(TANGLEFIN_SOURCE_DIR) + "/data/records/world_records.csv");
  RecordsTable t = ParseRecordsSource(ReadText(kShippedSource));
  EXPECT_EQ(RecordsAtOrOverWorldRecords(t, records), std::vector<std::string>{});
  // A pumpkinseed of the weight once shipped, a walleye of exactly the record in the heaviest
  // fish and a line class record beyond the bluegill's: each is named.
  t.BiggestOfSpecies[3][1].Weight = 1.44;
  t.HeaviestFish[4].Species = 13;
  t.HeaviestFish[4].Weight = 25;
  t.LineClassRecords[7].Species = 2;
  t.LineClassRecords[7].Weight = 5;
  const std::vector<std::string> faults = RecordsAtOrOverWorldRecords(t, records);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0],
            "HeaviestFish 4: 25.00 lb, at or above the Walleye world record of 25.00 lb");
  EXPECT_EQ(faults[1],
            "BiggestOfSpecies 3, 1: 1.44 lb, at or above the Pumpkinseed world record of 1.38 lb");
  EXPECT_EQ(faults[2],
            "LineClassRecords 7: 5.00 lb, at or above the Bluegill world record of 4.75 lb");
}

}  // namespace
}  // namespace tanglefin
