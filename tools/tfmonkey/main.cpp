// tfmonkey: plays the real game headless with random keys for hours, on many seeds, and says
// whether it ever stuck (usage: tfmonkey --seeds 1-20 --hours 500 [--game-dir DIR]).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/tfmonkey/monkey.h"

int main(int argc, char** argv) {
  using namespace tanglefin;
  MonkeyOptions options;
  options.gameDir = "build/game";
  options.failureDir = ".";
  uint32_t first = 1, last = 1;
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: tfmonkey [--seeds A-B] [--hours H] [--game-dir DIR] [--failures DIR] "
                 "[--adapter 0|9]\n"
                 "Plays H game hours on each seed with random keys and checks the game never "
                 "sticks; a failure leaves the recording that reproduces it in --failures.\n");
    return 2;
  };
  // A seed is a whole number below 4294967295 (so that the last seed's turn ends the count).
  auto seed = [](const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (n >= 4294967295ULL) return false;
    out = static_cast<uint32_t>(n);
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();  // every option takes a value
    const std::string value = argv[++i];
    if (arg == "--seeds" || arg == "--seed") {
      const size_t dash = value.find('-');
      if (!seed(value.substr(0, dash), first) ||
          !seed(dash == std::string::npos ? value.substr(0, dash) : value.substr(dash + 1), last) ||
          last < first)
        return usage();
    } else if (arg == "--hours") {
      char* end = nullptr;
      options.hours = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(options.hours > 0) || options.hours > 1e6)
        return usage();
    } else if (arg == "--game-dir") {
      options.gameDir = value;
    } else if (arg == "--failures") {
      options.failureDir = value;
    } else if (arg == "--adapter") {
      if (value != "0" && value != "9") return usage();
      options.adapter = std::atoi(value.c_str());
    } else {
      return usage();
    }
  }
  if (std::error_code ec; !std::filesystem::is_directory(options.gameDir, ec)) {
    std::fprintf(stderr, "tfmonkey: no game directory at %s (build the game, or give --game-dir)\n",
                 options.gameDir.c_str());
    return 1;
  }
  double hours = 0, seconds = 0;
  unsigned long long keys = 0;
  int failures = 0, runs = 0, sessions = 0, casts = 0, fights = 0;
  for (uint32_t seed = first; seed <= last; ++seed) {
    options.seed = seed;
    const auto start = std::chrono::steady_clock::now();
    const MonkeyResult r = RunMonkey(options);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    hours += r.gameHours;
    seconds += s;
    keys += r.keys;
    runs += r.runs;
    sessions += r.sessions;
    casts += r.casts;
    fights += r.fights;
    std::printf(
        "seed %u: %.1f game hours, %llu keys, %d runs (%d with a session, %d casts, %d fights) in "
        "%.1f s%s%s\n",
        seed, r.gameHours, static_cast<unsigned long long>(r.keys), r.runs, r.sessions, r.casts,
        r.fights, s, r.failure.empty() ? "" : ": FAILED: ", r.failure.c_str());
    if (!r.failure.empty()) {
      ++failures;
      if (!r.failureRecording.empty())
        std::printf("  the recording that reproduces it: %s\n", r.failureRecording.c_str());
    }
    std::fflush(stdout);
  }
  std::printf(
      "%u seeds, %.1f game hours, %llu keys, %d runs, %d with a session, %d casts, %d fights, "
      "%.1f s: %.0f game hours and %.0f keys a real second; %d failed\n",
      last - first + 1, hours, keys, runs, sessions, casts, fights, seconds,
      seconds > 0 ? hours / seconds : 0, seconds > 0 ? keys / seconds : 0, failures);
  return failures == 0 ? 0 : 1;
}
