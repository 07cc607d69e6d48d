// The stored-value conventions: transforms, six-byte reals, scrambled texts, the data files.
#include "catalogue/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "catalogue/datafile.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// Trying the 256 byte values proves each transform is a permutation: no two bytes share an image,
// and applying it twice gives the byte back. Reading and writing can therefore use the same
// function.
TEST(Transforms, EachIsOneToOneAndItsOwnInverse) {
  for (auto transform : {NumberByteTransform, TextTransform}) {
    std::set<int> images;
    for (int b = 0; b < 256; ++b) {
      const uint8_t t = transform(static_cast<uint8_t>(b));
      EXPECT_EQ(transform(t), b);
      images.insert(t);
    }
    EXPECT_EQ(images.size(), 256u);
  }
}

TEST(Real48, KnownEncodings) {
  struct Case {
    double value;
    Real48Bytes bytes;
  };
  // Byte 0 is the exponent with 0x81 standing for 2^0, and byte 5 holds the sign in its top bit
  // above the highest fraction bits; the leading 1 is implied. So 100 = 1.5625 * 2^6 gives 0x81 +
  // 6 = 0x87, and the fraction .5625 gives 0x48.
  for (Case c : {Case{0.0, {0, 0, 0, 0, 0, 0}}, Case{1.0, {0x81, 0, 0, 0, 0, 0}},
                 Case{-1.0, {0x81, 0, 0, 0, 0, 0x80}}, Case{0.5, {0x80, 0, 0, 0, 0, 0}},
                 Case{3.0, {0x82, 0, 0, 0, 0, 0x40}}, Case{100.0, {0x87, 0, 0, 0, 0, 0x48}}}) {
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(Real48ToDouble(c.bytes), c.value);
  }
}

TEST(Real48, RoundTripsKeepSixBytes) {
  // Every real read and written back keeps its bytes; values that fit 40 bits are exact.
  uint32_t x = 12345;
  for (int i = 0; i < 5000; ++i) {
    Real48Bytes b{};
    for (auto& byte : b) {
      // The fixed seed repeats the same patterns on each run. Bits 16 to 23 are taken because the
      // low bits of such a generator cycle quickly.
      x = x * 1103515245u + 12345u;
      byte = static_cast<uint8_t>(x >> 16);
    }
    // A zero exponent byte means 0 whatever the other five hold, so such a pattern would come back
    // as six zero bytes and not as itself.
    if (b[0] == 0) b = {};  // the value 0 has one form
    EXPECT_EQ(DoubleToReal48(Real48ToDouble(b)), b);
  }
  for (double v : {19.99, -1234.5678, 0.01, 3.14159265358979, 1e-30, 1e30}) {
    const double r = RoundToReal48(v);
    // One unit in the last place of a 40-bit mantissa is at most 2^-39, about 1.8e-12 of the
    // value, so 1e-11 leaves room for rounding.
    EXPECT_NEAR(r, v, std::fabs(v) * 1e-11);
    EXPECT_EQ(RoundToReal48(r), r);
  }
}

TEST(Real48, OutOfRangeValues) {
  // Too large a magnitude, infinity included, becomes the largest real of that sign, just under
  // 2^127 or about 1.7e38. Too small a magnitude and NaN become 0.
  const double big = Real48ToDouble(DoubleToReal48(1e300));
  EXPECT_GT(big, 1.7e38);
  EXPECT_LT(big, 1.8e38);
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(-1e300)), -big);
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(std::numeric_limits<double>::infinity())), big);
  EXPECT_EQ(DoubleToReal48(1e-300), (Real48Bytes{}));
  EXPECT_EQ(DoubleToReal48(std::nan("")), (Real48Bytes{}));
}

TEST(ScrambledText, TwiceGivesBackAndPads) {
  const std::string name = "Largemouth Bass";
  const std::string stored = ScrambleText25(name);
  EXPECT_EQ(stored.size(), 25u);
  EXPECT_NE(stored.substr(0, 15), name);
  EXPECT_EQ(ScrambleText25(stored), name + std::string(10, ' '));
}

TEST(DataFile, ReadsTransformedValuesAndTwentyCharacterTexts) {
  TestGame t;
  std::vector<uint8_t> bytes = {0x41, NumberByteTransform(200)};
  WriteScrambledReal(bytes, 19.99);
  const std::string stored = ScrambleText25("Walleye");
  // The file field keeps 20 of the 25 scrambled characters, so the reader has to supply the other
  // five itself.
  bytes.insert(bytes.end(), stored.begin(), stored.begin() + 20);
  // Written in upper case and opened in lower case, so the lookup must ignore case.
  t.dir.Write("FILE99.TQ3", bytes);
  ASSERT_TRUE(OpenInputFile(t.game, "file99.tq3"));
  EXPECT_EQ(ReadPlainByte(t.game), 0x41);
  EXPECT_EQ(ReadNumberByte(t.game), 200);
  EXPECT_EQ(ReadScrambledReal(t.game), RoundToReal48(19.99));
  // The five blanks appended to a 20-character field go through the unscrambling too.
  EXPECT_EQ(
      ReadScrambledText(t.game, 20),
      "Walleye" + std::string(13, ' ') + std::string(5, static_cast<char>(TextTransform(' '))));
  // Past the end every read gives 26.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadPlainByte(t.game), 26);
}

// 26 is the DOS end-of-file mark, but here only the file's length ends the data. The fourth read
// also gives 26, so a caller can't tell the end from the value alone.
TEST(DataFile, ByteTwentySixInsideIsData) {
  TestGame t;
  t.dir.Write("file05.tq3", {1, 26, 2});
  OpenDataFile(t.game, "file05.tq3", 5);
  EXPECT_EQ(ReadPlainByte(t.game), 1);
  EXPECT_EQ(ReadPlainByte(t.game), 26);
  EXPECT_EQ(ReadPlainByte(t.game), 2);
  EXPECT_EQ(ReadPlainByte(t.game), 26);
}

TEST(DataFile, MissingFileStops) {
  struct Case {
    uint8_t number;
    const char* text;
  };
  for (Case c : {Case{3, "FILE03.TQ3 not found{; put in same directory as .EXE file}"},
                 Case{12, "FILE12.TQ3 not found{; put in same directory as .EXE file}"},
                 Case{9, "FILE09.TQ3 not found{; put in same directory as .EXE file}"}}) {
    TestGame t;
    // Stays -1 if OpenDataFile returns normally, which then fails the check for exit code 0.
    int code = -1;
    try {
      OpenDataFile(
          t.game,
          "file" + std::string(c.number < 10 ? "0" : "") + std::to_string(c.number) + ".tq3",
          c.number);
    } catch (const ProgramExit& e) {
      code = e.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(t.Row(1), c.text);
    // No line end after the message: the cursor stays on its row.
    EXPECT_EQ(t.game.screen().CursorRow(), 1);
    EXPECT_EQ(t.platform.GetSpeaker().Log().size(), 129u);  // the error sound
  }
}

}  // namespace
}  // namespace tanglefin
