// Files as the game uses them: the end-of-file byte, DOS names, patterns and atomic saves.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <set>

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
  std::filesystem::permissions(
      d.File("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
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

TEST(FileSaves, TheSaveHookSeesEverySavedFileAndCanFailTheSave) {
  // The browser's storage: each save that reached the disk is copied there, and a copy the
  // browser refuses makes the save fail as a full disk would.
  TempDir d;
  Files f(d.Path().string());
  std::vector<std::string> seen;
  bool accept = true;
  f.SetSaveHook([&](const std::string& path) {
    seen.push_back(path);
    return accept;
  });
  EXPECT_TRUE(f.WriteAtomic("BOB.C2", {1, 2}));
  accept = false;
  EXPECT_FALSE(f.WriteAtomic("bob.c2", {3}));
  // The file itself was replaced; only its copy failed.
  EXPECT_EQ(d.Read("BOB.C2"), (std::vector<uint8_t>{3}));
  EXPECT_FALSE(f.WriteAtomic("nodir/x.c2", {1}));  // never reached the disk: no copy asked for
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], f.Resolve("BOB.C2"));
  EXPECT_EQ(seen[1], seen[0]);
}

// The entries of a directory, sorted.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

TEST(FileSaves, ALinkAtTheOldTemporaryNameIsNotWrittenThrough) {
  TempDir d;
  d.Write("victim.txt", {'k', 'e', 'e', 'p'});
  d.Write("Bob.C2", {1});
  // Earlier versions wrote to "<file>.tmp-<pid>"; a link planted there, and a dangling one, are
  // neither followed nor moved into the character's place.
  std::filesystem::create_symlink(d.File("victim.txt"),
                                  d.File("Bob.C2.tmp-" + std::to_string(::getpid())));
  std::filesystem::create_symlink(d.File("gone.txt"),
                                  d.File("Bob.C2.tmp-" + std::to_string(::getpid() + 1)));
  Files f(d.Path().string());
  ASSERT_TRUE(f.WriteAtomic("Bob.C2", {2, 3}));
  EXPECT_EQ(d.Read("victim.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(std::filesystem::exists(d.File("gone.txt")));
  EXPECT_TRUE(S_ISREG(ModeOf(d.File("Bob.C2"))));
  EXPECT_EQ(d.Read("Bob.C2"), (std::vector<uint8_t>{2, 3}));
}

TEST(FileSaves, ALinkInTheFilesPlaceIsReplacedNotFollowed) {
  TempDir d;
  d.Write("victim.txt", {'k'});
  std::filesystem::create_symlink(d.File("victim.txt"), d.File("records.tq3"));
  Files f(d.Path().string());
  ASSERT_TRUE(f.WriteAtomic("records.tq3", {5}));
  EXPECT_EQ(d.Read("victim.txt"), (std::vector<uint8_t>{'k'}));
  EXPECT_TRUE(S_ISREG(ModeOf(d.File("records.tq3"))));
  EXPECT_EQ(d.Read("records.tq3"), (std::vector<uint8_t>{5}));
  // A dangling link is as good as no file.
  std::filesystem::create_symlink(d.File("gone.txt"), d.File("brack23.cfg"));
  ASSERT_TRUE(f.WriteAtomic("brack23.cfg", {6}));
  EXPECT_FALSE(std::filesystem::exists(d.File("gone.txt")));
  EXPECT_TRUE(S_ISREG(ModeOf(d.File("brack23.cfg"))));
}

TEST(FileSaves, TemporaryNamesCannotBeGuessed) {
  // Two saves of the same file in the same process use different temporary names.
  TempDir d;
  Files f(d.Path().string());
  std::set<std::string> names;
  for (int i = 0; i < 2; ++i) {
    f.InjectSaveFault({2, true});  // stop in the first write, leaving the temporary file
    EXPECT_FALSE(f.WriteAtomic("Bob.C2", {1, 2, 3, 4}));
    for (const std::string& n : Entries(d.Path())) {
      EXPECT_TRUE(Files::IsSaveTemporary(n)) << n;
      names.insert(n);
    }
  }
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names.begin()->rfind("Bob.C2.tmp-" + std::to_string(::getpid()) + "-", 0), 0u);
}

TEST(FileSaves, ASaveKeepsTheFilesPermissionsAndRefusesAReadOnlyFile) {
  TempDir d;
  Files f(d.Path().string());
  for (mode_t mode : {0600, 0640, 0644, 0664, 0700}) {
    d.Write("Bob.C2", {1});
    ::chmod(d.File("Bob.C2").c_str(), mode);
    ASSERT_TRUE(f.WriteAtomic("Bob.C2", {2}));
    EXPECT_EQ(ModeOf(d.File("Bob.C2")) & 07777, mode) << std::oct << mode;
  }
  // A file the user made read-only stays as it is, and so does one reached through a link.
  d.Write("locked.C2", {7});
  ::chmod(d.File("locked.C2").c_str(), 0444);
  std::filesystem::create_symlink(d.File("locked.C2"), d.File("link.C2"));
  for (const char* name : {"locked.C2", "LOCKED.c2", "link.C2"}) {
    EXPECT_FALSE(f.WriteAtomic(name, {8})) << name;
    EXPECT_EQ(d.Read("locked.C2"), (std::vector<uint8_t>{7}));
    EXPECT_EQ(ModeOf(d.File("locked.C2")) & 07777, 0444u);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(d.File("link.C2")));
  // A new file is readable by its owner and writable by nobody else.
  ASSERT_TRUE(f.WriteAtomic("new.C2", {1}));
  EXPECT_EQ(ModeOf(d.File("new.C2")) & 0600, 0600u);
  EXPECT_EQ(ModeOf(d.File("new.C2")) & 0022, 0u);
  // ... and by nobody else when the user's umask says so.
  const mode_t umask = ::umask(077);
  ASSERT_TRUE(f.WriteAtomic("private.C2", {1}));
  ::umask(umask);
  EXPECT_EQ(ModeOf(d.File("private.C2")) & 07777, 0600u);
  std::filesystem::remove(d.File("private.C2"));
  EXPECT_EQ(Entries(d.Path()),
            (std::vector<std::string>{"Bob.C2", "link.C2", "locked.C2", "new.C2"}));
}

// A process number that no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(FileSaves, TemporaryFilesLeftByInterruptedSavesAreCleared) {
  TempDir d;
  const std::string self = std::to_string(::getpid());
  const std::string ended = std::to_string(EndedProcess());
  const std::vector<std::string> stale = {
      "Bob.C2.tmp-" + self + "-AbCdEfGh1234",   // this game's own, from an earlier save
      "Ann.C2.tmp-" + ended + "-zzzzzzzzzzzz",  // a game that was killed
      "records.tq3.tmp-" + ended,               // the older pattern
      "old.C2.tmp-1-000000000000",              // a live process, but an hour old
  };
  const std::vector<std::string> kept = {
      "Cat.C2.tmp-1-QwErTyUiOp12",  // a save in progress in another running game
      "notes.tmp-abc",
      "Dan.C2",
      "x.tmp-",
      "tmp-5-AbCdEfGh1234",
      "Eve.C2.tmp-5-short",
      "notes.txt.tmp-" + ended,  // the older pattern, but not after a file of the game's
  };
  for (const std::string& n : stale) d.Write(n, {1});
  for (const std::string& n : kept) d.Write(n, {1});
  std::filesystem::last_write_time(
      d.File("old.C2.tmp-1-000000000000"),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  std::filesystem::create_directory(d.File("dir.C2.tmp-" + ended));  // not a file: not ours
  Files f(d.Path().string());
  // Nothing of a save's is ever listed as a character.
  EXPECT_EQ(f.List("", "*.C2*"), (std::vector<std::string>{"Dan.C2", "Eve.C2.tmp-5-short"}));
  EXPECT_EQ(f.List("", "*"),
            (std::vector<std::string>{"Dan.C2", "Eve.C2.tmp-5-short", "notes.tmp-abc",
                                      "notes.txt.tmp-" + ended, "tmp-5-AbCdEfGh1234", "x.tmp-"}));
  ASSERT_TRUE(f.WriteAtomic("Dan.C2", {2}));
  std::vector<std::string> expected = kept;
  expected.push_back("dir.C2.tmp-" + ended);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(d.Path()), expected);
}

