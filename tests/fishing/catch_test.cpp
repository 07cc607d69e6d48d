// The catch: points, the panel's lines, the counting and minnow questions, the catch record, and
// telling the angler what broke the line.
#include <gtest/gtest.h>

#include <cmath>

#include "fishing/fishing_fixture.h"

namespace tanglefin {
namespace {

// Checks what landing or losing a fish yields: its points, the panel lines, the catch record, and
// the questions put to the angler. Tables drive the points and the counting question, while single
// tests cover the rest. Landed builds a bare fish, and Landing puts one into slot 1 of a fixture
// hole so that LandFish or IdentifyLostFish can run on it. Answers must be queued on the seam
// before the call; afterwards the tests read the player's state and the seam's transcript of
// messages, text, sounds and waits.
struct PointsCase {
  const char* name;
  int species;
  double weight, length;
  bool tournament;
  // In a tournament, 1 gives ten points a pound and 2 gives fifty, so 3.5 pounds score 35 or 175.
  // Outside one the value has no effect: the last row has 2 and still scores 35.
  uint8_t scoring;
  int minLength;
  bool allowed;
  int points;
};

// Fractions of a point are cut, not rounded: 2.19 pounds make 21.9 and score 21. The minimum
// length is inclusive, so 14 inches against a minimum of 14 scores and 13.9 does not.
const PointsCase kPoints[] = {
    {"TenAPound", 5, 2.0, 14, false, 1, 0, true, 20},
    {"WholePointsOnly", 5, 2.19, 14, false, 1, 0, true, 21},
    {"BlackVariantScoresAsThirtyPlusATenth", 32, 2.0, 14, false, 1, 0, true, 22},
    {"PoundsTournament", 9, 3.5, 14, true, 2, 0, true, 175},
    {"SpeciesNotAllowed", 9, 3.5, 14, true, 1, 0, false, 0},
    {"ExactlyTheMinimumCounts", 9, 3.5, 14, true, 1, 14, true, 35},
    {"ATenthShortScoresNothing", 9, 3.5, 13.9, true, 1, 14, true, 0},
    {"RelaxingIgnoresTheRules", 9, 3.5, 13.9, false, 2, 14, false, 35},
};

class PointsTable : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsTable, CatchPoints) {
  const PointsCase& k = GetParam();
  Catalogue cat = FishingCatalogue();
  TournamentSettings ts;
  ts.IsTournament = k.tournament ? 1 : 0;
  ts.Scoring = k.scoring;
  // Species 32 is the black variant of 30, so its length limit and permission are set under 30.
  const int scored = k.species == 32 ? 30 : k.species;
  ts.MinLength[scored] = static_cast<uint8_t>(k.minLength);
  ts.SpeciesAllowed.set(static_cast<size_t>(scored), k.allowed);
  EXPECT_EQ(CatchPoints(cat, ts, k.species, k.weight, k.length), k.points);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Catch, PointsTable, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

FishSlot Landed(int species, int code, double length, double weight) {
  FishSlot f;
  f.Species = static_cast<uint8_t>(species);
  f.PictureCode = static_cast<uint8_t>(code);
  f.Length = length;
  f.Weight = weight;
  return f;
}

// A species name as the catalogue keeps it: 20 characters, blanks after the name.
std::string Name20(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

TEST(Catch, PanelLines) {
  const Catalogue cat = FishingCatalogue();
  Character ch;
  // Every species starts with its first name; further down, species 5 alone is switched to its
  // second, which is twenty letters b.
  ch.SpeciesNameChoice.Fill(1);
  TournamentSettings ts;
  // 0.95 pounds are 15.2 ounces, shown as 15, and 9.5 points, shown as 9.
  auto lines = CatchPanelLines(cat, ch, ts, Landed(5, 5, 14.25, 0.95));
  EXPECT_EQ(lines[0], "You catch a " + Name20("Fish5"));  // the name keeps its blanks
  EXPECT_EQ(lines[1], "Length:  14.2 inches!");           // 14.25 kept as a double rounds to even
  EXPECT_EQ(lines[2], "Weight: 15 ounces!");
  EXPECT_EQ(lines[3], "Point value: 9");
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 14, 1.0))[2],
            "Weight:   1 pound,  0 ounces!");
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 14, 2 + 1 / 16.0))[2],
            "Weight:   2 pounds,  1 ounce!");
  // Picture code 64 on species 30 marks the black variant. The label adds a blank of its own,
  // hence two blanks before "Black", and the points gain a tenth: 10 becomes 11.
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(30, 64, 14, 1.0))[0],
            "You catch a  Black " + Name20("Fish30"));
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(30, 64, 14, 1.0))[3], "Point value: 11");
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 19, 1.0))[0],
            "You catch a TROPHY " + Name20("Fish5"));
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 10.5, 1.0))[0],
            "You catch a TINY " + Name20("Fish5"));
  ch.SpeciesNameChoice[5] = 2;
  EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 14, 1.0))[0],
            "You catch a " + std::string(20, 'b'));
  // Only the part past the whole pounds counts, and it is cut: 0.99 x 16 = 15.84 gives 15.
  EXPECT_EQ(OuncesOf(3.99), 15);
  EXPECT_EQ(OuncesOf(3.0), 0);
  // Weights a hair under a whole pound never show sixteen ounces.
  struct WeightCase {
    double pounds;
    const char* text;
  };
  // nextafter gives the closest double below the whole pound, where rounding would be most likely
  // to slip up to sixteen. Under one pound the pounds part is left out altogether, and zero ounces
  // take the plural.
  for (const WeightCase& w :
       {WeightCase{0.9999999, "Weight: 15 ounces!"},
        WeightCase{3.9999999, "Weight:   3 pounds, 15 ounces!"},
        WeightCase{std::nextafter(3.0, 0.0), "Weight:   2 pounds, 15 ounces!"},
        WeightCase{std::nextafter(1.0, 0.0), "Weight: 15 ounces!"},
        WeightCase{1.9999, "Weight:   1 pound, 15 ounces!"},
        WeightCase{12.5, "Weight:  12 pounds,  8 ounces!"}, WeightCase{0.03, "Weight:  0 ounces!"}})
    EXPECT_EQ(CatchPanelLines(cat, ch, ts, Landed(5, 5, 14, w.pounds))[2], w.text) << w.pounds;
}

