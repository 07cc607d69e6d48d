// The random player on a few seeds for a few game hours: the game never sticks, never crashes
// (this test runs in the sanitizer build too) and leaves files that read back as written.
#include "tools/tfmonkey/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_game.h"

namespace tanglefin {
namespace {

TEST(Monkey, AFewSeedsOfRandomPlayKeepEveryInvariant) {
  TempDir failures;
  for (uint32_t seed : {1u, 2u, 3u}) {
    MonkeyOptions options;
    options.seed = seed;
    options.hours = 3;
    options.gameDir = std::string(TANGLEFIN_BINARY_DIR) + "/game";
    options.failureDir = failures.Path().string();
    const MonkeyResult r = RunMonkey(options);
    EXPECT_EQ(r.failure, "") << "seed " << seed << "; replay " << r.failureRecording;
    EXPECT_GE(r.gameHours, 3) << "seed " << seed;
    EXPECT_GT(r.keys, 1000u) << "seed " << seed;
    EXPECT_TRUE(std::filesystem::is_empty(failures.Path())) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tanglefin
