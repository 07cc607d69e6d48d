// The catalogue files byte by byte, their loaders, and the species and tackle rules.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/codec.h"
#include "catalogue/layouts.h"
#include "catalogue/loaders.h"
#include "catalogue/species.h"
#include "fixtures/catalogue_files.h"
#include "shell/game.h"

namespace tanglefin {
namespace {

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

TEST(Layouts, FileSizes) {
  const Catalogue c = FixtureCatalogue();
  EXPECT_EQ(EncodeSpeciesFile(c).size(), 3872u);
  EXPECT_EQ(EncodeTackleFile(c).size(), 5997u);
  EXPECT_EQ(EncodePictureDirectory(c).size(), 752u);
  EXPECT_EQ(EncodeIconFile(c).size(), 5994u);
  EXPECT_EQ(EncodePictureBufferPart(c, 1).size(), 36812u);
  EXPECT_EQ(EncodePictureBufferPart(c, 9).size(), 18530u);
  EXPECT_EQ(EncodePictureBufferPart(c, 13).size(), 5700u);
  EXPECT_EQ(EncodeGoodsFile(c).size(), 18u + 29u * 2);
}

TEST(Layouts, EveryByteRoundTrips) {
  // Whatever bytes a file holds, reading and writing it back gives the same bytes (a real whose
  // exponent byte is 0 is the value 0 and is written back as six zero bytes).
  struct Case {
    const char* name;
    size_t size;
    void (*decode)(ByteStream&, Catalogue&);
    std::vector<uint8_t> (*encode)(const Catalogue&);
  };
  for (Case k : {Case{"species", 3872, DecodeSpeciesFile, EncodeSpeciesFile},
                 Case{"tackle", 5997, DecodeTackleFile, EncodeTackleFile},
                 Case{"directory", 752, DecodePictureDirectory, EncodePictureDirectory},
                 Case{"icons", 5994, DecodeIconFile, EncodeIconFile}}) {
    std::vector<uint8_t> bytes = RandomBytes(k.size, static_cast<uint32_t>(k.size));
    if (std::string(k.name) == "tackle")
      for (int i = 0; i < 34; ++i) bytes[static_cast<size_t>(11 * i)] = NumberByteTransform(0x81);
    Catalogue c;
    ByteStream in(bytes);
    k.decode(in, c);
    EXPECT_EQ(k.encode(c), bytes) << k.name;
  }
}

TEST(Layouts, SpeciesRecordFields) {
  std::vector<uint8_t> bytes(3872, 0);
  for (int i = 0; i < 15; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  const std::string name = "Bluegill            ";
  std::copy(name.begin(), name.end(), bytes.begin() + 18);
  for (int i = 0; i < 4; ++i)
    bytes[static_cast<size_t>(78 + i)] = NumberByteTransform(static_cast<uint8_t>(5 + i));
  bytes[82] = 32;
  bytes[83] = 12;
  bytes[84] = 72;
  Catalogue c;
  ByteStream in(bytes);
  DecodeSpeciesFile(in, c);
  const Species& s = c.SpeciesTable[1];
  EXPECT_EQ(s.MaxSpeed, 1);
  EXPECT_EQ(s.DepthMin, 2);
  EXPECT_EQ(s.DepthMax, 3);
  EXPECT_EQ(s.PullMin, 4);
  EXPECT_EQ(s.BiteOffFactor, 12);
  EXPECT_EQ(s.SpeedStep, 13);
  EXPECT_EQ(s.SuggestedMinLength, 14);
  EXPECT_EQ(s.SuggestedDailyLimit, 15);
  EXPECT_EQ(s.Names[0], name);  // 20 characters, blanks kept
  EXPECT_EQ(c.SpeciesSize[1][kSizeMin], 5);
  EXPECT_EQ(c.SpeciesSize[1][kSizeMax], 8);
  EXPECT_EQ(s.WeightDivisor, 32);
  EXPECT_EQ(s.PointsPerPound, 12);
  EXPECT_EQ(s.PreferredCover[1], 72);
}

TEST(Layouts, ShortFilesReadTwentySix) {
  Catalogue c;
  ByteStream in(std::vector<uint8_t>(10, 1));
  DecodeSpeciesFile(in, c);
  EXPECT_EQ(c.SpeciesTable[1].MaxSpeed, 1);
  EXPECT_EQ(c.SpeciesTable[1].SpeedStep, 26);
  EXPECT_EQ(c.SpeciesTable[44].Names[2], std::string(20, '\x1A'));
  EXPECT_EQ(c.SpeciesSize[44][kSizeMax], NumberByteTransform(26));
}

TEST(Layouts, GoodsCategoriesAndValidItems) {
  Catalogue fixture = FixtureCatalogue();
  fixture.CategoryCount[5] = 1;
  fixture.CategoryFirst[5] = 121;
  fixture.Items[121] = {"Trolling Motor" + std::string(11, ' '), 12995};
  const std::vector<uint8_t> bytes = EncodeGoodsFile(fixture);
  Catalogue c;
  ByteStream in(bytes);
  DecodeGoodsFile(in, c);
  EXPECT_EQ(c.CategoryCount[1], 2);
  EXPECT_EQ(c.CategoryFirst[5], 121);
  EXPECT_EQ(c.Items[121].PriceCents, 12995);
  EXPECT_EQ(ItemPrice(c, 121), 129.95);
  EXPECT_EQ(ItemName(c, 2), "Red Worms" + std::string(16, ' '));
  EXPECT_TRUE(c.ValidItems.test(1));
  EXPECT_TRUE(c.ValidItems.test(121));
  EXPECT_FALSE(c.ValidItems.test(3));
  EXPECT_FALSE(c.ValidItems.test(122));
  EXPECT_EQ(c.Items[3].Name, "");
  // A category running past 255 keeps what fits and reads the rest of its bytes.
  std::vector<uint8_t> over = {2, 255};
  for (int i = 0; i < 2 * 29; ++i) over.push_back(static_cast<uint8_t>(i));
  over.insert(over.end(), {1, 7});
  for (int i = 0; i < 29; ++i) over.push_back(9);
  Catalogue d;
  ByteStream in2(over);
  DecodeGoodsFile(in2, d);
  EXPECT_TRUE(d.ValidItems.test(255));
  EXPECT_TRUE(d.ValidItems.test(7));
  EXPECT_EQ(d.CategoryFirst[2], 7);
}

TEST(Layouts, IconNibbles) {
  std::vector<uint8_t> bytes(5994, 0);
  bytes[0] = 0xA3;  // icon 1, row 0: pixel 0 low nibble 3, pixel 1 high nibble A
  bytes[9] = 0x0D;  // row 1, pixel 0 = 13
  Catalogue c;
  ByteStream in(bytes);
  DecodeIconFile(in, c);
  EXPECT_EQ(c.Icons[1][0 * 18 + 0], 3);
  EXPECT_EQ(c.Icons[1][1 * 18 + 0], 10);
  EXPECT_EQ(c.Icons[1][0 * 18 + 1], 13);
}

TEST(Tackle, LookupsAndCapacity) {
  Catalogue c;
  c.Reels[3].CapacityFactor = 25;
  c.Rods[2].LengthInches = 66;
  c.LureSpec[1].ActionCode = 100;
  c.LureSpec[23].ActionCode = 200;
  c.BaitSpec[11].ActionCode = 130;
  EXPECT_EQ(ReelCapacity(c, 9, 10), 6400);
  EXPECT_EQ(ReelCapacity(c, 3, 10), 250);
  EXPECT_EQ(ReelCapacity(c, 3, 14), 178);
  EXPECT_EQ(RodSpecOf(c, 126).LengthInches, 66);
  EXPECT_EQ(RodSpecOf(c, 142).LengthInches, 66);
  EXPECT_TRUE(IsSpinningRod(142));
  EXPECT_FALSE(IsSpinningRod(126));
  EXPECT_EQ(AttractorSpecOf(c, 25).ActionCode, 100);
  EXPECT_EQ(AttractorSpecOf(c, 47).ActionCode, 200);
  EXPECT_EQ(AttractorSpecOf(c, 11).ActionCode, 130);
  const uint8_t tests[] = {2, 4, 6, 8, 10, 14, 20, 50};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LineTestLb(static_cast<uint8_t>(235 + i)), tests[i]);
  EXPECT_EQ(LineTestLb(234), 0);
}

TEST(Catalogue, EveryLookupIsTotalOverTheItemNumbersAFileCanHold) {
  // A rig read from a character file may name any byte: an item without properties of its kind
  // gets an empty record (it attracts nothing, holds nothing) instead of failing.
  Catalogue c;
  c.LureSpec[1].ActionCode = 100;
  c.BaitSpec[11].ActionCode = 130;
  c.AttractorAppeal[5][12].Interest = 40;
  c.AttractorAppeal[5][11].Interest = 30;
  c.BaitAppeal[5][11].Steal = 20;
  for (int item = 0; item <= 255; ++item) {
    const uint8_t n = static_cast<uint8_t>(item);
    const bool bait = item >= 1 && item <= 11, lure = item >= 25 && item <= 47;
    const AttractorSpec& a = AttractorSpecOf(c, n);
    if (!bait && !lure) {
      EXPECT_EQ(a, AttractorSpec{}) << item;
    }
    (void)RodSpecOf(c, n);
    (void)ReelSpecOf(c, n);
    for (int species : {0, 1, 44, 45, 255}) {
      const AttractorAppealCell& cell = AttractorAppealOf(c, species, n);
      const BaitAppealCell& baitCell = BaitAppealOf(c, species, n);
      if (!bait && !lure) {
        EXPECT_EQ(cell, AttractorAppealCell{}) << item;
      }
      if (!bait) {
        EXPECT_EQ(baitCell, BaitAppealCell{}) << item;
      }
    }
  }
  EXPECT_EQ(AttractorSpecOf(c, 25).ActionCode, 100);
  EXPECT_EQ(AttractorSpecOf(c, 11).ActionCode, 130);
  EXPECT_EQ(AttractorAppealOf(c, 5, 25).Interest, 40);  // lure 25 is attractor 12
  EXPECT_EQ(AttractorAppealOf(c, 5, 11).Interest, 30);
  EXPECT_EQ(BaitAppealOf(c, 5, 11).Steal, 20);
  for (int reel : {0, 10, 255}) EXPECT_EQ(ReelCapacity(c, reel, 10), 0) << reel;
}

TEST(Species, TinyAndTrophyAtTheMidpoints) {
  const Catalogue c = FixtureCatalogue();  // 10, 12, 16, 20
  struct Case {
    double length;
    SizeMark mark;
  };
  for (Case k :
       {Case{18.0, SizeMark::kNone}, Case{18.01, SizeMark::kTrophy}, Case{11.0, SizeMark::kNone},
        Case{10.99, SizeMark::kTiny}, Case{14.0, SizeMark::kNone}})
    EXPECT_EQ(IsTinyOrTrophy(c, 5, k.length), k.mark) << k.length;
}

TEST(Species, CoverGroupingAndDepthLowByte) {
  struct Case {
    uint8_t code, grouped;
  };
  for (Case k : {Case{33, 33}, Case{35, 33}, Case{36, 36}, Case{47, 36}, Case{48, 48}, Case{59, 48},
                 Case{60, 60}, Case{62, 60}, Case{63, 63}, Case{65, 63}, Case{72, 72}, Case{74, 72},
                 Case{32, 32}, Case{66, 66}, Case{77, 77}})
    EXPECT_EQ(GroupedCover(k.code), k.grouped) << int(k.code);
  EXPECT_EQ(StartingCoverPreference(0), 1);
  EXPECT_EQ(StartingCoverPreference(49), 1);
  EXPECT_EQ(StartingCoverPreference(50), 2);
  EXPECT_EQ(StartingCoverPreference(94), 3);
  EXPECT_EQ(StartingCoverPreference(95), 4);
  Catalogue c = FixtureCatalogue();  // depths 12 < d < 120
  EXPECT_TRUE(DepthFits(c, 1, 24));
  EXPECT_FALSE(DepthFits(c, 1, 12));
  EXPECT_FALSE(DepthFits(c, 1, 120));
  EXPECT_FALSE(DepthFits(c, 1, 264));  // 22 feet counts as 8 inches
  EXPECT_TRUE(DepthFits(c, 1, 256 + 60));
  c.SpeciesTable[1].DepthMax = 255;
  EXPECT_TRUE(DepthFits(c, 1, 250));
}

TEST(Species, LengthsAndWeights) {
  TestGame t;
  t.game.catalogue = FixtureCatalogue();
  t.game.rng.seed = 42;
  int usual = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double len = RandomFishLength(t.game.catalogue, t.game.rng, 3);
    ASSERT_GE(len, 10.0);
    ASSERT_LT(len, 21.0);
    usual += len >= 12.0 && len <= 16.0;
  }
  // Nine in ten from the usual range, and the wider draws land there two times in five.
  EXPECT_NEAR(static_cast<double>(usual) / n, 0.9 + 0.1 * 0.4, 0.01);
  for (int i = 0; i < 100; ++i) {
    const double w =
        FishWeight(t.game.catalogue, t.game.rng, 3, 20.0);  // 8000 / 1600 = 5 lb, within 10 %
    EXPECT_GE(w, 4.5);
    EXPECT_LE(w, 5.5);
  }
  t.game.catalogue.SpeciesTable[3].WeightDivisor = 0;
  EXPECT_TRUE(std::isfinite(FishWeight(t.game.catalogue, t.game.rng, 3, 20.0)));
  EXPECT_EQ(SpeciesName(t.game.catalogue, 3, 2), std::string(20, 'b'));
  EXPECT_EQ(SpeciesName(t.game.catalogue, 3, 9), t.game.catalogue.SpeciesTable[3].Names[0]);
}

TEST(Species, LengthBeyondByteMaxWraps) {
  TestGame t;
  t.game.catalogue = FixtureCatalogue();
  t.game.catalogue.SpeciesSize[1][kSizeMax] = 255;
  // Drive the generator to the third branch many times: lengths stay between 0 and SizeMax.
  t.game.rng.seed = 7;
  for (int i = 0; i < 50000; ++i) {
    const double len = RandomFishLength(t.game.catalogue, t.game.rng, 1);
    ASSERT_GE(len, 0.0);
    ASSERT_LT(len, 256.0);
  }
}

TEST(Loaders, LoadTheFixtureCatalogue) {
  TestGame t;
  const Catalogue fixture = FixtureCatalogue();
  InstallCatalogue(t.dir, fixture);
  LoadPictureBuffer(t.game);
  LoadTackleSpecs(t.game);
  LoadSpeciesCatalogue(t.game);
  LoadPictureDirectory(t.game);
  LoadGoodsCatalogue(t.game);
  LoadIcons(t.game);
  const Catalogue& c = t.game.catalogue;
  EXPECT_EQ(c.PictureBuffer, fixture.PictureBuffer);
  EXPECT_EQ(c.PictureWidth[3], 40);
  EXPECT_EQ(c.PictureOffset[2], 81);
  EXPECT_EQ(t.game.shell.WorldCheck[7], 107);
  EXPECT_EQ(t.game.world.Holes[4].SpeciesStock[2], 255);
  EXPECT_EQ(c.SpeciesTable[9].Names[0], fixture.SpeciesTable[9].Names[0]);
  EXPECT_EQ(c.Items[1].PriceCents, 150);
  EXPECT_FALSE(t.game.SharedInput.BoundToFile());
}

TEST(Loaders, MissingFilesStopWithTheirNumbers) {
  struct Case {
    const char* file;
    void (*load)(Game&);
    const char* digits;
  };
  for (Case k :
       {Case{"file01.tq3", LoadPictureBuffer, "01"}, Case{"file09.tq3", LoadPictureBuffer, "09"},
        Case{"file13.tq3", LoadPictureBuffer, "13"}, Case{"file05.tq3", LoadTackleSpecs, "05"},
        Case{"file03.tq3", LoadSpeciesCatalogue, "03"},
        Case{"file07.tq3", LoadPictureDirectory, "07"},
        Case{"file04.tq3", LoadGoodsCatalogue, "04"}, Case{"file12.tq3", LoadIcons, "12"}}) {
    TestGame t;
    InstallCatalogue(t.dir, FixtureCatalogue());
    std::filesystem::remove(t.dir.File(k.file));
    EXPECT_THROW(k.load(t.game), ProgramExit);
    EXPECT_EQ(t.Row(1), std::string("FILE") + k.digits +
                            ".TQ3 not found{; put in same directory as .EXE file}");
  }
}

TEST(Pictures, PictureByteAndFit) {
  Catalogue c = FixtureCatalogue();
  EXPECT_EQ(PictureByte(c, 1, 0, 1), 0x23);
  EXPECT_EQ(PictureByte(c, 1, 1, 1), 0x34);
  EXPECT_TRUE(PictureFits(c, 85));
  EXPECT_EQ(c.PictureOffset[85] + 95 * 60 - 1, 55342);
  c.PictureOffset[4] = 55300;
  EXPECT_FALSE(PictureFits(c, 4));
  EXPECT_EQ(PictureByte(c, 4, 3, 19), 0);  // outside the buffer reads nothing
}

}  // namespace
}  // namespace tanglefin
