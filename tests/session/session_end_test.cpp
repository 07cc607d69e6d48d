// The session end on the shipped game files: the report screens, the transcript file, the winner,
// the money and pots, the records file and the saved characters.
#include "session/session_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <filesystem>

#include "records/records.h"
#include "session/settlement.h"
#include "session_fixture.h"
#include "shell/console.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

using Kind = HeadlessPlatform::Step::Kind;

struct EndFixture {
  TestGame t;
  explicit EndFixture(int world = 1) {
    InstallGame(t);
    // An empty records table: every fish breaks a record, and the hall of shame asks only when
    // a counter is above 0.
    t.dir.Write(kRecordsFileName, EncodeRecords(RecordsTable{}));
    LoadCatalogue(t);
    t.game.world.WorldNumber = static_cast<uint8_t>(world);
    EXPECT_TRUE(LoadWorld(t.game));
    ResetColours(t.game);
    t.game.Session.SessionHours = 2;
  }
  Character& AddPlayer(int p, const std::string& name, const std::string& file) {
    Character& c = t.game.CharacterSlots[p] = NewCharacter(name);
    c.Name.resize(25, ' ');
    c.FileName = file;
    c.FileName.resize(11, ' ');
    t.game.Session.TournamentSettings.PlayerCount = static_cast<uint8_t>(p);
    PlayerSession& s = t.game.Players[p];
    s = PlayerSession{};
    s.TimeLeft = 3.5;
    s.X = t.game.world.TakeoutX;
    s.Y = t.game.world.TakeoutY;
    return c;
  }
  void Land(int p, int species, double weight, double length, int minutesLeft, int hole = 1) {
    PlayerSession& s = t.game.Players[p];
    CatchRecord& r = s.CatchRecords[++s.CatchCount];
    r.Species = static_cast<uint8_t>(species);
    r.Weight = weight;
    r.Length = length;
    r.ClockMinutes = static_cast<uint8_t>(minutesLeft);
    r.BaitItem = 25;
    r.HoleNumber = static_cast<uint8_t>(hole);
    r.LineTest = 8;
  }
  int32_t Points(int species, double weight, double length) const {
    return PointsOfCatch(t.game.catalogue, t.game.Session.TournamentSettings, species, weight,
                         length);
  }
  void Keys(const std::string& keys) { t.platform.PushText(keys); }
  void Dump(const std::string& name) { t.platform.PushAction(Kind::kDumpText, t.dir.File(name)); }
  void Run() {
    EndSession(t.game);
    EXPECT_EQ(t.platform.KeysLeft(), 0u);
  }
};

