// The PC keyboard's codes for SDL key presses, and code page 437 for typed text.
#include "platform/sdl/sdl_keys.h"

#include <cctype>

#include "platform/font.h"
#include "platform/platform.h"

namespace tanglefin {

namespace {

// The extended codes of a cursor or editing key: alone, with Ctrl, with Alt (0: as alone).
struct NavKey {
  SDL_Keycode sym;
  bool keypad;
  uint8_t plain, ctrl, alt;
};

constexpr NavKey kNavKeys[] = {
    {SDLK_HOME, false, 71, 119, 151},   {SDLK_UP, false, 72, 141, 152},
    {SDLK_PAGEUP, false, 73, 132, 153}, {SDLK_LEFT, false, 75, 115, 155},
    {SDLK_RIGHT, false, 77, 116, 157},  {SDLK_END, false, 79, 117, 159},
    {SDLK_DOWN, false, 80, 145, 160},   {SDLK_PAGEDOWN, false, 81, 118, 161},
    {SDLK_INSERT, false, 82, 146, 162}, {SDLK_DELETE, false, 83, 147, 163},
    {SDLK_KP_7, true, 71, 119, 0},      {SDLK_KP_8, true, 72, 141, 0},
    {SDLK_KP_9, true, 73, 132, 0},      {SDLK_KP_4, true, 75, 115, 0},
    {SDLK_KP_6, true, 77, 116, 0},      {SDLK_KP_1, true, 79, 117, 0},
    {SDLK_KP_2, true, 80, 145, 0},      {SDLK_KP_3, true, 81, 118, 0},
    {SDLK_KP_0, true, 82, 146, 0},      {SDLK_KP_PERIOD, true, 83, 147, 0},
};

const NavKey* FindNavKey(SDL_Keycode sym, bool numLock) {
  for (const NavKey& k : kNavKeys)
    // With Num Lock on, the keypad types digits (they arrive as text); off, it is the cursor pad.
    if (k.sym == sym) return k.keypad && numLock ? nullptr : &k;
  return nullptr;
}

// The letter a key stands for: its symbol on the current layout when that is a Latin letter,
// otherwise the letter at its position on a US keyboard. 0 when it is no letter key.
char KeyLetter(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char>(sym);
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  return 0;
}

// The digit of a key on the top row, or 0.
char KeyDigit(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

// Decodes UTF-8 into code points; malformed bytes are skipped.
std::vector<char32_t> DecodeUtf8(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    const unsigned char lead = *p;
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    if (ok) out.push_back(cp);
  }
  return out;
}

}  // namespace

KeyBytes TranslateKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool leftAlt = (mod & KMOD_LALT) != 0;
  const bool rightAlt = (mod & KMOD_RALT) != 0;
  const bool alt = leftAlt || rightAlt;
  const bool numLock = (mod & KMOD_NUM) != 0;
  KeyBytes r;
  auto extended = [&r](uint8_t code) { r.bytes = {0, code}; };

  // Function keys: F1..F10 are 59..68, shifted 84..93, with Ctrl 94..103, with Alt 104..113;
  // F11 and F12 are the enhanced keyboard's 133/134 (135/136, 137/138, 139/140).
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    const int n = sym - SDLK_F1;
    if (n < 10)
      extended(static_cast<uint8_t>((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n));
    else
      extended(static_cast<uint8_t>((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + n - 10));
    r.swallowText = true;
    return r;
  }

  if (const NavKey* nav = FindNavKey(sym, numLock)) {
    extended(alt && nav->alt != 0 ? nav->alt : ctrl ? nav->ctrl : nav->plain);
    r.swallowText = true;
    return r;
  }

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      r.bytes = {static_cast<uint8_t>(ctrl ? 10 : 13)};
      return r;
    case SDLK_ESCAPE:
      r.bytes = {27};
      return r;
    case SDLK_BACKSPACE:
      r.bytes = {static_cast<uint8_t>(ctrl ? 127 : 8)};
      return r;
    case SDLK_TAB:
      if (shift)
        extended(15);
      else
        r.bytes = {9};
      r.swallowText = true;
      return r;
    default:
      break;
  }

  if (alt) {
    // Whatever Alt is held with, it never types a character as well.
    r.swallowText = true;
    if (sym == SDLK_SPACE) {
      r.bytes = {32};
      return r;
    }
    uint8_t code = 0;
    if (const char letter = KeyLetter(sym, scancode); letter != 0) {
      code = keys::AltLetterCode(letter);
    } else if (const char digit = KeyDigit(scancode); digit != 0) {
      code = static_cast<uint8_t>(digit == '0' ? 129 : 120 + (digit - '1'));
    } else if (scancode == SDL_SCANCODE_MINUS) {
      code = 130;
    } else if (scancode == SDL_SCANCODE_EQUALS) {
      code = 131;
    }
    if (code != 0) {
      extended(code);
      // Right Alt alone may be AltGr: then the text that follows wins.
      if (rightAlt && !leftAlt && !ctrl) {
        r.rightAltPending = true;
        r.swallowText = false;
      }
    } else if (rightAlt && !leftAlt) {
      // AltGr with a key that has no Alt code (a bracket, say) still types its character.
      r.swallowText = false;
    }
    return r;
  }

  if (ctrl) {
    r.swallowText = true;
    if (const char letter = KeyLetter(sym, scancode); letter != 0)
      r.bytes = {static_cast<uint8_t>(letter - 'a' + 1)};
    else if (sym == SDLK_SPACE)
      r.bytes = {32};
    return r;
  }
  return r;
}

std::vector<uint8_t> TranslateText(const char* utf8) {
  std::vector<uint8_t> out;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp < 32 || cp == 127) continue;  // control characters come as keys, not text
    if (auto b = UnicodeToCp437(cp)) out.push_back(*b);
  }
  return out;
}

bool TextIsPlainKey(const char* utf8, SDL_Keycode sym, SDL_Scancode scancode) {
  const std::vector<char32_t> cps = DecodeUtf8(utf8);
  if (cps.size() != 1 || cps[0] >= 0x80) return false;
  const char c = static_cast<char>(std::tolower(static_cast<int>(cps[0])));
  const char letter = KeyLetter(sym, scancode);
  if (letter != 0) return c == letter;
  if (const char digit = KeyDigit(scancode); digit != 0) return c == digit;
  return (scancode == SDL_SCANCODE_MINUS && c == '-') ||
         (scancode == SDL_SCANCODE_EQUALS && c == '=');
}

}  // namespace tanglefin
