// Files as the game sees them: the end-of-file byte, DOS names, patterns and atomic saves.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_game.h"

namespace tanglefin {
namespace {

TEST(Files, PastTheEndEveryReadIs26) {
  TempDir d;
  d.Write("a.bin", {1, 2});
  Files f(d.Path().string());
  auto s = f.Open("a.bin");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Next(), 1);
  EXPECT_EQ(s->Next(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s->Next(), 26);
  EXPECT_FALSE(f.Open("missing.bin"));
}

TEST(Files, ReadsAreBounded) {
  TempDir d;
  d.Write("big.bin", std::vector<uint8_t>(10000, 7));
  Files f(d.Path().string());
  auto s = f.Open("big.bin", 100);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Size(), 100u);
}

TEST(Files, DosNamesIgnoreCase) {
  TempDir d;
  std::filesystem::create_directory(d.File("Chars"));
  d.Write("Chars/Bob_Smit.C2", {9});
  d.Write("file01.tq3", {5});
  Files f(d.Path().string());
  EXPECT_EQ(f.Open("FILE01.TQ3")->Next(), 5);
  EXPECT_EQ(f.Open("chars\\BOB_SMIT.c2")->Next(), 9);
  EXPECT_EQ(f.Open("C:CHARS\\bob_smit.c2")->Next(), 9);
  EXPECT_EQ(f.Open("C:\\CHARS\\BOB_SMIT.C2")->Next(), 9);  // a drive is the game directory
  EXPECT_EQ(f.Open(d.File("CHARS/bob_smit.c2"))->Next(), 9);
}

TEST(Files, PatternListing) {
  TempDir d;
  for (const char* n : {"b.C2", "a.c2", "x.C23", "y.UW2", "noext"}) d.Write(n, {1});
  std::filesystem::create_directory(d.File("dir.c2"));
  Files f(d.Path().string());
  EXPECT_EQ(f.List("", "*.C2"), (std::vector<std::string>{"a.c2", "b.C2"}));
  EXPECT_EQ(f.List("", "*.uw2"), (std::vector<std::string>{"y.UW2"}));
  EXPECT_TRUE(DosPatternMatch("WORLD?.TQ2", "world5.tq2"));
  EXPECT_FALSE(DosPatternMatch("WORLD?.TQ2", "world20.tq2"));
  EXPECT_TRUE(f.List("nowhere", "*.C2").empty());
}

TEST(Files, AtomicWriteReplacesOrKeepsTheOld) {
  TempDir d;
  Files f(d.Path().string());
  ASSERT_TRUE(f.WriteAtomic("save.bin", {1, 2, 3}));
  ASSERT_TRUE(f.WriteAtomic("SAVE.BIN", {4, 5}));  // same file, whatever the case
  EXPECT_EQ(d.Read("save.bin"), (std::vector<uint8_t>{4, 5}));
  EXPECT_FALSE(f.WriteAtomic("nodir/save.bin", {1}));
  // A save that cannot be put in place leaves the old file and no temporary behind.
  std::filesystem::create_directory(d.File("locked"));
  d.Write("locked/keep.bin", {7});
  std::filesystem::permissions(d.File("locked"), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
  if (::geteuid() != 0) {
    EXPECT_FALSE(f.WriteAtomic("locked/keep.bin", {8}));
    EXPECT_EQ(d.Read("locked/keep.bin"), (std::vector<uint8_t>{7}));
  }
  std::filesystem::permissions(d.File("locked"), std::filesystem::perms::owner_all);
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(d.Path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
  EXPECT_GT(f.FreeSpace(), 0u);
}

}  // namespace
}  // namespace tanglefin
