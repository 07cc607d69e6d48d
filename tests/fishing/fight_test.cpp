// The fight: a table of fights to their end, the effective drag and the tension at their edges,
// landing, getting off and the line breaking.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "fishing/fishing_fixture.h"

namespace tanglefin {
namespace {

enum class Outcome { kLanded, kThrown, kBroken, kStillOn };

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::kLanded:
      return "landed";
    case Outcome::kThrown:
      return "thrown";
    case Outcome::kBroken:
      return "broken";
    default:
      return "still on";
  }
}

// A fish of `weight` pounds hooked 80 feet out, fought by an angler who pumps while the fish
// pulls harder than the effort and reels when the effort is ahead.
struct Fight : FishingFixture {
  int steps = 0;
  Outcome outcome = Outcome::kStillOn;

  Fight(double weight, uint8_t line, uint8_t drag, uint32_t seed = 3) : FishingFixture(seed) {
    ps.LineItem = line;
    ps.DragPercent = drag;
    ps.LineFeet = 250;
    ch.HoleStock[1] = 5;
    StartAction(c);
    Aim(5, 10, 5, 6);
    seam.keys.push_back(PlainKey(' '));
    Cast(c);
    act.HoleFishLeft = 5;
    act.LureX = 45;
    act.LureY = 95 - 127.0 * line_out() / 255;
    PutFish(1, 7, act.LureX, act.LureY, act.LureDepth, weight);
    act.BitingSlot = 1;
  }
  double line_out() const { return line.LineOut; }

  void Hook() {
    HookSet(c);
    ASSERT_EQ(act.HookedSlot, 1);
  }

  void Run(int max = 3000) {
    seam.policy = [this]() -> std::optional<Key> {
      if (act.HookedSlot == 0) return std::nullopt;
      return fish[1].Speed >= act.PumpCount ? PlainKey(' ') : PlainKey(13);
    };
    while (!act.EndCast && act.HookedSlot != 0 && steps < max) {
      FishingStep(c);
      ++steps;
    }
    if (Saw("msg 5 row 22 colour 7"))
      outcome = Outcome::kLanded;
    else if (Saw("msg 7 row 22 colour 7"))
      outcome = Outcome::kThrown;
    else if (Saw("msg 6 row 22 colour 7"))
      outcome = Outcome::kBroken;
  }
};

struct FightCase {
  const char* name;
  double weight;
  uint8_t line;
  uint8_t drag;
  std::function<void(Fight&)> setup;
  Outcome outcome;
  int minSteps, maxSteps;
};

const FightCase kFights[] = {
    {"SmallFishOnEightPound", 1.5, kLine8, 50, nullptr, Outcome::kLanded, 40, 400},
    {"SmallFishOnTwoPound", 1.5, kLine2, 50, nullptr, Outcome::kLanded, 10, 400},
    {"HeavyFishBreaksTwoPound", 12, kLine2, 50,
     [](Fight& f) { f.cat.SpeciesTable[7].PullMin = f.cat.SpeciesTable[7].PullMax = 3; },
     Outcome::kBroken, 1, 40},
    {"HeavyFishOnFiftyPound", 12, kLine50, 80,
     [](Fight& f) { f.cat.SpeciesTable[7].PullMin = f.cat.SpeciesTable[7].PullMax = 3; },
     Outcome::kLanded, 20, 1500},
    {"LooseFishThrowsTheHook", 3, kLine8, 50,
     [](Fight& f) {
       f.cat.SpeciesTable[7].LooseHookChance = 255;
       f.cat.SpeciesTable[7].ThrowHookChance = 255;
     },
     Outcome::kThrown, 1, 200},
    {"StuckDragOnAHeavyFishBreaks", 8, kLine8, 20,
     [](Fight& f) {
       f.cat.Reels[1].DragStickChance = 100;
       f.cat.SpeciesTable[7].PullMin = f.cat.SpeciesTable[7].PullMax = 3;
     },
     Outcome::kBroken, 1, 200},
};

