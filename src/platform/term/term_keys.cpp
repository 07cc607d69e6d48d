// Turning the bytes a terminal sends into DOS key bytes: escape sequences, Alt+letter, UTF-8 text.
#include "platform/term/term_keys.h"

#include "platform/font.h"
#include "platform/platform.h"

namespace tanglefin {

namespace {

constexpr char kEscByte = '\x1b';
// Longer than any key sequence; a run of parameter bytes this long is noise and is dropped.
constexpr size_t kMaxSequence = 32;

// Extended codes that platform.h does not name because the game never asks for them.
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kInsert = 82;
constexpr uint8_t kDelete = 83;
constexpr uint8_t kF11 = 133;
constexpr uint8_t kF12 = 134;
constexpr uint8_t kAltDigit1 = 120;  // Alt+1 .. Alt+9 are 120..128, Alt+0 is 129

bool IsParam(uint8_t b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2f; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7e; }
bool IsContinuation(uint8_t b) { return (b & 0xc0) == 0x80; }

// The key of "ESC [ n ~" (xterm, the Linux console and rxvt's "$ ^ @" variants).
uint8_t NumberedKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return keys::kEnd;
    case 5:
      return keys::kPgUp;
    case 6:
      return keys::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint8_t>(keys::kF1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<uint8_t>(keys::kF1 + 5 + (n - 17));
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return 0;
  }
}

// The key of a sequence ending in a letter, after "ESC [" or "ESC O". rxvt sends its shifted and
// controlled arrows in lower case.
uint8_t LetterKey(char final) {
  switch (final) {
    case 'A':
    case 'a':
      return keys::kUp;
    case 'B':
    case 'b':
      return keys::kDown;
    case 'C':
    case 'c':
      return keys::kRight;
    case 'D':
    case 'd':
      return keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return keys::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<uint8_t>(keys::kF1 + (final - 'P'));
    default:
      return 0;
  }
}

// The first number of a parameter string such as "1;5" (modifiers after it are ignored: Ctrl+Up
// is Up); 1 when there is none.
int FirstParam(std::string_view params) {
  int n = 0;
  bool any = false;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    any = true;
    n = n * 10 + (c - '0');
    if (n > 9999) break;
  }
  return any ? n : 1;
}

}  // namespace

void KeyDecoder::Extended(uint8_t code) {
  if (code == kF12) {
    ++screenshots_;
    return;
  }
  keys_.PushExtended(code, lastByteUs_);
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastByteUs_ + escapeTimeoutUs_;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t nowUs) {
  if (bytes.empty()) return;
  // Bytes that come after the time is up do not belong to what was pending.
  Expire(nowUs);
  pending_.append(bytes);
  lastByteUs_ = nowUs;
  while (!pending_.empty() && DecodeOne()) {
  }
}

void KeyDecoder::Expire(int64_t nowUs) {
  if (pending_.empty() || nowUs < lastByteUs_ + escapeTimeoutUs_) return;
  if (pending_.size() == 1 && pending_[0] == kEscByte) {
    Plain(keys::kEsc);
  } else if (pending_ == "\x1bO") {
    Extended(keys::AltLetterCode('o'));
  }
  // Anything else unfinished (a cut-off sequence or UTF-8 character) is dropped.
  pending_.clear();
}

