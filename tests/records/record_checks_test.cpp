// The record checks as rules: linked without the console, they meet the player through a
// recording seam, and the transcript keeps the order the player sees the lines in.
#include "records/record_checks.h"

#include <gtest/gtest.h>

#include "seam/recording_seam.h"
#include "world/world.h"

namespace tanglefin {
namespace {

TEST(RecordChecks, AFishBreaksItsRecordsInOrderAndAsksForTheShameName) {
  RecordsTable table;
  table.HallOfShame.SmallestLength = 30;  // a 20-inch fish is the smallest yet
  World world;
  world.WorldName = "Test Water";
  Character who;
  who.Name = "Bob";
  CatchRecord fish;
  fish.Species = 32;  // the black variant counts as species 30
  fish.Length = 20;
  fish.Weight = 5;
  fish.LineTest = 8;
  RecordingSeam seam;
  seam.answers = {false};  // not anonymous
  CheckFishRecords(table, fish, who, world, seam);
  EXPECT_EQ(seam.Transcript(),
            "line Bob broke a Top 20 Record, rank: 1 !\n"
            "line Bob broke a Biggest Of Species Record, rank: 1 !\n"
            "line Bob broke the IFGA record for 8 class line!\n"
            "line You set a \"Record you won't brag about!\"\n"
            "line Do you wish to remain anonymous (Y/N):\n"
            "ask N\n");
  EXPECT_EQ(table.HeaviestFish[1].Species, 30);
  EXPECT_EQ(table.BiggestOfSpecies[30][1].Weight, 5);
  EXPECT_EQ(table.LineClassRecords[LineClassOf(8)].Weight, 5);
  EXPECT_EQ(table.HallOfShame.Holders[kShameSmallestFish], RecordAngler(who));
}

TEST(RecordChecks, ASessionAtAUserWorldIsMarkedAndAnAnonymousHolderKept) {
  RecordsTable table;
  table.HallOfShame.FewestFish = 5;
  World world;
  world.WorldNumber = 35;
  world.WorldName = "Pond";
  Character who;
  who.Name = "Dee";
  PlayerSession session;
  session.CatchCount = 1;
  session.Summary.SpeciesCaught = 1;
  session.Summary.SpeciesCount[7] = 1;
  session.Summary.SessionPoints = 120;
  RecordingSeam seam;
  seam.answers = {true};
  CheckSessionRecords(table, session, who, world, 2, seam);
  EXPECT_TRUE(seam.Has("line Dee broke a Most Fish Record!"));
  EXPECT_TRUE(seam.Has("line Dee broke a Most Points Record!"));
  EXPECT_TRUE(seam.Has("line Dee broke a Most Species Record!"));
  EXPECT_TRUE(seam.Has("line Dee broke a Most Of A Species Record!"));
  EXPECT_TRUE(seam.Has("ask Y"));
  EXPECT_EQ(table.MostFish[2][1].World.substr(0, 5), "*Pond");
  EXPECT_EQ(table.HallOfShame.Holders[kShameFewestFish], kAnonymousHolder);
  EXPECT_EQ(table.HallOfShame.FewestFish, 1);
}

}  // namespace
}  // namespace tanglefin