class FightTable : public ::testing::TestWithParam<FightCase> {};

TEST_P(FightTable, EndsAsExpected) {
  const FightCase& k = GetParam();
  Fight f(k.weight, k.line, k.drag);
  if (k.setup) k.setup(f);
  f.Hook();
  f.seam.answers = {false, false, false};
  f.Run();
  RecordProperty("steps", f.steps);
  EXPECT_EQ(OutcomeName(f.outcome), std::string(OutcomeName(k.outcome))) << "after " << f.steps;
  EXPECT_GE(f.steps, k.minSteps);
  EXPECT_LE(f.steps, k.maxSteps);
  EXPECT_EQ(f.act.HookedSlot, 0);
  switch (k.outcome) {
    case Outcome::kLanded:
      EXPECT_EQ(f.ps.CatchCount, 1);
      EXPECT_TRUE(f.act.EndCast);
      EXPECT_EQ(f.fish[1].Species, 0);
      EXPECT_TRUE(f.Saw("msg 73 row 23 colour 7 \"The fight lasted "));
      break;
    case Outcome::kThrown:
      EXPECT_EQ(f.ps.FishLost, 1);
      EXPECT_EQ(f.ps.FishHooked, 0);
      EXPECT_FALSE(f.act.EndCast);  // the cast goes on, bait and all
      EXPECT_EQ(f.ps.BaitItem, 1);
      break;
    case Outcome::kBroken:
      EXPECT_EQ(f.ps.FishLost, 1);
      EXPECT_TRUE(f.act.Leave);
      EXPECT_EQ(f.ps.BaitItem, 0);
      break;
    default:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Fight, FightTable, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the formulas at their edges ---

TEST(Fight, EffectiveDragRisesAsTheSpoolEmpties) {
  EXPECT_EQ(EffectiveDragFor(50, 200, 0, 200), 50);  // a full spool: the setting itself
  EXPECT_EQ(EffectiveDragFor(50, 200, 100, 200), 75);
  EXPECT_EQ(EffectiveDragFor(50, 200, 200, 200), 100);  // everything out: twice the setting
  EXPECT_EQ(EffectiveDragFor(80, 200, 200, 200), 100);  // never above 100
  EXPECT_EQ(EffectiveDragFor(50, 200, 0, 1000), 90);    // a short line on a big spool
  EXPECT_EQ(EffectiveDragFor(5, 250, 80, 250), 6);      // freespool: about 5..10
  EXPECT_EQ(EffectiveDragFor(5, 250, 250, 250), 10);
}

TEST(Fight, EffectiveDragStepUsesTheReelsCapacity) {
  FishingFixture f(3);
  f.act.ReelMode = 50;
  f.line.LineOut = 100;  // Reels[1]: 20 x 100 / 8 = 250 feet of 8 lb
  f.ps.LineFeet = 200;
  EffectiveDragStep(f.c);
  EXPECT_EQ(f.line.EffectiveDrag, static_cast<int>(50 * (2 - 100.0 / 250)));
  f.act.DragStuck = true;
  EffectiveDragStep(f.c);
  EXPECT_EQ(f.line.EffectiveDrag, 100);
}

TEST(Fight, TensionFormula) {
  EXPECT_DOUBLE_EQ(TensionFor(0, 0, 5, 100), 0);
  EXPECT_NEAR(TensionFor(10, 0, 1, 100), 2.4 * 2.4 / 64, 1e-12);
  EXPECT_NEAR(TensionFor(50, 47, 10, 100), std::pow(97 * 0.24, 2) * 10 * 100 / 6400, 1e-9);
  EXPECT_NEAR(TensionFor(25, 25, 2, 50), std::pow(12.0, 2) * 2 * 50 / 6400, 1e-12);
}

TEST(Fight, RodHeldHighTakesAShareOfTheForce) {
  Fight f(2, kLine8, 50);
  f.Hook();
  f.act.RodLevel = 8;
  FightStep(f.c);
  EXPECT_NEAR(f.line.RodForce, f.line.Tension * 0.72, 1e-12);
  f.act.RodLevel = 1;
  FightStep(f.c);
  EXPECT_NEAR(f.line.RodForce, f.line.Tension, 1e-12);
}

TEST(Fight, AllLineOutMeansFullDrag) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.fish[1].Speed = 20;
  f.act.PumpCount = 10;
  f.line.EffectiveDrag = 30;
  f.line.LineOut = 100;
  FightStep(f.c);
  const double partial = f.line.Tension;
  f.line.LineOut = f.ps.LineFeet;
  FightStep(f.c);
  EXPECT_NEAR(f.line.Tension / partial, 100.0 / 30, 1e-9);
}

TEST(Fight, FishTakesLineWithClicksUnlessFreespooling) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.fish[1].Speed = 40;
  f.act.PumpCount = 0;
  f.line.EffectiveDrag = 20;
  const double before = f.line.LineOut;
  FightStep(f.c);
  EXPECT_NEAR(f.line.LineOut, before + 40 * 80 * 0.0005, 1e-9);
  for (int i = 0; i < 10; ++i) FightStep(f.c);
  EXPECT_TRUE(f.Saw("sound SoundReelClick"));

  Fight free(2, kLine8, 20);
  free.Hook();
  free.fish[1].Speed = 40;
  free.act.PumpCount = 0;
  free.act.ReelMode = 5;
  free.line.EffectiveDrag = 6;
  for (int i = 0; i < 10; ++i) FightStep(free.c);
  EXPECT_FALSE(free.Saw("sound SoundReelClick"));
  EXPECT_GT(free.line.LineOut, before + 10);
}