bool KeyDecoder::DecodeOne() {
  const std::string& p = pending_;
  const size_t n = p.size();
  const auto b0 = static_cast<uint8_t>(p[0]);
  size_t used = 1;

  if (b0 == 0x1b) {
    if (n < 2) return false;
    const auto b1 = static_cast<uint8_t>(p[1]);
    if (b1 == '[' || b1 == 'O') {
      size_t i = 2;
      if (i >= n) return false;
      if (b1 == '[' && p[2] == '[') {
        // The Linux console's F1..F5: ESC [ [ A .. E.
        if (n < 4) return false;
        if (p[3] >= 'A' && p[3] <= 'E') Extended(static_cast<uint8_t>(keys::kF1 + (p[3] - 'A')));
        pending_.erase(0, 4);
        return true;
      }
      while (i < n && IsParam(static_cast<uint8_t>(p[i]))) ++i;
      const std::string_view params(p.data() + 2, i - 2);
      // rxvt ends its shifted keys with '$', which is otherwise an intermediate byte.
      while (b1 == '[' && i < n && IsIntermediate(static_cast<uint8_t>(p[i])) && p[i] != '$') ++i;
      if (i >= n) {
        if (n < kMaxSequence) return false;
        pending_.clear();
        return true;
      }
      const auto final = static_cast<uint8_t>(p[i]);
      if (!IsFinal(final) && !(b1 == '[' && final == '$')) {
        // Broken off by something that cannot end it: drop what came so far, decode the rest.
        pending_.erase(0, i);
        return true;
      }
      const bool isPrivate = !params.empty() && params[0] >= '<';
      if (b1 == '[' && !isPrivate) {
        if (final == '~' || final == '$' || final == '^' || final == '@') {
          if (uint8_t code = NumberedKey(FirstParam(params))) Extended(code);
        } else if (final == 'Z') {
          Extended(kShiftTab);
        } else if (uint8_t code = LetterKey(static_cast<char>(final))) {
          Extended(code);
        }
      } else if (b1 == 'O') {
        if (uint8_t code = LetterKey(static_cast<char>(final))) {
          Extended(code);
        } else if (final == 'M') {
          Plain(keys::kEnter);  // keypad Enter
        } else if (final == 'X') {
          Plain('=');
        } else if (final >= 'j' && final <= 'y') {
          Plain(static_cast<uint8_t>("*+,-./0123456789"[final - 'j']));
        }
      }
      pending_.erase(0, i + 1);
      return true;
    }
    if ((b1 >= 'a' && b1 <= 'z') || (b1 >= 'A' && b1 <= 'Z')) {
      Extended(keys::AltLetterCode(static_cast<char>(b1 | 0x20)));
      used = 2;
    } else if (b1 >= '0' && b1 <= '9') {
      Extended(static_cast<uint8_t>(b1 == '0' ? kAltDigit1 + 9 : kAltDigit1 + (b1 - '1')));
      used = 2;
    } else {
      // Esc followed by something that does not combine with it: the Esc key, then that key.
      Plain(keys::kEsc);
    }
  } else if (b0 == 0) {
    // Ctrl+Space; a lone 0 would read as the start of an extended key.
  } else if (b0 == '\n' || b0 == '\r') {
    Plain(keys::kEnter);
  } else if (b0 == 0x7f || b0 == 0x08) {
    Plain(keys::kBackspace);
  } else if (b0 < 0x80) {
    Plain(b0);  // text, Tab and the Ctrl+letter codes as DOS gives them
  } else if (b0 >= 0xc2 && b0 <= 0xf4) {
    const size_t need = b0 >= 0xf0 ? 3 : b0 >= 0xe0 ? 2 : 1;
    for (size_t k = 1; k <= need && k < n; ++k) {
      auto b = static_cast<uint8_t>(p[k]);
      bool ok = IsContinuation(b);
      if (k == 1 && ok) {
        // Overlong forms, surrogates and code points beyond U+10FFFF are not characters.
        if (b0 == 0xe0) ok = b >= 0xa0;
        if (b0 == 0xed) ok = b < 0xa0;
        if (b0 == 0xf0) ok = b >= 0x90;
        if (b0 == 0xf4) ok = b < 0x90;
      }
      if (!ok) {
        pending_.erase(0, k);  // a broken character is dropped
        return true;
      }
    }
    if (n < need + 1) return false;
    char32_t cp = b0 & (need == 1 ? 0x1f : need == 2 ? 0x0f : 0x07);
    for (size_t k = 1; k <= need; ++k) cp = (cp << 6) | (static_cast<uint8_t>(p[k]) & 0x3f);
    // Characters that the PC cannot type (and the graphic forms of control codes) are dropped.
    if (auto ch = UnicodeToCp437(cp); ch && *ch >= 0x20 && *ch != 0x7f) Plain(*ch);
    used = need + 1;
  }
  // Other bytes (stray UTF-8 continuations, invalid leads) are dropped.
  pending_.erase(0, used);
  return true;
}

}  // namespace tanglefin
