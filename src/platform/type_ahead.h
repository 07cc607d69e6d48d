// The keyboard's type-ahead: the keys typed while the game was busy, bounded as a PC's was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace tanglefin {

// Every backend keeps the keys the player types before the game reads them here, so a key typed
// ahead behaves the same in the window, the terminal, headless and the browser.
//
// A PC's keyboard held 15 keystrokes; so does this. A keystroke is one key: a plain byte, or an
// extended key (0 and its code), which is always read whole. Two things differ from the PC, both
// so that a key typed after a burst still acts soon:
// - When the type-ahead is full, the oldest key gives way to the new one (the PC beeped and
//   dropped the new key, so an Esc typed after a held key was lost).
// - A key that has waited longer than kStaleUs gives way to the keys typed after it when the game
//   next reads one: the game was busy all that time (a message held for two seconds for every
//   Space of a burst), and the screen those keys were typed at has gone. The newest key never
//   goes stale, so the last thing typed always acts.
// Whatever is typed, a key acts at most 15 reads, and no more than about kStaleUs plus one read
// of the game's, after it was typed.
class TypeAhead {
 public:
  static constexpr size_t kCapacity = 15;
  static constexpr int64_t kStaleUs = 5000000;

  // A plain key byte typed at `nowUs` (the backend's clock).
  void Push(uint8_t key, int64_t nowUs) { Add(key, 0, false, nowUs); }
  // An extended key (the second byte after a 0).
  void PushExtended(uint8_t code, int64_t nowUs) { Add(0, code, true, nowUs); }
  // The bytes of keys as the game reads them: a 0 and the byte after it are one extended key.
  void PushBytes(const std::vector<uint8_t>& bytes, int64_t nowUs);

  // True when a key byte is waiting.
  bool HasKey() const { return !keys_.empty(); }
  // The next key byte as the game reads it (the 0 of an extended key, then its code), the stale
  // keys ahead of newer ones dropped first. Only when HasKey().
  uint8_t Pop(int64_t nowUs);
  // True between the 0 of an extended key and its code.
  bool MidKey() const { return halfRead_; }
  // The keys waiting (an extended key counts once).
  size_t Keys() const { return keys_.size(); }
  // The key bytes still to be read (an extended key's two, or one when its 0 has been read).
  size_t Bytes() const;
  void Clear() {
    keys_.clear();
    halfRead_ = false;
  }

 private:
  struct Typed {
    uint8_t first;
    uint8_t code;
    bool extended;
    int64_t typedUs;
  };
  void Add(uint8_t first, uint8_t code, bool extended, int64_t nowUs);

  std::deque<Typed> keys_;
  bool halfRead_ = false;  // the front key's 0 has been read, its code not yet
};

}  // namespace tanglefin
