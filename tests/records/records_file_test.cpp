// The records file: where every section lies, reading and writing it, damaged and missing files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "catalogue/codec.h"
#include "records/records.h"
#include "records/records_fixture.h"
#include "test_game.h"

namespace tanglefin {
namespace {

// Reading the stored values straight from the file's bytes at an offset.
struct FileBytes {
  const std::vector<uint8_t>& bytes;
  uint8_t Number(size_t at) const { return NumberByteTransform(bytes.at(at)); }
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(Number(at) | Number(at + 1) << 8); }
  double Real(size_t at) const {
    Real48Bytes b{};
    for (size_t i = 0; i < 6; ++i) b[i] = Number(at + i);
    return Real48ToDouble(b);
  }
  std::string Text(size_t at, size_t width) const {
    std::string stored(bytes.begin() + static_cast<long>(at),
                       bytes.begin() + static_cast<long>(at + width));
    return ScrambleText25(stored).substr(0, width);
  }
};

std::string Padded(const std::string& s, size_t width) { return FieldText(s, width); }

// A table with a marked first and last place in every section.
RecordsTable MarkedTable() {
  RecordsTable t = EmptyRecordsTable();
  t.HeaviestFish[1] = {7, 2.5, 12.5, Padded("First Angler", 20), Padded("First World", 25)};
  t.HeaviestFish[20] = {9, 0.75, 1.0, Padded("Last Top", 20), Padded("Lake Twenty", 25)};
  t.BiggestOfSpecies[1][1] = {1.0, 2.5, Padded("Big One", 20), Padded("Big Water", 25)};
  t.BiggestOfSpecies[44][5] = {0.25, 12.5, Padded("Big Last", 20), Padded("Far Pond", 25)};
  t.MostPoints[1][1] = {0x1234, Padded("Points First", 20), Padded("Points Lake", 25)};
  t.MostPoints[4][10] = {65535, Padded("Points Last", 20), Padded("Points Pond", 25)};
  t.MostFish[1][1] = {17, Padded("Fish First", 20), Padded("Fish Lake", 25)};
  t.MostFish[4][10] = {3, Padded("Fish Last", 20), Padded("Fish Pond", 25)};
  t.MostOfSpecies[1] = {5, Padded("Species First", 20), Padded("Species Lake", 25)};
  t.MostOfSpecies[44] = {6, Padded("Species Last", 20), Padded("Species Pond", 25)};
  t.LineClassRecords[1] = {12.5, 30, Padded("Class First", 20), Padded("Class Lake", 25)};
  t.LineClassRecords[8] = {0.75, 2, Padded("Class Last", 20), Padded("Class Pond", 25)};
  t.MostSpecies[1] = {11, Padded("Most First", 20), Padded("Most Lake", 25)};
  t.MostSpecies[5] = {2, Padded("Most Last", 20), Padded("Most Pond", 25)};
  HallOfShameEntry& h = t.HallOfShame;
  h.SmallestLength = 2.5;
  h.FewestFish = 1;
  h.MostIncidents = 2;
  h.MostGotAway = 3;
  h.LowestHookRatio = 0.25;
  h.MostItemsLost = 4;
  h.MostBaitLost = 5;
  h.MostLineLost = 0x0102;
  for (int k = 1; k <= 8; ++k) h.Holders[k] = Padded("Shame " + std::to_string(k), 20);
  return t;
}

TEST(RecordsFile, SectionsLieAtTheirOffsets) {
  const std::vector<uint8_t> bytes = EncodeRecords(MarkedTable());
  ASSERT_EQ(bytes.size(), 20269u);
  const FileBytes f{bytes};
  // The Top 20: 58 bytes a place.
  EXPECT_EQ(f.Number(0), 7);
  EXPECT_EQ(f.Real(1), 2.5);
  EXPECT_EQ(f.Real(7), 12.5);
  EXPECT_EQ(f.Text(13, 20), Padded("First Angler", 20));
  EXPECT_EQ(f.Text(33, 25), Padded("First World", 25));
  EXPECT_EQ(f.Number(19 * 58), 9);
  EXPECT_EQ(f.Real(19 * 58 + 1), 0.75);
  EXPECT_EQ(f.Text(19 * 58 + 33, 25), Padded("Lake Twenty", 25));
  // Biggest of a species: 220 places of 57 bytes from 1160.
  EXPECT_EQ(f.Real(1160), 1.0);
  EXPECT_EQ(f.Real(1166), 2.5);
  EXPECT_EQ(f.Text(1172, 20), Padded("Big One", 20));
  EXPECT_EQ(f.Text(1192, 25), Padded("Big Water", 25));
  EXPECT_EQ(f.Real(1160 + 219 * 57), 0.25);
  EXPECT_EQ(f.Text(1160 + 219 * 57 + 32, 25), Padded("Far Pond", 25));
  // Most points: 40 places of 47 bytes from 13700, the points low byte first.
  EXPECT_EQ(f.Number(13700), 0x34);
  EXPECT_EQ(f.Number(13701), 0x12);
  EXPECT_EQ(f.Text(13702, 20), Padded("Points First", 20));
  EXPECT_EQ(f.Word(13700 + 39 * 47), 65535);
  EXPECT_EQ(f.Text(13700 + 39 * 47 + 22, 25), Padded("Points Pond", 25));
  // Most fish: 40 places of 46 bytes from 15580.
  EXPECT_EQ(f.Number(15580), 17);
  EXPECT_EQ(f.Text(15581, 20), Padded("Fish First", 20));
  EXPECT_EQ(f.Number(15580 + 39 * 46), 3);
  EXPECT_EQ(f.Text(15580 + 39 * 46 + 21, 25), Padded("Fish Pond", 25));
  // Most of a species: 44 entries of 46 bytes from 17420.
  EXPECT_EQ(f.Number(17420), 5);
  EXPECT_EQ(f.Number(17420 + 43 * 46), 6);
  EXPECT_EQ(f.Text(17420 + 43 * 46 + 1, 20), Padded("Species Last", 20));
  // Line classes: 8 entries of 52 bytes from 19444.
  EXPECT_EQ(f.Real(19444), 12.5);
  EXPECT_EQ(f.Number(19450), 30);
  EXPECT_EQ(f.Text(19451, 20), Padded("Class First", 20));
  EXPECT_EQ(f.Real(19444 + 7 * 52), 0.75);
  EXPECT_EQ(f.Number(19444 + 7 * 52 + 6), 2);
  EXPECT_EQ(f.Text(19444 + 7 * 52 + 27, 25), Padded("Class Pond", 25));
  // Most species: 5 entries of 46 bytes from 19860.
  EXPECT_EQ(f.Number(19860), 11);
  EXPECT_EQ(f.Number(19860 + 4 * 46), 2);
  EXPECT_EQ(f.Text(19860 + 4 * 46 + 21, 25), Padded("Most Pond", 25));
  // The hall of shame: 179 bytes from 20090, to the end of the file.
  EXPECT_EQ(f.Real(20090), 2.5);
  EXPECT_EQ(f.Number(20096), 1);
  EXPECT_EQ(f.Number(20097), 2);
  EXPECT_EQ(f.Number(20098), 3);
  EXPECT_EQ(f.Real(20099), 0.25);
  EXPECT_EQ(f.Number(20105), 4);
  EXPECT_EQ(f.Number(20106), 5);
  EXPECT_EQ(f.Number(20107), 0x02);
  EXPECT_EQ(f.Number(20108), 0x01);
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(f.Text(20109 + 20 * static_cast<size_t>(k - 1), 20),
              Padded("Shame " + std::to_string(k), 20))
        << k;
}

TEST(RecordsFile, RealsAreSixTransformedBytesExponentFirst) {
  const std::vector<uint8_t> bytes = EncodeRecords(MarkedTable());
  // 2.5 is 1.25 x 2^1: exponent 130, the fraction's top bits 01 in the last byte.
  const uint8_t plain[6] = {0x82, 0, 0, 0, 0, 0x20};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(bytes[1 + i], NumberByteTransform(plain[i])) << i;
  // An empty place's weight is stored as the six bytes of 0.
  const std::vector<uint8_t> empty = EncodeRecords(EmptyRecordsTable());
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(empty[58 + 1 + i], NumberByteTransform(0)) << i;
}

TEST(RecordsFile, TwentyCharacterNamesAreTheFirstTwentyOfTheScrambledText) {
  RecordsTable t = EmptyRecordsTable();
  t.HeaviestFish[1].Angler = "An angler with a very long name";  // cut to 20
  const std::vector<uint8_t> bytes = EncodeRecords(t);
  const std::string scrambled = ScrambleText25("An angler with a very");
  EXPECT_EQ(std::string(bytes.begin() + 13, bytes.begin() + 33), scrambled.substr(0, 20));
  EXPECT_EQ(DecodeRecords(bytes).HeaviestFish[1].Angler, "An angler with a ver");
}

TEST(RecordsFile, ReadThenWriteGivesTheSameBytes) {
  for (uint32_t seed : {1u, 2u, 99u}) {
    const RecordsTable t = VariedRecordsTable(seed);
    const std::vector<uint8_t> bytes = EncodeRecords(t);
    ASSERT_EQ(bytes.size(), kRecordsFileSize);
    const RecordsTable back = DecodeRecords(bytes);
    EXPECT_TRUE(back == t) << seed;
    EXPECT_EQ(EncodeRecords(back), bytes) << seed;
  }
}

TEST(RecordsFile, ShortFileReadsOnWithByte26AndLongFileIsReadToItsSize) {
  const std::vector<uint8_t> bytes = EncodeRecords(VariedRecordsTable(5));
  for (size_t cut : {size_t{0}, size_t{1}, size_t{1000}, size_t{13701}, size_t{20268}}) {
    std::vector<uint8_t> shortFile(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    std::vector<uint8_t> padded = shortFile;
    padded.resize(kRecordsFileSize, 26);
    EXPECT_TRUE(DecodeRecords(shortFile) == DecodeRecords(padded)) << cut;
  }
  std::vector<uint8_t> longFile = bytes;
  longFile.insert(longFile.end(), 500, 0x41);
  EXPECT_TRUE(DecodeRecords(longFile) == DecodeRecords(bytes));
  // An empty file: every count is the byte 26 untransformed.
  const RecordsTable none = DecodeRecords(std::vector<uint8_t>{});
  EXPECT_EQ(none.HallOfShame.FewestFish, NumberByteTransform(26));
  EXPECT_EQ(none.MostPoints[4][10].Points, NumberByteTransform(26) * 257);
}

// A records file worked out by hand. Stored numbers are their bytes XOR 0xB7 (a 0 is 0xB7),
// stored texts their characters XOR 0x9C (a blank is 0xBC); a real is six bytes, the exponent
// (biased by 129) first and the top bits of the fraction last.
class HandFile {
 public:
  HandFile& Bytes(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  HandFile& Zeros(size_t n) { return Run(n, 0xB7); }
  HandFile& Blanks(size_t n) { return Run(n, 0xBC); }
  // `places` empty places of `numbers` number bytes and `texts` text bytes each.
  HandFile& EmptyPlaces(size_t places, size_t numbers, size_t texts) {
    for (size_t i = 0; i < places; ++i) Zeros(numbers).Blanks(texts);
    return *this;
  }
  // "Bob" of "Lake", each blank-padded: 20 and 25 text bytes.
  HandFile& BobOfLake() {
    return Bytes({0xDE, 0xF3, 0xFE}).Blanks(17).Bytes({0xD0, 0xFD, 0xF7, 0xF9}).Blanks(21);
  }
  std::vector<uint8_t> bytes;

 private:
  HandFile& Run(size_t n, uint8_t b) {
    bytes.insert(bytes.end(), n, b);
    return *this;
  }
};

struct HandWorkedRecords {
  RecordsTable table;
  std::vector<uint8_t> bytes;
};

// An empty table with four places filled, and the bytes of its file.
HandWorkedRecords BobsRecords() {
  RecordsTable t = EmptyRecordsTable();
  t.HeaviestFish[1] = {7, 2.5, 12.5, Padded("Bob", 20), Padded("Lake", 25)};
  t.MostPoints[1][1] = {0x1234, Padded("Bob", 20), Padded("Lake", 25)};
  t.LineClassRecords[8] = {0.75, 9, Padded("Bob", 20), Padded("Lake", 25)};
  t.HallOfShame.MostLineLost = 0x0102;
  t.HallOfShame.Holders[8] = Padded("Bob", 20);
  HandFile f;
  // The heaviest fish: species 7; 2.5 lb = 1.25 x 2^1 (exponent 0x82, fraction 0x20); 12.5 in =
  // 1.5625 x 2^3 (0x84, 0x48); then the 19 empty places of 58 bytes.
  f.Bytes({0xB0}).Bytes({0x35, 0xB7, 0xB7, 0xB7, 0xB7, 0x97});
  f.Bytes({0x33, 0xB7, 0xB7, 0xB7, 0xB7, 0xFF}).BobOfLake();
  f.EmptyPlaces(19, 13, 45);
  f.EmptyPlaces(44 * 5, 12, 45);                  // the biggest of every species
  f.Bytes({0x83, 0xA5}).BobOfLake();              // most points in 1 hour: 0x1234, low byte first
  f.EmptyPlaces(39, 2, 45);                       // the other places of most points
  f.EmptyPlaces(40, 1, 45);                       // most fish
  f.EmptyPlaces(44, 1, 45);                       // most of a species
  f.EmptyPlaces(7, 7, 45);                        // line classes 1..7
  f.Bytes({0x37, 0xB7, 0xB7, 0xB7, 0xB7, 0xF7});  // class 8: 0.75 lb = 1.5 x 2^-1 (0x80, 0x40)
  f.Bytes({0xBE}).BobOfLake();                    // of species 9
  f.EmptyPlaces(5, 1, 45);                        // most species
  // The hall of shame: 17 zero bytes, the line lost 0x0102 low byte first, 7 blank holders and
  // Bob.
  f.Zeros(17).Bytes({0xB5, 0xB6}).Blanks(7 * 20).Bytes({0xDE, 0xF3, 0xFE}).Blanks(17);
  return {t, f.bytes};
}

// --- reading and writing through the game ---

TEST(RecordsFile, ReadRecordsFindsTheFileWhateverItsCase) {
  TestGame t;
  const RecordsTable table = VariedRecordsTable(3);
  t.dir.Write("RECORDS.TQ3", EncodeRecords(table));
  t.game.FailureFlag = 0;
  std::unique_ptr<RecordsTable> read = ReadRecords(t.game);
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == table);
  EXPECT_EQ(t.game.FailureFlag, 0);
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST(RecordsFile, MissingFileSaysSoSoundsTheErrorWaitsAndFails) {
  TestGame t;
  t.platform.PushKey('x');
  t.game.FailureFlag = 0;
  EXPECT_FALSE(ReadRecords(t.game));
  EXPECT_EQ(t.Row(1), "File RECORDS.TQ3 not found!");
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
  const auto& log = t.platform.GetSpeaker().Log();
  ASSERT_EQ(log.size(), 129u);  // the error buzz: 128 tones and off
  EXPECT_GE(log[0].hz, 640);
  EXPECT_LE(log[0].hz, 703);
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST(RecordsFile, WriteRecordsSavesTheWholeFileThenReadsTheEnterLine) {
  TestGame t;
  const HandWorkedRecords bob = BobsRecords();
  t.platform.PushText("\r");
  t.game.FailureFlag = 0;
  WriteRecords(t.game, bob.table);
  EXPECT_EQ(t.dir.Read("records.tq3"), bob.bytes);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
  EXPECT_EQ(t.game.FailureFlag, 0);
  // A table of every kind of value is read back as it was written.
  const RecordsTable varied = VariedRecordsTable(8);
  t.platform.PushText("\r");
  WriteRecords(t.game, varied);
  std::unique_ptr<RecordsTable> read = ReadRecords(t.game);
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == varied);
}

TEST(RecordsFile, WriteRecordsIsOnDiskBeforeThePlayerPressesEnter) {
  TestGame t;
  const HandWorkedRecords bob = BobsRecords();
  EXPECT_THROW(WriteRecords(t.game, bob.table), ScriptEnded);
  EXPECT_EQ(t.dir.Read("records.tq3"), bob.bytes);
}

TEST(RecordsFile, FailedWriteKeepsTheOldFileAndSaysTheRecordsAreLost) {
  TestGame t;
  const std::vector<uint8_t> old = EncodeRecords(VariedRecordsTable(10));
  t.dir.Write("records.tq3", old);
  // The save's temporary file cannot be made (its first step fails, as on a full disk).
  t.game.files().InjectSaveFault({0, false});
  t.platform.PushKey('x');
  t.game.FailureFlag = 0;
  WriteRecords(t.game, VariedRecordsTable(11));
  EXPECT_EQ(t.dir.Read("records.tq3"), old);
  EXPECT_EQ(t.Row(1), "File RECORDS.TQ3 not found; any new records not saved!");
  EXPECT_EQ(t.game.FailureFlag, 69);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);  // one key, not a line
  EXPECT_EQ(t.platform.GetSpeaker().Log().size(), 129u);
}

}  // namespace
}  // namespace tanglefin
