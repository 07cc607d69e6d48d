// Writing recordings of play, and the screen digest that keeps a replay honest.
#include "platform/recording.h"

#include <cerrno>
#include <cstring>

namespace tanglefin {

uint32_t ScreenDigest(const Screen& screen) {
  uint32_t h = 2166136261u;
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 16777619u;
    }
  };
  mix(static_cast<uint32_t>(screen.Mode()));
  if (screen.IsGraphics()) {
    const int page = screen.VisualPage();
    mix(static_cast<uint32_t>(page));
    for (int y = 0; y < screen.Height(); ++y) {
      const uint8_t* row = screen.PageRow(page, y);
      for (int x = 0; row != nullptr && x < screen.Width(); ++x) {
        h ^= row[x];
        h *= 16777619u;
      }
    }
    return h;
  }
  mix(static_cast<uint32_t>(screen.CursorCol() << 8 | screen.CursorRow()));
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= screen.Columns(); ++c)
      mix(static_cast<uint32_t>(screen.Cell(c, r).ch << 8 | screen.Cell(c, r).attr));
  return h;
}

std::string ScriptKeyName(bool extended, uint8_t code) {
  if (extended) {
    switch (code) {
      case keys::kUp:
        return "Up";
      case keys::kDown:
        return "Down";
      case keys::kLeft:
        return "Left";
      case keys::kRight:
        return "Right";
      case keys::kPgUp:
        return "PgUp";
      case keys::kPgDn:
        return "PgDn";
      case keys::kHome:
        return "Home";
      case keys::kEnd:
        return "End";
      default:
        break;
    }
    if (code >= keys::kF1 && code <= keys::kF10) {
      std::string name = "F";  // appended: GCC 12 at -O3 takes "F" + a temporary for an overlap
      name += std::to_string(code - keys::kF1 + 1);
      return name;
    }
    for (char c = 'a'; c <= 'z'; ++c)
      if (keys::AltLetterCode(c) == code)
        return std::string("Alt+") + static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "0+" + std::to_string(code);
  }
  switch (code) {
    case keys::kEnter:
      return "Enter";
    case keys::kEsc:
      return "Esc";
    case ' ':
      return "Space";
    case keys::kBackspace:
      return "Backspace";
    case 9:
      return "Tab";
    default:
      break;
  }
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", code);
  return digits;
}

bool Recorder::Open(const std::string& path, uint8_t adapter, DosTime start, std::string& error) {
  Close();
  out_ = std::fopen(path.c_str(), "wb");
  if (out_ == nullptr) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fprintf(out_,
               "recording %d TANGLEFIN 2.31\n"
               "# A recording of TANGLEFIN: build/tanglefin --replay=FILE plays it back.\n"
               "adapter %d\n"
               "time %02d:%02d:%02d.%02d\n",
               kVersion, adapter, start.hours, start.minutes, start.seconds, start.hundredths);
  std::fflush(out_);
  seen_ = half_ = false;
  keys_ = 0;
  return true;
}

void Recorder::Saw(int look, int64_t sinceReadUs) {
  if (out_ == nullptr || seen_ || half_) return;
  seen_ = true;
  look_ = look;
  sinceReadUs_ = sinceReadUs;
}

void Recorder::Read(uint8_t byte, const Screen& screen) {
  if (out_ == nullptr) return;
  if (!half_ && byte == 0) {
    half_ = true;
    return;
  }
  if (keys_ % kCheckEvery == 0) std::fprintf(out_, "check %08x\n", ScreenDigest(screen));
  ++keys_;
  std::fprintf(out_, "look %d %lld\nkey %s\n", seen_ ? look_ : 1,
               static_cast<long long>(seen_ ? sinceReadUs_ : 0),
               ScriptKeyName(half_, byte).c_str());
  std::fflush(out_);
  seen_ = half_ = false;
}

void Recorder::Close() {
  if (out_ == nullptr) return;
  std::fprintf(out_, "# the end of the run\n");
  std::fclose(out_);
  out_ = nullptr;
}

}  // namespace tanglefin
