// Turning the bytes a terminal sends (xterm, tmux, rxvt, the Linux console) into DOS key bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/type_ahead.h"

namespace tanglefin {

// Decodes terminal input into the bytes the DOS keyboard gave: a plain code, or 0 followed by an
// extended code for the arrows, Home/End, PgUp/PgDn, Insert/Delete, F1..F12 and Alt+letter.
// Typed text arrives as UTF-8 and becomes code page 437 (characters it lacks are dropped).
//
// A terminal sends Esc and the keys that begin with it through the same byte, so an Esc that is
// not followed by more within a short time is taken as the Esc key. The decoder does not read a
// clock: the caller passes the time with the bytes and asks for the deadline of a pending Esc.
class KeyDecoder {
 public:
  static constexpr int64_t kEscapeTimeoutUs = 50000;

  explicit KeyDecoder(int64_t escapeTimeoutUs = kEscapeTimeoutUs)
      : escapeTimeoutUs_(escapeTimeoutUs) {}

  // Bytes read from the terminal at `nowUs`; the keys they complete join the queue.
  void Feed(std::string_view bytes, int64_t nowUs);
  // Resolves an unfinished sequence whose time is up: a lone Esc becomes 27.
  void Expire(int64_t nowUs);
  // When an unfinished sequence must be resolved, if one is waiting.
  std::optional<int64_t> Deadline() const;

  // The decoded keys wait in the type-ahead shared by every backend.
  bool HasKey() const { return keys_.HasKey(); }
  // F12 is the platform's screenshot key, not the game's: true once for every press of it.
  bool TakeScreenshotRequest() {
    if (screenshots_ == 0) return false;
    --screenshots_;
    return true;
  }
  // The next key byte, read at `nowUs` (the type-ahead's stale keys give way).
  uint8_t PopKey(int64_t nowUs) { return keys_.Pop(nowUs); }
  // Forgets the unfinished sequence (the queue stays).
  void DropPending() { pending_.clear(); }

 private:
  // Decodes the first complete unit of `pending_`; false when it is still unfinished.
  bool DecodeOne();
  void Extended(uint8_t code);
  void Plain(uint8_t code) { keys_.Push(code, lastByteUs_); }

  int64_t escapeTimeoutUs_;
  std::string pending_;
  int64_t lastByteUs_ = 0;
  TypeAhead keys_;
  int screenshots_ = 0;
};

}  // namespace tanglefin
