// Small helpers for the game's fixed-width texts and typed numbers.
#pragma once

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

namespace tanglefin {

// The text without its trailing blanks (names are kept blank-padded to their field's width).
inline std::string TrimRight(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// A text cut or blank-padded to exactly `width` characters (a name in its field, a column).
inline std::string FieldText(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

// A real right-aligned in `width` places with `decimals` after the point.
inline std::string Fixed(double x, int width, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x + 0.0);
  return buffer;
}

// A whole number right-aligned in `width` places.
inline std::string Whole(long long v, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*lld", width, v);
  return buffer;
}

// A typed whole number: blanks first and a sign allowed, then digits and nothing else. Nothing
// when the text is no number. Very long numbers stay very large (from 10^12 on they stop
// growing), so that they are refused rather than wrapped.
inline std::optional<long long> ParseWholeNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace tanglefin