TEST(FileSaves, ADrivePathNeverLeavesTheGameDirectory) {
  TempDir d;
  std::filesystem::create_directory(d.File("game"));
  std::filesystem::create_directory(d.File("game/TMP"));
  const std::string game = d.File("game");
  Files f(game);
  struct Case {
    std::string typed, host;
  };
  const Case cases[] = {
      {"C:\\..\\..\\tmp\\x.C2", game + "/TMP/x.C2"},
      {"C:..\\x.C2", game + "/x.C2"},
      {"C:\\CHARS\\..\\..\\x.C2", game + "/x.C2"},
      {"C:\\.\\tmp\\.\\..\\tmp\\x.C2", game + "/TMP/x.C2"},
      {"..\\..\\x.C2", game + "/x.C2"},  // a relative path is inside the game directory too
      {"tmp/../../x.C2", game + "/x.C2"},
      {"C:\\..\\", game + "/"},
      {d.File("x.C2"), d.File("x.C2")},  // an absolute Unix path is the player's choice
      {(game + "/../x.C2"), game + "/../x.C2"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Resolve(c.typed), c.host) << c.typed;
  ASSERT_TRUE(f.WriteAtomic("C:\\..\\..\\..\\up.C2", {1}));
  EXPECT_EQ(Entries(d.Path()), (std::vector<std::string>{"game"}));
  EXPECT_EQ(Entries(game), (std::vector<std::string>{"TMP", "up.C2"}));
}

// Runs `read` and fails the test instead of hanging when it blocks on one of the FIFOs: after a
// few seconds the FIFOs are opened for writing, which lets a blocked open return.
template <typename F>
void WithoutHanging(const std::vector<std::string>& fifos, F read, const std::string& what) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return done.get();
  for (const std::string& p : fifos) {
    int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  done.wait();
  ADD_FAILURE() << what << " waited on a FIFO";
}

TEST(FileOpening, OnlyPlainFilesAreRead) {
  TempDir d;
  const char* names[] = {"brack23.cfg", "brack2.doc", "records.tq3", "world1.tq2",
                         "MINE.UW2",    "Bob.C2",     "Bob.C23",     "file01.tq3"};
  std::vector<std::string> fifos;
  for (const char* n : names) {
    fifos.push_back(d.File(n));
    ASSERT_EQ(::mkfifo(d.File(n).c_str(), 0644), 0);
  }
  Files f(d.Path().string());
  for (const char* n : names) {
    WithoutHanging(
        fifos, [&] { EXPECT_FALSE(f.Open(n)) << n; }, n);
    WithoutHanging(
        fifos, [&] { EXPECT_FALSE(f.Open(std::string("C:\\") + n, 1)) << n; }, n);
    EXPECT_FALSE(f.Exists(n)) << n;
    // A save does not put a file in the FIFO's place either.
    WithoutHanging(
        fifos, [&] { EXPECT_FALSE(f.WriteAtomic(n, {1})) << n; }, n);
    EXPECT_TRUE(S_ISFIFO(ModeOf(d.File(n)))) << n;
  }
  EXPECT_TRUE(f.List("", "*").empty());
  // Devices are not files either: /dev/zero would give endless zeros, a terminal would wait.
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/tty", "/dev/stdin"})
    WithoutHanging(
        fifos, [&] { EXPECT_FALSE(f.Open(device, 16)) << device; }, device);
  EXPECT_FALSE(f.Open(d.Path().string()));  // a directory
}

// Interrupts a save at each of its steps, as a full disk and as a kill would, and checks that the
// file is always whole: the old bytes until the save is complete, the new ones after.
TEST(FileSaves, AnInterruptedSaveLeavesTheOldFileWhole) {
  struct Case {
    std::string name;
    size_t oldSize, newSize;
  };
  const Case cases[] = {
      {"records.tq3", 20269, 20269},  // five writes
      {"Bob.C2", 1009, 1009},
      {"brack23.cfg", 0, 7},  // no file yet
      {"short.bin", 9000, 10},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> oldBytes(c.oldSize), newBytes(c.newSize);
    for (size_t i = 0; i < oldBytes.size(); ++i) oldBytes[i] = static_cast<uint8_t>(i * 7);
    for (size_t i = 0; i < newBytes.size(); ++i) newBytes[i] = static_cast<uint8_t>(i * 13 + 1);
    TempDir d;
    Files f(d.Path().string());
    // A save without fault shows how many steps there are.
    ASSERT_TRUE(f.WriteAtomic("count.bin", newBytes));
    const int steps = f.SaveSteps();
    EXPECT_EQ(steps, 5 + static_cast<int>((c.newSize + Files::kSaveChunk - 1) / Files::kSaveChunk));
    std::filesystem::remove(d.File("count.bin"));
    for (bool killed : {false, true}) {
      for (int step = 0; step < steps; ++step) {
        const std::string at =
            c.name + (killed ? " killed" : " failed") + " at step " + std::to_string(step);
        if (c.oldSize > 0) d.Write(c.name, oldBytes);
        f.InjectSaveFault({step, killed});
        EXPECT_FALSE(f.WriteAtomic(c.name, newBytes)) << at;
        if (c.oldSize > 0) {
          EXPECT_EQ(d.Read(c.name), oldBytes) << at;
        } else {
          EXPECT_FALSE(std::filesystem::exists(d.File(c.name))) << at;
        }
        // A failed save clears up after itself; a killed one leaves its temporary file for the
        // next save, which never lists it.
        EXPECT_EQ(Entries(d.Path()).size(), (c.oldSize > 0) + (killed && step > 0 ? 1u : 0u)) << at;
        EXPECT_EQ(f.List("", "*").size(), c.oldSize > 0 ? 1u : 0u) << at;
      }
    }
    f.InjectSaveFault({});
    ASSERT_TRUE(f.WriteAtomic(c.name, newBytes));
    EXPECT_EQ(d.Read(c.name), newBytes);
    EXPECT_EQ(Entries(d.Path()), (std::vector<std::string>{c.name}));
  }
}

}  // namespace
}  // namespace tanglefin
