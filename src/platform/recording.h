// Recordings of play: a headless script of the whole run, with the moment the game saw each key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/screen.h"

namespace tanglefin {

// A recording is a headless script (README, "Recordings") that begins with its version line,
//   recording 1 TANGLEFIN 2.31
// then what the run took from outside (`adapter`, `time` of day at the clock's start), then every
// key the game read, each after a `look N US` line: the game first saw the key at its N-th look
// at the keyboard after reading the key before (a look: a poll, a wait for a key or the clock, a
// read), US microseconds of game time after that read. Replaying is then independent of how fast
// the machine or the player was. Every kCheckEvery keys a `check HASH` line holds a digest of the
// screen as the game read the next key, so a replay that goes its own way says so at once.
class Recorder {
 public:
  static constexpr int kVersion = 1;
  static constexpr int kCheckEvery = 8;

  Recorder() = default;
  ~Recorder() { Close(); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts the file (written as the run goes and flushed at every key, so a run that ends badly
  // still leaves its recording). False with the reason when it cannot be written.
  bool Open(const std::string& path, uint8_t adapter, DosTime startOfDay, std::string& error);
  bool IsOpen() const { return out_ != nullptr; }
  // The game saw the next key at its `look`-th look since the last read, `sinceReadUs` after it.
  void Saw(int look, int64_t sinceReadUs);
  // The game read a key byte (an extended key is written when its code is read) with `screen`
  // showing what it shows then.
  void Read(uint8_t byte, const Screen& screen);
  void Close();

 private:
  FILE* out_ = nullptr;
  bool seen_ = false;
  bool half_ = false;  // the 0 of an extended key has been read
  int look_ = 0;
  int64_t sinceReadUs_ = 0;
  uint64_t keys_ = 0;
};

// A digest of what the screen shows: its mode, the text cells and cursor, the visual page.
uint32_t ScreenDigest(const Screen& screen);

// The script word for a key: "Enter", "Space", "Up", "F1", "Alt+A", "0+N" for any other
// extended key, a character, or a three-digit byte value.
std::string ScriptKeyName(bool extended, uint8_t code);

}  // namespace tanglefin