TEST(Fight, StuckDragGivesNoLine) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.act.DragStuck = true;
  f.fish[1].Speed = 40;
  f.act.PumpCount = 0;
  const double before = f.line.LineOut;
  EffectiveDragStep(f.c);
  FightStep(f.c);
  EXPECT_DOUBLE_EQ(f.line.LineOut, before);
}

TEST(Fight, SpentFishSlowsByOneAStep) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.act.FightEnergy = 0;
  f.fish[1].Speed = 10;
  FightStep(f.c);
  EXPECT_EQ(f.fish[1].Speed, 9);
  FightStep(f.c);
  EXPECT_EQ(f.fish[1].Speed, 8);
}

TEST(Fight, FishWithEnergyLeftCannotBeLanded) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.act.FightEnergy = 5;
  f.line.LineOut = 0.5;
  LandingTest(f.c);
  EXPECT_EQ(f.act.HookedSlot, 1);
  f.act.FightEnergy = 0;
  f.line.LineOut = 1.0;  // a whole foot out is still too much
  LandingTest(f.c);
  EXPECT_EQ(f.act.HookedSlot, 1);
  f.line.LineOut = 0.99;
  LandingTest(f.c);
  EXPECT_EQ(f.act.HookedSlot, 0);
  EXPECT_EQ(f.ps.CatchCount, 1);
}

TEST(Fight, EnterReelsOnlyWhenTheEffortIsAhead) {
  Fight f(2, kLine8, 20);
  f.Hook();
  const double before = f.line.LineOut;
  f.fish[1].Speed = 12;
  f.act.PumpCount = 12;  // 11 after the turn: the fish pulls as hard
  StepKey(f.c, PlainKey(13));
  EXPECT_DOUBLE_EQ(f.line.LineOut, before);
  f.act.PumpCount = 20;
  StepKey(f.c, PlainKey(13));
  EXPECT_DOUBLE_EQ(f.line.LineOut, before - 2);
  EXPECT_EQ(f.act.PumpCount, 19);
  StepKey(f.c, PlainKey(' '));
  EXPECT_EQ(f.act.PumpCount, 24);
  StepKey(f.c, PlainKey(27));  // Esc does nothing with a fish on
  EXPECT_FALSE(f.act.Leave);
  StepKey(f.c, ExtendedKey(31));  // nor does Alt-S
  EXPECT_FALSE(f.act.RodSetDown);
}

