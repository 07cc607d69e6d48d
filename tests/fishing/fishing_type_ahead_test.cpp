// Keys typed ahead of the fishing view in a real terminal: a burst of Spaces at a fishless hole
// (each holds "There's nothing at the end of your line!" for two seconds), then Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "fishing/fishing_action.h"
#include "fishing/fishing_fixture.h"
#include "platform/backends.h"
#include "platform/term/pty_run.h"
#include "platform/type_ahead.h"
#include "shell/game.h"

namespace tanglefin {
namespace {

int64_t MonotonicUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The pipe on which the game tells the test when the Esc acted and how many Spaces acted first.
int reportFd = -1;

// The game's side: a fishless pond in the terminal; the fishing action runs until a key leaves.
int FishUntilEsc() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  Game g(*platform);
  g.display.DisplayAdapter = 0;
  g.catalogue = FishingCatalogue();
  g.world.Holes[1] = OpenHole();
  g.world.StockBase = 1;
  g.play.CurrentHole = 1;
  g.play.SpeedupFactor = 1;
  g.rng.seed = 99;
  RigTestTackle(g.Players[1], g.CharacterSlots[1]);
  FishingAction(g, 1, 5, 10, 5, 4);
  const std::string report =
      std::to_string(MonotonicUs()) + " " + std::to_string(g.Players[1].HookSetTries) + "\n";
  if (::write(reportFd, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
    return 3;
  return 0;
}

TEST(FishingTypeAhead, AnEscTypedAfterFortySpacesActsSoon) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  reportFd = pipeFds[1];
  test::PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, FishUntilEsc));
  ::close(pipeFds[1]);
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("Your cast went"); })) << run.vt.Dump();
  run.Send(" ");
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("Action seems to have terminated!"); }))
      << run.vt.Dump();
  // The message is taken away (written again in black) once the game has read the key.
  const size_t shown = run.output.size();
  run.Send(" ");
  ASSERT_TRUE(run.ReadUntil([&] { return run.output.size() > shown; }));
  // The fishing steps run: a player, impatient, types forty Spaces and then Esc.
  const int64_t typedUs = MonotonicUs();
  run.Send(std::string(40, ' ') + "\x1b");

  // Read the screen (so the game is never held up writing it) until the report comes. The guard
  // is only there so that a game that never leaves does not hang the suite.
  std::string report;
  for (int64_t waited = 0; report.find('\n') == std::string::npos;) {
    pollfd fds[2] = {{run.master, POLLIN, 0}, {pipeFds[0], POLLIN, 0}};
    ASSERT_GT(::poll(fds, 2, 1000), -1);
    if (fds[0].revents & POLLIN) {
      char buffer[8192];
      const ssize_t n = ::read(run.master, buffer, sizeof buffer);
      if (n > 0) run.vt.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buffer[64];
      const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
      ASSERT_GT(n, 0) << "the game ended without leaving by the Esc";
      report.append(buffer, static_cast<size_t>(n));
    }
    waited = MonotonicUs() - typedUs;
    ASSERT_LT(waited, 150 * 1000000LL) << "the Esc had not acted after 150 s";
  }
  ::close(pipeFds[0]);
  long long actedUs = 0, spaces = 0;
  ASSERT_EQ(std::sscanf(report.c_str(), "%lld %lld", &actedUs, &spaces), 2) << report;
  const double seconds = static_cast<double>(actedUs - typedUs) / 1e6;
  // The terminal's game clock is the computer's: the Esc acts within the time of the fifteen
  // keys the type-ahead holds (two seconds each), and in fact once the Spaces ahead of it have
  // waited too long, after a few of them.
  EXPECT_LE(seconds, TypeAhead::kCapacity * 2.0 + 2) << spaces << " Spaces acted first";
  EXPECT_LE(seconds, TypeAhead::kStaleUs / 1e6 + 2 * 2.0 + 1) << spaces << " Spaces acted first";
  EXPECT_LT(spaces, static_cast<long long>(TypeAhead::kCapacity));
  std::printf("the Esc acted %.1f s after it was typed, behind %lld Spaces\n", seconds, spaces);
  EXPECT_EQ(run.Finish(), 0);
}

}  // namespace
}  // namespace tanglefin
