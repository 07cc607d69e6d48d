// The fishing action's driver on the headless platform: the steps are paced by the speedup
// factor against the platform's clock, the hole's stock goes back to the character less the fish
// taken, and the line is left for the hole menu.
#include <gtest/gtest.h>

#include "fishing/fishing_action.h"
#include "fishing/fishing_fixture.h"
#include "shell/game.h"
#include "test_game.h"

namespace tanglefin {
namespace {

struct HeadlessAction {
  TestGame t{9};
  HeadlessAction() {
    Game& g = t.game;
    g.catalogue = FishingCatalogue();
    g.world.Holes[1] = OpenHole();
    g.world.StockBase = 1;
    g.play.CurrentHole = 1;
    g.rng.seed = 99;
    RigTestTackle(g.Players[1], g.CharacterSlots[1]);
  }
};

// Esc after `seconds` of real time.
double MinutesUsed(int speedup, int seconds) {
  HeadlessAction h;
  h.t.game.play.SpeedupFactor = static_cast<uint8_t>(speedup);
  h.t.platform.PushKey(' ');  // "Your cast went ..."
  h.t.platform.PushKey(' ');  // the hole has no fish: "Action seems to have terminated!"
  h.t.platform.PushWait(seconds * 1000);
  h.t.platform.PushKey(27);
  h.t.platform.PushKey('n');  // left over: the script must not run out while a step waits
  FishingAction(h.t.game, 1, 5, 10, 5, 4);
  EXPECT_FALSE(h.t.game.fishingAction.Profile.has_value());  // dropped when the action ends
  return 60 - h.t.game.Players[1].TimeLeft;
}

TEST(FishingActionDriver, StepsArePacedByTheSpeedupFactor) {
  // Ten seconds of the computer's clock: 10 game seconds in real time, 40 at four times.
  EXPECT_NEAR(MinutesUsed(1, 10) * 60, 10, 1.5);
  EXPECT_NEAR(MinutesUsed(4, 10) * 60, 40, 1.5);
  EXPECT_NEAR(MinutesUsed(8, 10) * 60, 80, 1.5);
}

TEST(FishingActionDriver, KeysDoNotHurryTheSteps) {
  // Ten turns of the handle typed at once are taken one a step, each step a second: the keys
  // wait for their steps instead of making the clock run faster.
  HeadlessAction h;
  h.t.game.play.SpeedupFactor = 1;
  h.t.platform.PushKey(' ');  // "Your cast went ..."
  h.t.platform.PushKey(' ');  // "Action seems to have terminated!"
  for (int i = 0; i < 10; ++i) h.t.platform.PushKey(13);
  h.t.platform.PushKey(27);
  h.t.platform.PushKey('n');
  const int64_t start = h.t.platform.NowUs();
  FishingAction(h.t.game, 1, 5, 10, 5, 4);
  const double gameSeconds = (60 - h.t.game.Players[1].TimeLeft) * 60;
  EXPECT_NEAR(gameSeconds, 11.5, 0.51);  // ten turns and the Esc (and a first step before them)
  EXPECT_GE(h.t.platform.NowUs() - start, 10 * 1000000);
}

// Three fish in the hole's slots and a stock of 3 for it in the character.
void StockThreeFish(Game& g) {
  g.CharacterSlots[1].HoleStock[1] = 3;
  for (int i = 1; i <= 3; ++i) {
    FishSlot& f = g.fishing.FishSlots[i];
    f.Species = 4;
    f.PictureCode = 4;
    f.Length = 14;
    f.Weight = 1;
    f.X = 10 * i;
    f.Y = 10;
    f.Depth = 20;
  }
}

TEST(FishingActionDriver, HoleStockGoesBackToTheCharacter) {
  {
    // The angler sets the hook now and then and reels in between, until a fish is landed; the
    // character then keeps 2 fish for the hole: 3 in, 1 out.
    SCOPED_TRACE("a fish landed");
    HeadlessAction h;
    Game& g = h.t.game;
    g.play.SpeedupFactor = 8;
    StockThreeFish(g);
    h.t.platform.PushKey(' ');  // "Your cast went ..."
    for (int i = 0; i < 120; ++i) {
      h.t.platform.PushWait(300);
      h.t.platform.PushKey(i % 4 == 0 ? ' ' : 13);
    }
    for (int i = 0; i < 20; ++i) {
      h.t.platform.PushKey(27);
      h.t.platform.PushKey('n');
    }
    FishingAction(g, 1, 5, 10, 5, 4);
    ASSERT_EQ(g.Players[1].CatchCount, 1);
    EXPECT_EQ(g.Players[1].FishLost, 0);
    EXPECT_EQ(g.CharacterSlots[1].HoleStock[1], 2);
  }
  {
    // Nothing caught: the cast is left after two seconds, and the hole keeps its three fish.
    SCOPED_TRACE("nothing caught");
    HeadlessAction h;
    Game& g = h.t.game;
    StockThreeFish(g);
    h.t.platform.PushKey(' ');
    h.t.platform.PushWait(2000);
    h.t.platform.PushKey(27);
    h.t.platform.PushKey('n');
    FishingAction(g, 1, 5, 10, 5, 4);
    EXPECT_EQ(g.Players[1].CatchCount, 0);
    EXPECT_EQ(g.CharacterSlots[1].HoleStock[1], 3);
    EXPECT_TRUE(g.fishingAction.Line.has_value());  // the hole menu drops it
    EXPECT_GT(g.fishingAction.Line->LineOut, 0);
  }
}

}  // namespace
}  // namespace tanglefin