// An angler who only reels after a leap wears the effort down to nothing: the spent fish stops
// pulling, the force is 0 and the line stays where it is. The antireverse switch does not help;
// pumping (Space) does, and then every turn gains line while the effort is ahead.
TEST(Fight, OnlyReelingAfterALeapStallsUntilTheAnglerPumps) {
  Fight f(2, kLine8, 50);
  f.cat.SpeciesTable[7].MaxSpeed = 40;
  f.cat.SpeciesTable[7].SpeedStep = 8;
  f.Hook();
  f.fish[1].FishState = 2;  // the leap starts
  f.fish[1].Speed = 0;
  f.seam.policy = [] { return std::optional<Key>(PlainKey(13)); };
  for (int i = 0; i < 80 && f.act.HookedSlot != 0; ++i) FishingStep(f.c);
  ASSERT_EQ(f.act.HookedSlot, 1);
  EXPECT_TRUE(f.Saw("msg 11 row 22 colour 7"));  // "He leaps!"
  EXPECT_EQ(f.act.PumpCount, 0);
  EXPECT_EQ(f.fish[1].Speed, 0);
  EXPECT_EQ(f.line.RodForce, 0);
  const double stalled = f.line.LineOut;
  EXPECT_GT(stalled, 80);  // the fish took line while it pulled harder than the effort
  for (int i = 0; i < 20; ++i) FishingStep(f.c);
  EXPECT_DOUBLE_EQ(f.line.LineOut, stalled);
  f.seam.policy = nullptr;
  StepKey(f.c, ExtendedKey(30));  // Alt-A: antireverse off
  EXPECT_EQ(f.act.ReelMode, 10);
  StepKey(f.c, PlainKey(13));
  EXPECT_DOUBLE_EQ(f.line.LineOut, stalled);
  StepKey(f.c, PlainKey(' '));  // re-engages the reel, no effort yet
  EXPECT_EQ(f.act.ReelMode, 50);
  EXPECT_EQ(f.act.PumpCount, 0);
  StepKey(f.c, PlainKey(' '));  // pumps
  EXPECT_EQ(f.act.PumpCount, 5);
  const double turn = f.cat.Reels[1].RetrieveInches / 12.0;
  for (int i = 0; i < 5; ++i) StepKey(f.c, PlainKey(13));
  EXPECT_DOUBLE_EQ(f.line.LineOut, stalled - 4 * turn);  // the fifth turn finds no effort left
}

TEST(Fight, SwallowedHookIsCutAfterLanding) {
  Fight f(2, kLine8, 20);
  f.act.SwallowedHook = true;
  f.Hook();
  f.act.FightEnergy = 0;
  f.line.LineOut = 0.5;
  LandingTest(f.c);
  EXPECT_TRUE(f.Saw("msg 12 row 22 colour 7"));
  EXPECT_TRUE(f.Saw("msg 66 row 23 colour 7"));
  EXPECT_TRUE(f.act.Leave);
  EXPECT_EQ(f.ps.BaitItem, 0);
  EXPECT_EQ(f.ps.CatchCount, 1);
}

TEST(Fight, TurtleIsCutLooseInDisgust) {
  Fight f(2, kLine8, 20);
  f.fish[1].Species = 33;
  f.Hook();
  f.line.LineOut = 0.5;
  LandingTest(f.c);
  EXPECT_TRUE(f.Saw("msg 87 row 24 colour 7"));
  EXPECT_TRUE(f.Saw("msg 8 row 22 colour 7"));
  EXPECT_TRUE(f.Saw("msg 72 row 23 colour 7"));
  EXPECT_EQ(f.ch.FishCaught[33], 1);
  EXPECT_EQ(f.ps.CatchCount, 0);
  EXPECT_TRUE(f.act.Leave);
}

