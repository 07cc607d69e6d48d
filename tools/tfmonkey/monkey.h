// tfmonkey: a seeded random player that runs the real game headless and checks it never sticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanglefin {

struct MonkeyOptions {
  uint32_t seed = 1;
  double hours = 1;        // game hours to play, over as many runs of the program as it takes
  std::string gameDir;     // the installed game directory each run starts from (a fresh copy)
  std::string failureDir;  // where the recording of a failed run goes
  int adapter = -1;        // 0 or 9; -1 draws one for every run
};

struct MonkeyResult {
  double gameHours = 0;
  uint64_t keys = 0;
  int runs = 0;
  int sessions = 0;              // runs in which a player's session clock ran
  int casts = 0;                 // fishing actions
  int fights = 0;                // fish hooked
  std::string failure;           // empty when every invariant held
  std::string failureRecording;  // the recording that reproduces it
};

// The invariants, checked as the game runs:
// - the game looks at the keyboard at least every kMaxBusyUs of game time, so a key typed acts
//   within about that long; during a cast kMaxBusyInCastUs, for a lost fish is named with a
//   suspense that grows with its weight (150 + 200 ms a pound, and its three lines typed out a
//   letter at a time: about 70 s for a 150 lb fish), which the keys wait out;
// - the screen changes within kMaxKeysUnchanged keys (each screen is left by its keys);
// - the game clock moves within kMaxKeysWithoutTime keys;
// - a session ends by its time limit and the late rules (no angler 16 minutes past the time);
// - no crash (the sanitizer build runs the bounded test) and no exception but the program's end;
// - every character file and the records file the run left read back and write back the same.
constexpr int64_t kMaxBusyUs = 35000000;
constexpr int64_t kMaxBusyInCastUs = 120000000;
constexpr int kMaxKeysUnchanged = 4000;
constexpr int kMaxKeysWithoutTime = 20000;

MonkeyResult RunMonkey(const MonkeyOptions& options);

}  // namespace tanglefin
