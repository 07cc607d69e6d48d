// The six-byte real conversions and the text scrambling of stored names.
#include "catalogue/codec.h"

#include <cmath>

namespace tanglefin {

double Real48ToDouble(const Real48Bytes& b) {
  if (b[0] == 0) return 0.0;
  uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | b[i];
  const bool negative = (mantissa >> 39) & 1;
  mantissa &= (1ULL << 39) - 1;
  const double fraction = 1.0 + std::ldexp(static_cast<double>(mantissa), -39);
  const double value = std::ldexp(fraction, b[0] - 129);
  return negative ? -value : value;
}

Real48Bytes DoubleToReal48(double value) {
  Real48Bytes out{};
  if (std::isnan(value) || value == 0.0) return out;
  const bool negative = value < 0;
  int exp2 = 0;
  const double f = std::frexp(std::fabs(value), &exp2);  // value = f * 2^exp2, f in [0.5, 1)
  int exponent = exp2 + 128;
  uint64_t mantissa = 0;
  if (std::isinf(value)) {
    exponent = 256;
  } else {
    mantissa = static_cast<uint64_t>(std::llround(std::ldexp(2.0 * f - 1.0, 39)));
    if (mantissa >> 39) {  // rounding carried into the leading bit
      mantissa = 0;
      ++exponent;
    }
  }
  if (exponent > 255) {
    exponent = 255;
    mantissa = (1ULL << 39) - 1;
  }
  if (exponent < 1) return out;
  if (negative) mantissa |= 1ULL << 39;
  out[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  return out;
}

double RoundToReal48(double value) { return Real48ToDouble(DoubleToReal48(value)); }

std::string ScrambleText25(const std::string& text) {
  std::string out(25, ' ');
  for (size_t i = 0; i < 25; ++i) {
    const uint8_t c = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
    out[i] = static_cast<char>(TextTransform(c));
  }
  return out;
}

void WriteScrambledReal(std::vector<uint8_t>& out, double value) {
  for (uint8_t b : DoubleToReal48(value)) out.push_back(NumberByteTransform(b));
}

double ReadScrambledReal(ByteStream& in) {
  Real48Bytes bytes{};
  for (uint8_t& b : bytes) b = ReadNumberByte(in);
  return Real48ToDouble(bytes);
}

std::string ReadScrambledText(ByteStream& in, uint8_t n) {
  std::string stored;
  for (uint8_t i = 0; i < n; ++i) stored.push_back(static_cast<char>(in.Next()));
  // A 20-character field is made up to 25 with five blanks before it is unscrambled.
  while (stored.size() < 25) stored.push_back(' ');
  return ScrambleText25(stored);
}

std::string ReadPlainText(ByteStream& in, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(in.Next()));
  return s;
}

void WritePlainText(std::vector<uint8_t>& out, const std::string& text, size_t n) {
  for (size_t i = 0; i < n; ++i)
    out.push_back(static_cast<uint8_t>(i < text.size() ? text[i] : ' '));
}

void WriteScrambledText(std::vector<uint8_t>& out, const std::string& text) {
  const std::string stored = ScrambleText25(text);
  out.insert(out.end(), stored.begin(), stored.end());
}

}  // namespace tanglefin
