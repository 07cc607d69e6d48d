// The hole menu's cast with the real fishing action: the rig check passes, the aim runs the
// action with a line made for it, and the menu comes back when the player leaves the cast.
#include <gtest/gtest.h>

#include "fishing/fishing_fixture.h"
#include "fishing/hole_visit.h"
#include "shell/console.h"
#include "shell/game.h"
#include "test_game.h"

namespace tanglefin {
namespace {

TEST(HoleMenuCast, TheFishingActionRunsAndTheMenuComesBack) {
  TestGame t{0};
  Game& g = t.game;
  g.catalogue = FishingCatalogue();
  g.world.HoleCount = 1;
  g.world.Holes[1] = OpenHole();
  g.world.Holes[1].Name = "Open Water";
  for (int k = 1; k <= 128; ++k) g.world.TileTerrain[k] = static_cast<uint8_t>(k);
  g.world.StockBase = 1;
  g.play.CurrentHole = 1;
  g.rng.seed = 99;
  ResetColours(g);
  PlayerSession& p = g.Players[1];
  p.InBoat = 1;
  Character& c = g.CharacterSlots[1];
  RigTestTackle(p, c);
  c.HoleStock[1] = 0;
  auto key = [&](int k) { t.platform.PushKey(static_cast<uint8_t>(k)); };
  key(13);  // the walk ends where it starts, (5, 5)
  key('1');
  key(13);   // "1. Cast/Recast": the rig passes
  key(13);   // the first target, (6, 6)
  key(' ');  // "Your cast went ..."
  key(' ');  // no fish here: "Action seems to have terminated!"
  t.platform.PushWait(3000);
  key(27);   // the cast ends
  key('n');  // not to the same spot
  key('6');
  key(13);  // "6. Exit Hole"
  key(27);
  key(27);
  VisitHole(g, 1);
  EXPECT_EQ(t.platform.KeysLeft(), 2u);  // the visit ended at "6. Exit Hole"
  EXPECT_LT(p.TimeLeft, 60);             // fishing steps took game time
  EXPECT_FALSE(g.fishingAction.Line.has_value());
  EXPECT_EQ(g.play.CurrentHole, 0);
  EXPECT_EQ(c.HoleStock[1], 0);
}

}  // namespace
}  // namespace tanglefin