TEST(Fight, LineBreaksWhenTheForcePassesTheTest) {
  Fight f(2, kLine8, 20);
  f.Hook();
  f.seam.answers = {false};
  f.line.RodForce = 8.0;  // not more than the test
  LineBreakTest(f.c);
  EXPECT_EQ(f.act.HookedSlot, 1);
  f.line.RodForce = 8.01;
  LineBreakTest(f.c);
  EXPECT_EQ(f.act.HookedSlot, 0);
  EXPECT_TRUE(f.Saw("msg 6 row 22 colour 7"));
  EXPECT_TRUE(f.Saw("msg 71 row 23 colour 7"));
  EXPECT_TRUE(f.act.Leave);
  EXPECT_EQ(f.ps.FishLost, 1);
}

TEST(Fight, ReportSaysMinutesAndSeconds) {
  EXPECT_EQ(FightLastedText(45), "The fight lasted 0 minutes, 45 seconds!");
  EXPECT_EQ(FightLastedText(61), "The fight lasted 1 minute, 1 seconds!");
  EXPECT_EQ(FightLastedText(125), "The fight lasted 2 minutes, 5 seconds!");
}

}  // namespace
}  // namespace tanglefin

namespace tanglefin {
namespace {

// A whole action on a recording seam, no screen: cast, a fish follows and bites, the angler sets
// the hook, fights and lands it, and declines another cast.
TEST(WholeAction, CastBiteFightLandAndLeave) {
  int landed = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    FishingFixture f(seed);
    f.ch.HoleStock[1] = 1;
    f.PutFish(1, 7, 45, 57, 20);
    f.Aim(5, 10, 5, 6);
    f.seam.keys = {PlainKey(' ')};  // closes "Your cast went 80 feet!"
    int steps = 0;
    f.seam.policy = [&f, &steps]() -> std::optional<Key> {
      if (++steps > 3000) return PlainKey(27);  // give up (only without a fish on)
      if (f.act.HookedSlot != 0)
        return f.fish[f.act.HookedSlot].Speed >= f.act.PumpCount ? PlainKey(' ') : PlainKey(13);
      if (f.act.BitingSlot != 0) return PlainKey(' ');
      return std::nullopt;
    };
    RunCasts(f.c);
    EXPECT_TRUE(f.act.Leave);
    if (f.Saw("msg 5 row 22 colour 7")) {
      ++landed;
      EXPECT_EQ(f.ps.CatchCount, 1);
      EXPECT_EQ(f.ps.CatchRecords[1].Species, 7);
      EXPECT_EQ(f.ps.FishHooked, 1);
      EXPECT_EQ(f.ch.HoleStock[1], 0);  // the fish is out of the hole
      EXPECT_TRUE(f.Saw("msg 93 row 24 colour 7"));
      EXPECT_GE(f.ps.HookSetTries, 1);
    }
  }
  EXPECT_GE(landed, 3);
}

// The force panel is given the force on the line every step of the fight; a fight runs both
// above and below a pound (the view shows it in white above a pound: FishingView tests).
TEST(Fight, ForcePanelFollowsTheForceAboveAndBelowOnePound) {
  Fight f(3, kLine8, 50);
  f.seam.recordDraws = true;
  f.Hook();
  f.Run(400);
  std::istringstream transcript(f.seam.Transcript());
  int above = 0, below = 0;
  for (std::string line; std::getline(transcript, line);) {
    const std::string shown = "draw ForcePanel pounds ";
    if (line.rfind(shown, 0) != 0) continue;
    const double force = std::stod(line.substr(shown.size()));
    EXPECT_GE(force, 0) << line;
    (force > 1.0 ? above : below) += 1;
  }
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0);
}

}  // namespace
}  // namespace tanglefin