// A fish landed in slot 1 of a fixture hole.
struct Landing : FishingFixture {
  // The 3 seeds the fixture's generator, so each run sees the same random draws.
  explicit Landing(int species = 5, int code = 5, double weight = 2.0) : FishingFixture(3) {
    fish[1] = Landed(species, code, 14, weight);
    ps.TimeLeft = 42.7;
    c.holeNumber = 4;
  }
};

TEST(Catch, RecordIsAppendedWithItsFields) {
  Landing l(30, 64, 2.5);
  l.ps.BaitItem = 26;
  LandFish(l.c, 1, 173);
  // Records are counted from 1, so the first catch is in CatchRecords[1]. The assertion stops the
  // test before an unwritten record is read.
  ASSERT_EQ(l.ps.CatchCount, 1);
  const CatchRecord& r = l.ps.CatchRecords[1];
  // The slot holds species 30 with picture code 64, but the record stores the variant under its
  // own number, 32.
  EXPECT_EQ(r.Species, 32);
  EXPECT_EQ(r.ClockMinutes, 42);
  EXPECT_DOUBLE_EQ(r.Length, 14);
  EXPECT_DOUBLE_EQ(r.Weight, 2.5);
  EXPECT_EQ(r.BaitItem, 26);
  EXPECT_EQ(r.HoleNumber, 4);
  EXPECT_EQ(r.LineTest, 8);
  // 2.5 pounds make 25 points, and the variant's tenth brings 27.5, cut to 27.
  EXPECT_TRUE(l.Saw("text 1,25 7/0 \"Point value: 27\""));
  EXPECT_FALSE(l.Saw("msg 18"));  // relaxing: every fish counts
}

// A fish can be landed after the time has run out; the negative time is recorded as 0, not as -3.
TEST(Catch, LateFishIsRecordedAtZeroMinutes) {
  Landing l;
  l.ps.TimeLeft = -3.2;
  LandFish(l.c, 1, 173);
  EXPECT_EQ(l.ps.CatchRecords[1].ClockMinutes, 0);
}

struct CountCase {
  const char* name;
  uint8_t culling;
  uint8_t limit;
  bool allowed;
  // When this is empty, the test also requires that the question does not appear.
  std::optional<bool> answer;  // the question is asked when set
  bool counted;
};

// The question needs a daily limit other than 99, no culling, and a species that scores. Without
// it the fish is counted unasked, even one worth no points; only a "no" keeps it out of the
// record.
const CountCase kCounting[] = {
    {"LimitedSpeciesIsAskedYes", 0, 5, true, true, true},
    {"LimitedSpeciesIsAskedNo", 0, 5, true, false, false},
    {"NoLimitNoQuestion", 0, 99, true, std::nullopt, true},
    {"CullingNoQuestion", 1, 5, true, std::nullopt, true},
    {"NoPointsNoQuestion", 0, 5, false, std::nullopt, true},
};

class CountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTable, CountingQuestion) {
  const CountCase& k = GetParam();
  Landing l;
  TournamentSettings& ts = l.session.TournamentSettings;
  ts.IsTournament = 1;
  ts.Culling = k.culling;
  ts.DailyLimit[5] = k.limit;
  ts.SpeciesAllowed.set(5, k.allowed);
  // Queued before landing, because LandFish asks and reads the answer within the one call.
  if (k.answer) l.seam.answers = {*k.answer};
  LandFish(l.c, 1, 173);
  EXPECT_EQ(l.Saw("msg 18 row 22 colour 7"), k.answer.has_value());
  EXPECT_EQ(l.ps.CatchCount, k.counted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Catch, CountTable, ::testing::ValuesIn(kCounting),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Catch, MinnowCanBeKeptForBait) {
  // The length picks the bait item: 4 inches goes to item 3 and 4.5 inches to item 6. Landing
  // makes each fish 14 inches long, so the length is set afterwards.
  Landing small(1, 1, 0.1);
  small.fish[1].Length = 4;
  small.seam.answers = {true};
  LandFish(small.c, 1, 173);
  EXPECT_EQ(small.ch.Inventory[3], 1);
  Landing big(1, 1, 0.2);
  big.fish[1].Length = 4.5;
  big.ch.Inventory[6] = 255;
  big.seam.answers = {true};
  LandFish(big.c, 1, 173);
  EXPECT_EQ(big.ch.Inventory[6], 255);  // it cannot hold more
  EXPECT_TRUE(big.Saw("msg 80 row 23 colour 7"));
}

TEST(Catch, UnusualSpeciesIsAnnounced) {
  // Both fish have the same length and weight, so the announcement must come from the species.
  Landing l(12, 12);
  LandFish(l.c, 1, 173);
  EXPECT_TRUE(l.Saw("msg 88 row 24 colour 7"));
  Landing usual(13, 13);
  LandFish(usual.c, 1, 173);
  EXPECT_FALSE(usual.Saw("msg 88"));
}

TEST(Catch, IdentifyLostFishTellsWithSuspense) {
  Landing l(5, 5, 2.0);
  l.seam.answers = {true};
  IdentifyLostFish(l.c, 1);
  EXPECT_TRUE(l.Saw("msg 6 row 22 colour 7"));
  EXPECT_TRUE(l.Saw("sound SoundFanfare"));
  EXPECT_TRUE(l.Saw("msg 71 row 23 colour 7"));
  EXPECT_TRUE(l.Saw("text 1,22 7/0 \"H\""));
  EXPECT_TRUE(l.Saw("text 5,23 7/0 \"5\""));  // "Fish5"
  EXPECT_TRUE(l.Saw("wait 1300"));            // 150 x 2 + 1000
  EXPECT_TRUE(l.Saw("wait 1600"));            // 200 x 2 + 1200
  EXPECT_TRUE(l.Saw("wait 300"));             // the last line types slowest
  std::string typed;
  // Each character is drawn by its own transcript line, which ends in the character and a closing
  // quote; the last but one position is therefore the character. Row 24 holds the length sentence.
  for (const auto& line : l.seam.transcript)
    if (line.rfind("text ", 0) == 0 && line.find(",24 7/0 ") != std::string::npos)
      typed += line.substr(line.size() - 2, 1);
  EXPECT_EQ(typed, "He was about 14 inches long!");
  // The name is typed out with the blanks after it, each after its own wait.
  int nameCharacters = 0;
  for (const auto& line : l.seam.transcript)
    if (line.rfind("text ", 0) == 0 && line.find(",23 7/0 ") != std::string::npos) ++nameCharacters;
  EXPECT_EQ(nameCharacters, 20);
  EXPECT_TRUE(l.Saw("text 20,23 7/0 \" \""));
  // The opening message is drawn again in colour 0 as the very last step, after all the typing and
  // waiting.
  EXPECT_EQ(l.seam.transcript.back(), "msg 6 row 22 colour 0");
}

TEST(Catch, IdentifyLostFishDeclinedOrNotAFish) {
  Landing no;
  no.seam.answers = {false};
  IdentifyLostFish(no.c, 1);
  EXPECT_TRUE(no.Saw("msg 71 row 23 colour 0"));
  EXPECT_FALSE(no.Saw("text "));
  // In a slot, species 32 with picture code 33 is not a fish, unlike the 32 in a catch record. No
  // answer is queued because the offer to identify it, message 71, must not come up.
  Landing snag(32, 33);
  IdentifyLostFish(snag.c, 1);
  EXPECT_FALSE(snag.Saw("msg 71"));
  EXPECT_EQ(snag.seam.transcript.back(), "msg 6 row 22 colour 0");
}

}  // namespace
}  // namespace tanglefin
