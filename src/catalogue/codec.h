// How the game's files store values: the two byte transforms and six-byte reals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace tanglefin {

// The byte mapping of stored numbers; its own inverse.
constexpr uint8_t NumberByteTransform(uint8_t b) { return static_cast<uint8_t>(b ^ 0xB7); }
// The byte mapping of stored names and texts; its own inverse.
constexpr uint8_t TextTransform(uint8_t b) { return static_cast<uint8_t>(b ^ 0x9C); }

// The six bytes of a real: byte 0 the exponent biased by 129 (0 for the value 0), bytes 1..5 the
// 39-bit mantissa without its leading 1, least significant byte first, sign in the top bit of
// byte 5.
using Real48Bytes = std::array<uint8_t, 6>;

// Exact: every six-byte real is a double.
double Real48ToDouble(const Real48Bytes& bytes);
// Rounded to the nearest six-byte real; values too large become the largest one (keeping the
// sign), values too small to represent become 0, and a value that is not a number becomes 0.
Real48Bytes DoubleToReal48(double value);
// The value a double keeps once stored: DoubleToReal48 then back.
double RoundToReal48(double value);

// Applies the text transform to characters 1..25 (padded with blanks when shorter) and gives
// 25 characters; the same call turns stored text into readable text and back.
std::string ScrambleText25(const std::string& text);

// Appends a real's six bytes, each through the number transform.
void WriteScrambledReal(std::vector<uint8_t>& out, double value);

// Reading stored values from a byte stream (past its end every byte is 26).
inline uint8_t ReadNumberByte(ByteStream& in) { return NumberByteTransform(in.Next()); }
double ReadScrambledReal(ByteStream& in);
// Reads n (25 or 20) stored characters, blanks appended to 25, and unscrambles them.
std::string ReadScrambledText(ByteStream& in, uint8_t n);
// Reads n plain characters.
std::string ReadPlainText(ByteStream& in, size_t n);
// Appends text cut or blank-padded to n characters, plain.
void WritePlainText(std::vector<uint8_t>& out, const std::string& text, size_t n);
// Appends text as 25 scrambled characters (blank-padded).
void WriteScrambledText(std::vector<uint8_t>& out, const std::string& text);

// A compile-time scrambled 25-byte text, as the program keeps its fixed texts.
template <size_t N>
constexpr std::array<uint8_t, 25> ScrambledConstant(const char (&text)[N]) {
  static_assert(N - 1 <= 25, "a stored text holds at most 25 characters");
  std::array<uint8_t, 25> out{};
  for (size_t i = 0; i < 25; ++i)
    out[i] = TextTransform(static_cast<uint8_t>(i < N - 1 ? text[i] : ' '));
  return out;
}

}  // namespace tanglefin
