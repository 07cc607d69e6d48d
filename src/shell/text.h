// Small helpers for the game's fixed-width texts.
#pragma once

#include <string>

namespace tanglefin {

// The text without its trailing blanks (names are kept blank-padded to their field's width).
inline std::string TrimRight(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace tanglefin