TEST(EndSession, TheTranscriptIsWrittenOnceAndWholeOverAnOlderOne) {
  EndFixture f;
  Character& bob = f.AddPlayer(1, "BOB", "BOB.C2");
  bob.HoursFished = 1232;
  f.Land(1, 30, 3.25, 18.0, 100);
  f.t.dir.WriteText("BOB.234", "an older transcript of the same name");
  // What the transcript's file holds each time a save of it reaches the disk.
  std::vector<std::string> seen;
  f.t.game.files().SetSaveHook([&](const std::string& path) {
    if (std::filesystem::path(path).filename() == "BOB.234") {
      std::ifstream in(path, std::ios::binary);
      seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return true;
  });
  f.Keys("\r   y\r   ");  // the records, the report's pauses; a transcript here; its name, the
                          // floppy, the money
  f.Run();
  const std::vector<uint8_t> bytes = f.t.dir.Read("BOB.234");
  const std::string transcript(bytes.begin(), bytes.end());
  EXPECT_EQ(transcript.substr(0, 13), "Angler: BOB  ");
  // Saved once: never empty on the disk, so a kill at any moment leaves the older one or this.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], transcript);
}

TEST(EndSession, RelaxingReportTranscriptMoneyRecordsAndSave) {
  EndFixture f;
  Character& bob = f.AddPlayer(1, "BOB", "BOB.C2");
  bob.HoursFished = 1232;
  const int lineBefore = bob.Inventory[239];
  const int rodsBefore = bob.Inventory[125];
  PlayerSession& p = f.t.game.Players[1];
  p.RodItem = 125;
  p.ReelItem = 157;
  p.LineItem = 239;
  p.LineFeet = 199;  // two spools back, whatever the chance
  p.BaitItem = 3;    // a bait on the hook is lost
  p.MotorCost = 3;
  p.HookSetTries = 4;
  p.FishHooked = 3;
  f.Land(1, 30, 3.25, 18.0, 100);
  f.Land(1, 32, 1.5, 14.2, 60, 2);
  f.Land(1, 5, 0.5, 8.0, 0);
  const int32_t points = f.Points(30, 3.25, 18.0) + f.Points(32, 1.5, 14.2) + f.Points(5, 0.5, 8.0);

  f.Keys("n\r");  // the hall of shame (one item lost): not anonymous; Enter after the records
  f.Dump("report.txt");
  f.Keys("   ");  // the report's three pauses
  f.Keys("y\r");  // a transcript, in the game directory
  f.Dump("filename.txt");
  f.Keys("  ");  // the file name; the floppy reminder
  f.Dump("money.txt");
  f.Keys(" ");
  f.Run();

  const auto report = DumpRows(f.t, "report.txt");
  EXPECT_EQ(report[0], "Angler: BOB");
  EXPECT_EQ(report[1], "World: City Park Lake");
  EXPECT_EQ(report[2], "Hours Fished: 2");
  EXPECT_EQ(report[3], "Time Species         Len\"  Lbs-Oz   Pts LT Hole               Bait/Lure");
  const std::string hole1 = f.t.game.world.Holes[1].Name;
  const std::string& row1 = report[4];
  EXPECT_EQ(row1.substr(0, 4), " 20 ");
  EXPECT_EQ(row1.substr(21, 18), " 18.0   3- 4 " + Whole(f.Points(30, 3.25, 18.0), 5));
  EXPECT_EQ(row1.substr(39, 4), "  8 ");
  EXPECT_EQ(row1.substr(43, 19), (hole1 + std::string(18, ' ')).substr(0, 18) + " ");
  EXPECT_EQ(report[5].substr(0, 4), " 60 ");
  EXPECT_EQ(report[6].substr(0, 4), "120 ");  // landed late: no minutes left
  // The black variant is named and counted as its species.
  EXPECT_EQ(report[4].substr(4, 17), report[5].substr(4, 17));
  EXPECT_EQ(report[7], "You caught: 3 fish of 2 species!");
  EXPECT_EQ(report[8], "Total Points: " + std::to_string(points));

  const auto named = DumpRows(f.t, "filename.txt");
  EXPECT_TRUE(AnyRowStarts(named, "Filename is: BOB.234"));
  const std::vector<uint8_t> bytes = f.t.dir.Read("BOB.234");
  const std::string transcript(bytes.begin(), bytes.end());
  EXPECT_EQ(transcript.substr(0, 13), "Angler: BOB  ");
  EXPECT_NE(transcript.find("\r\nYou caught: 3 fish of 2 species!\r\n"), std::string::npos);
  EXPECT_NE(transcript.find("\r\nNumbers of Fish Caught:\r\n"), std::string::npos);
  EXPECT_NE(transcript.find("\r\nItems Lost: 1\r\nLine Lost: 0 Feet\r\n0 fish got away!\r\n"),
            std::string::npos);
  const std::string hookSetting = "\r\nHook setting %: 3/4 =  75.0%";  // the report's end
  EXPECT_EQ(transcript.substr(transcript.size() - hookSetting.size()), hookSetting);

  const auto money = DumpRows(f.t, "money.txt");
  EXPECT_TRUE(AnyRowStarts(money, "Your fishing prowess or lack thereof has earned you $" +
                                      Fixed(points / 100.0, 7, 2)));
  EXPECT_EQ(money[19], "Press any key to return to main menu...");

  const Character saved = ReadCharacterFile(f.t, "BOB.C2");
  EXPECT_EQ(saved.HoursFished, 1234);
  EXPECT_EQ(saved.Inventory[239], lineBefore + 2);
  EXPECT_EQ(saved.Inventory[125], rodsBefore + 1);
  EXPECT_EQ(saved.Inventory[3], NewCharacter("BOB").Inventory[3]);
  EXPECT_NEAR(saved.Money, 47.00 - 3 + points / 100.0, 1e-6);
  EXPECT_EQ(saved.TotalPoints, points);
  EXPECT_EQ(saved.FishCaught[30], 2);
  EXPECT_EQ(saved.FishCaught[5], 1);
  EXPECT_EQ(saved.HoleStock[1], 13);

  const RecordsTable records = DecodeRecords(f.t.dir.Read(kRecordsFileName));
  EXPECT_DOUBLE_EQ(records.HeaviestFish[1].Weight, 3.25);
  EXPECT_EQ(records.HeaviestFish[1].Species, 30);
  EXPECT_EQ(records.HallOfShame.MostItemsLost, 1);
  EXPECT_EQ(records.HallOfShame.Holders[kShameMostItemsLost].substr(0, 3), "BOB");
}

TEST(EndSession, SkunkedAnglerPaysNoFeesAndEarnsNothing) {
  EndFixture f;
  f.AddPlayer(1, "Al", "AL.C2");
  PlayerSession& p = f.t.game.Players[1];
  p.MotorCost = 9;
  p.X = static_cast<uint16_t>(f.t.game.world.TakeoutX + 10);  // far from the takeout too
  p.IncidentCount = 3;                                        // warnings, no incident
  f.Dump("settled.txt");
  f.Keys("\r");
  f.Dump("report.txt");
  f.Keys("   n");
  f.Dump("floppy.txt");
  f.Keys(" ");
  f.Dump("money.txt");
  f.Keys(" ");
  f.Run();
  // The reminder starts on a line of its own below the question answered.
  const auto floppy = DumpRows(f.t, "floppy.txt");
  EXPECT_EQ(floppy[0], "Want a transcript of this session (Y/N):");
  EXPECT_EQ(floppy[1], "If game disk on floppy and not in drive, put it back in now.");
  EXPECT_EQ(floppy[2], "Press any key to continue...");
  const auto settled = DumpRows(f.t, "settled.txt");
  EXPECT_EQ(settled[0], "The fishing session is over!");
  EXPECT_EQ(settled[2], "Character: Al");
  EXPECT_EQ(settled[3], "");  // no fee lines
  const auto report = DumpRows(f.t, "report.txt");
  EXPECT_EQ(report[3], "You got skunked! What a shame!");
  EXPECT_EQ(report[4], "You caught: 0 fish of 0 species!");
  EXPECT_EQ(report[5], "Total Points: 0");
  const auto money = DumpRows(f.t, "money.txt");
  EXPECT_EQ(money[0], "Al");
  EXPECT_EQ(money[1], "Your fishing prowess or lack thereof has earned you $   0.00");
  const Character saved = ReadCharacterFile(f.t, "AL.C2");
  EXPECT_DOUBLE_EQ(saved.Money, 47.00);
  EXPECT_EQ(saved.HoursFished, 2);
  EXPECT_FALSE(f.t.dir.Read("AL.2").size() > 0);  // no transcript asked for
}

TEST(EndSession, TheReportNamesOldCypressBayInFull) {
  EndFixture f(5);
  f.AddPlayer(1, "Al", "AL.C2");
  f.Keys("\r");
  f.Dump("report.txt");
  f.Keys("   n  ");
  f.Run();
  ASSERT_GT(f.t.game.world.WorldName.substr(0, 24).find_last_not_of(' '), 22u);
  EXPECT_EQ(DumpRows(f.t, "report.txt")[1],
            "World: " + f.t.game.world.WorldName.substr(0, 24) + "r");
}

TEST(EndSession, TournamentLatenessWinnerAndPots) {
  EndFixture f(4);
  TournamentSettings& rules = f.t.game.Session.TournamentSettings;
  rules.IsTournament = 1;
  rules.WinnerPot = 20;
  rules.BigFishPot = 10;
  rules.MostFishPot = 4;
  f.AddPlayer(1, "Anna", "ANNA.C2");
  f.AddPlayer(2, "Ben", "BEN.C2");
  f.t.game.Players[1].TimeLeft = -15.0;
  f.t.game.Players[2].TimeLeft = -15.01;
  // Anna: enough points to pay $75.00 of lateness and keep some.
  for (int i = 0; i < 4; ++i) f.Land(1, 7, 1000.0, 30.0, 0);
  f.Land(2, 7, 1500.0, 32.0, 0);  // Ben's fish is the biggest, but he is disqualified
  const int32_t anna = 4 * f.Points(7, 1000.0, 30.0) - 7500;
  ASSERT_GT(anna, 0);
  // Without a records file the records are skipped after a key, and the fees stay in view.
  std::filesystem::remove(f.t.dir.File(kRecordsFileName));
  f.Dump("settled.txt");
  f.Keys(" ");
  f.Keys("   n");  // Anna's report, no transcript
  f.Keys("   n");  // Ben's
  f.Keys(" ");     // the floppy reminder
  f.Dump("winner.txt");
  f.Keys(" ");
  f.Run();
  const auto settled = DumpRows(f.t, "settled.txt");
  EXPECT_TRUE(AnyRowStarts(settled, "Late fee of $  75.00"));
  EXPECT_TRUE(
      AnyRowStarts(settled, "Ben" + std::string(22, ' ') + "Disqualified for being too late!!!"));
  const auto winner = DumpRows(f.t, "winner.txt");
  EXPECT_EQ(winner[0], "The winner of the tournament is: Anna");
  EXPECT_EQ(f.t.Attr(1, 1) & 15, 15);  // in white
  EXPECT_TRUE(AnyRowStarts(winner, "Anna" + std::string(21, ' ') + " won the winner's pot of $20"));
  EXPECT_TRUE(AnyRowStarts(winner, "Ben" + std::string(22, ' ') + " won the Big Fish pot of $10"));
  EXPECT_TRUE(AnyRowStarts(winner, "Anna" + std::string(21, ' ') + " won the Most Fish pot of $4"));
  const Character a = ReadCharacterFile(f.t, "ANNA.C2");
  const Character b = ReadCharacterFile(f.t, "BEN.C2");
  EXPECT_NEAR(a.Money, 47.00 + anna / 100.0 + 20 + 4, 1e-6);
  EXPECT_NEAR(b.Money, 47.00 + 10, 1e-6);
  EXPECT_EQ(a.TotalPoints, anna);
  EXPECT_EQ(b.TotalPoints, 0);
  EXPECT_EQ(b.FishCaught[7], 1);  // the fish still counts in his lifetime tally
}

TEST(EndSession, WinnerTakesAllAtZeroPointsTiesToPlayerOne) {
  EndFixture f(4);
  TournamentSettings& rules = f.t.game.Session.TournamentSettings;
  rules.IsTournament = 1;
  rules.WinningsMode = 2;
  f.AddPlayer(1, "Anna", "ANNA.C2");
  f.AddPlayer(2, "Ben", "BEN.C2");
  f.Keys("\r   n   n ");
  f.Dump("winner.txt");
  f.Keys(" ");
  f.Run();
  const auto winner = DumpRows(f.t, "winner.txt");
  EXPECT_EQ(winner[0], "The winner of the tournament is: Anna");
  EXPECT_EQ(winner[2], "Anna" + std::string(21, ' ') + " wins all: $   0.00");
  EXPECT_DOUBLE_EQ(ReadCharacterFile(f.t, "ANNA.C2").Money, 47.00);
  EXPECT_DOUBLE_EQ(ReadCharacterFile(f.t, "BEN.C2").Money, 47.00);
}

// Over a daily limit of two, the culled fish shows as weighing nothing and scoring nothing:
// with culling the lightest, without it the one over the limit.
TEST(EndSession, CulledFishShowNoWeightAndNoPoints) {
  for (const uint8_t culling : {uint8_t{1}, uint8_t{0}}) {
    EndFixture f;
    TournamentSettings& rules = f.t.game.Session.TournamentSettings;
    rules.IsTournament = 1;
    rules.DailyLimit[10] = 2;
    rules.Culling = culling;
    f.AddPlayer(1, "Cy", "CY.C2");
    f.Land(1, 10, 3.0, 20, 100);
    f.Land(1, 10, 1.0, 14, 90);
    f.Land(1, 10, 2.0, 17, 80);
    const int culled = culling ? 2 : 3;
    int32_t points = 0;
    for (int r : {1, 2, 3})
      if (r != culled) points += f.Points(10, r == 1 ? 3.0 : r == 2 ? 1.0 : 2.0, 10);
    f.Keys("\r");
    f.Dump("report.txt");
    f.Keys("   n  ");
    f.Run();
    const auto report = DumpRows(f.t, "report.txt");
    for (int r = 1; r <= 3; ++r) {
      const std::string weightAndPoints = report[static_cast<size_t>(3 + r)].substr(27, 12);
      if (r == culled) {
        EXPECT_EQ(weightAndPoints, "  0- 0     0") << "culling " << int(culling);
      } else {
        EXPECT_NE(weightAndPoints.substr(0, 6), "  0- 0") << "culling " << int(culling);
      }
    }
    EXPECT_EQ(report[7], "You caught: 3 fish of 1 species!");
    EXPECT_EQ(report[8], "Total Points: " + std::to_string(points));
    const Character saved = ReadCharacterFile(f.t, "CY.C2");
    EXPECT_EQ(saved.FishCaught[10], 3);
    EXPECT_EQ(saved.TotalPoints, points);
  }
}

TEST(EndSession, ALongCatchScrollsBelowTheHeaderWithAKeyEvery19Rows) {
  EndFixture f;
  f.AddPlayer(1, "Cy", "CY.C2");
  int32_t points = 0;
  for (int i = 1; i <= 21; ++i) {
    f.Land(1, 1 + i % 5, 0.1 * i, 4.0 + i, 120 - i);
    points += f.Points(1 + i % 5, 0.1 * i, 4.0 + i);
  }
  f.Keys("\r");
  f.Dump("page1.txt");
  f.Keys(" ");
  f.Dump("page2.txt");
  f.Keys("   y\r   ");  // the pauses, a transcript, its name, the reminder, back to main
  f.Run();
  const auto page1 = DumpRows(f.t, "page1.txt");
  EXPECT_EQ(page1[3].substr(0, 12), "Time Species");
  EXPECT_EQ(page1[4].substr(0, 3), "  1");
  EXPECT_EQ(page1[22].substr(0, 3), " 19");
  EXPECT_EQ(page1[23], "");
  const auto page2 = DumpRows(f.t, "page2.txt");
  EXPECT_EQ(page2[0], "Angler: Cy");  // the rows above the window stay
  EXPECT_EQ(page2[3].substr(0, 12), "Time Species");
  // 24 lines in the 21 rows: three scrolled away, the last line end leaves the bottom row empty.
  EXPECT_EQ(page2[4].substr(0, 3), "  4");
  EXPECT_EQ(page2[21].substr(0, 3), " 21");
  EXPECT_EQ(page2[22], "You caught: 21 fish of 5 species!");
  EXPECT_EQ(page2[23], "Total Points: " + std::to_string(points));
  EXPECT_EQ(page2[24], "");
  // The transcript has every row, with no pause in between.
  const std::vector<uint8_t> bytes = f.t.dir.Read("CY.2");
  const std::string text(bytes.begin(), bytes.end());
  const size_t header = text.find("Bait/Lure\r\n");
  ASSERT_NE(header, std::string::npos);
  size_t at = header + 11;
  for (int r = 1; r <= 21; ++r) {
    EXPECT_EQ(text.substr(at, 3), Whole(r, 3)) << r;
    at = text.find("\r\n", at) + 2;
  }
  EXPECT_EQ(text.substr(at, 33), "You caught: 21 fish of 5 species!");
}

}  // namespace
}  // namespace tanglefin
