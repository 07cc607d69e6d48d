// The one way the game's rules meet the player: messages, texts, sounds, waits, questions, keys
// and requests to draw. Rules call it inline, at the very points where the game shows, sounds,
// waits or asks, so what a player sees and hears keeps its order.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "fishing/fishing_draw.h"
#include "world/map_draw.h"

namespace tanglefin {

// The twelve sound effects, with the arguments each takes (unused ones stay 0).
enum class SoundId : uint8_t {
  kFanfare,     // no arguments
  kTumble,      // a: steps
  kBuzz,        // a: base Hz, b: spread, c: count
  kRevUp,       // a: steps
  kMotorTick,   // a: Hz
  kReelClick,   // a: Hz
  kRevDown,     // a: steps
  kNoise,       // a: samples, b: spread
  kSplash,      // a: size
  kError,       // no arguments
  kAlarm,       // no arguments
  kMotorStall,  // no arguments
};

struct SoundCall {
  SoundId id = SoundId::kError;
  int a = 0;
  int b = 0;
  int c = 0;
};

// The name of a sound effect as the rules and the transcripts call it ("SoundError").
const char* SoundName(SoundId id);

// A key as the keyboard gave it: a plain byte, or an extended key (its code after the 0).
struct Key {
  uint8_t code = 0;
  bool extended = false;

  bool operator==(const Key&) const = default;
};

inline Key PlainKey(uint8_t c) { return Key{c, false}; }
inline Key ExtendedKey(uint8_t c) { return Key{c, true}; }

// A request to draw: one of the drawings a subsystem's rules ask for, each a struct of its own that
// names what it draws and its arguments (the map's in world/map_draw.h, the fishing action's in
// fishing/fishing_draw.h). A driver that owns the screen hands each group to its view.
using DrawRequest = std::variant<WorldDrawing, FishingDrawing>;

// The request as words: its name and its arguments by name ("MapAt x 3 y 4", "KeyHelpPage").
std::string DrawingText(const DrawRequest& request);

class Seam {
 public:
  virtual ~Seam() = default;

  // Shows message n on `row` (22..25) in `colour`; colour 0 erases what the same number showed.
  // `text` is the line shown for a number without a text of its own (the console's LineBuffer).
  virtual void Message(uint8_t n, uint8_t row, uint8_t colour, const std::string& text = {}) = 0;
  // Writes a text at a character cell (column, row) in colours, on whichever screen is up.
  virtual void Text(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) = 0;
  // Writes a text as a line of the console at its cursor, the next line after it (the console's
  // WriteLn): the reports and record checks of the text screen.
  virtual void Line(const std::string& text) = 0;
  virtual void Sound(const SoundCall& sound) = 0;
  // Waits n milliseconds (the speaker's wait: a sound goes on playing).
  virtual void Wait(int ms) = 0;
  // Reads keys until Y or N; true for yes.
  virtual bool AskYesNo() = 0;
  // Reads one key, any key.
  virtual void WaitKey() = 0;
  // Reads the next key, waiting for one.
  virtual Key ReadKey() = 0;
  // Whether a key is waiting; never waits.
  virtual bool KeyWaiting() = 0;
  virtual void FlushKeys() = 0;
  // A typed number 1..255, or 0 for anything else.
  virtual uint8_t ReadSmallNumber() = 0;
  virtual void Draw(const DrawRequest& request) = 0;
  // A steady tone of `hz` on the speaker until the next tone or NoSound (when sound is on).
  virtual void Tone(int hz) { (void)hz; }
  // The speaker falls silent.
  virtual void NoSound() {}
  // A line typed at the keyboard, as typed (a seam without a keyboard answers with its typed
  // number, empty for none).
  virtual std::string ReadTypedLine() {
    const uint8_t n = ReadSmallNumber();
    return n == 0 ? std::string() : std::to_string(n);
  }
  // Takes the last typed line's echo off the screen, where it was typed.
  virtual void EraseTypedLine(const std::string& line) { (void)line; }

  // Shorthands.
  void Play(SoundId id, int a = 0, int b = 0, int c = 0) { Sound(SoundCall{id, a, b, c}); }
  void Error() { Play(SoundId::kError); }

  // Whether requests to draw go anywhere. A seam with no presentation says no, so that rules
  // may leave out the requests they make only for the screen (one for every fish, every step).
  bool Draws() const { return draws_; }

 protected:
  bool draws_ = true;
};

}  // namespace tanglefin
