// Turning SDL key and text events into the bytes of a DOS keyboard.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tanglefin {

// What one key press gives the game.
struct KeyBytes {
  // A plain code, or 0 and an extended code; empty when the key gives nothing by itself (its
  // character then arrives as text).
  std::vector<uint8_t> bytes;
  // The text that the host may send for this same press is dropped (Alt or Ctrl was held).
  bool swallowText = false;
  // Right Alt was the only Alt held: on some layouts it is Alt, on others AltGr, which types a
  // character of its own. `bytes` holds the Alt code; the text that follows decides (see
  // TextIsPlainKey).
  bool rightAltPending = false;
};

// The bytes of a key press that is not a character: function and cursor keys, Enter, Esc,
// Backspace, Tab, the keypad with Num Lock off, Alt and Ctrl with letters.
KeyBytes TranslateKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

// The code page 437 bytes of a text input event (UTF-8); characters that code page 437 lacks
// are dropped.
std::vector<uint8_t> TranslateText(const char* utf8);

// Whether a text event is just the key's own letter or digit (so Right Alt acted as Alt rather
// than as AltGr).
bool TextIsPlainKey(const char* utf8, SDL_Keycode sym, SDL_Scancode scancode);

}  // namespace tanglefin
