// The game's files when they are not what they should be: FIFOs in their places, read-only
// saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "character/character_file.h"
#include "extras/instructions.h"
#include "records/records.h"
#include "records/records_table.h"
#include "shell/config.h"
#include "test_game.h"
#include "world/worldfile.h"

namespace tanglefin {
namespace {

bool ScreenShows(const TestGame& t, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (t.Row(r).find(text) != std::string::npos) return true;
  return false;
}

// A FIFO in a file's place, and a guard that opens it for writing when the game waits on it,
// so that a game that would hang fails the test instead.
struct Fifo {
  Fifo(const TempDir& d, const std::string& name) : path(d.File(name)) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0) << name;
  }
  template <typename F>
  void Run(F f) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return done.get();
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    ADD_FAILURE() << "the game waited on the FIFO " << path;
  }
  bool StillThere() const {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }
  std::string path;
};

TEST(GameFiles, AFifoInPlaceOfAGameFileIsAMissingFile) {
  {
    TestGame t;
    Fifo fifo(t.dir, "brack23.cfg");
    t.game.config.SaverFishCount = 7;
    fifo.Run([&] { LoadConfig(t.game); });
    EXPECT_EQ(t.game.config.SaverFishCount, 7);  // the settings stay as they were
    fifo.Run([&] { SaveConfig(t.game); });       // and saying nothing, saves nothing
    EXPECT_TRUE(fifo.StillThere());
  }
  {
    TestGame t;
    Fifo fifo(t.dir, "brack2.doc");
    bool found = true;
    fifo.Run([&] { EXPECT_TRUE(ReadInstructionLines(t.game, found).empty()); });
    EXPECT_FALSE(found);
  }
  {
    TestGame t;
    Fifo fifo(t.dir, "records.tq3");
    t.platform.PushKey(' ');
    fifo.Run([&] { EXPECT_EQ(ReadRecords(t.game), nullptr); });
    EXPECT_TRUE(ScreenShows(t, "File RECORDS.TQ3 not found!"));
    EXPECT_EQ(t.game.FailureFlag, 69);
  }
  {
    TestGame t;
    Fifo fifo(t.dir, WorldFileName(3));
    t.game.world.WorldNumber = 3;
    t.platform.PushKey(' ');
    fifo.Run([&] { EXPECT_FALSE(ReadWorldHeader(t.game)); });
    EXPECT_TRUE(ScreenShows(t, "File WORLD3.TQ2 not found"));
    EXPECT_EQ(t.game.FailureFlag, 69);
  }
  {
    // A new character cannot be saved where a FIFO stands: the save says so.
    TestGame t;
    Fifo fifo(t.dir, "Bob.C2");
    t.platform.PushText("Bob\r\r  ");  // the error, then back to main
    fifo.Run([&] { CreateCharacter(t.game); });
    EXPECT_TRUE(ScreenShows(t, "I/O Error!  Returning to main..."));
    EXPECT_TRUE(fifo.StillThere());
  }
  {
    TestGame t;
    Fifo fifo(t.dir, "Bob.C23");
    t.game.CharacterSlots[1].FileName = "Bob.C2     ";
    fifo.Run([&] { EXPECT_FALSE(ReadCompanionWorldFile(t.game, 1)); });
  }
}

TEST(GameFiles, AReadOnlyCharacterIsNotOverwritten) {
  TestGame t;
  Character& c = t.game.CharacterSlots[1];
  c = NewCharacter("Bob");
  c.FileName = "Bob.C2     ";
  const std::vector<uint8_t> before = EncodeCharacter(c);
  t.dir.Write("Bob.C2", before);
  ::chmod(t.dir.File("Bob.C2").c_str(), 0444);
  c.Money = 1000;
  t.platform.PushKey(' ');
  EXPECT_FALSE(SaveCharacter(t.game, 1));
  EXPECT_TRUE(ScreenShows(t, "I/O Error!  Returning to main..."));
  EXPECT_EQ(t.dir.Read("Bob.C2"), before);
}

// Every step of the game's saves interrupted, by a failing disk and by a kill: the old character,
// records and companion file stay whole, and a failure says so.
TEST(GameFiles, AnInterruptedSaveKeepsTheOldFile) {
  struct Save {
    std::string file;
    std::function<void(TestGame&)> prepare;
    std::function<bool(TestGame&)> save;  // true when the game said it succeeded
    std::string failure;
  };
  const Save saves[] = {
      {"Bob.C2",
       [](TestGame& t) {
         t.game.CharacterSlots[1] = NewCharacter("Bob");
         t.game.CharacterSlots[1].FileName = "Bob.C2     ";
         t.game.CharacterSlots[1].Money = 12.5;
       },
       [](TestGame& t) { return SaveCharacter(t.game, 1); }, "I/O Error!  Returning to main..."},
      {"records.tq3", [](TestGame&) {},
       [](TestGame& t) {
         RecordsTable table = EmptyRecordsTable();
         table.MostFish[1][1] = {9, FieldText("Bob", kAnglerWidth), FieldText("Here", kWorldWidth)};
         t.game.FailureFlag = 0;
         WriteRecords(t.game, table);
         return t.game.FailureFlag == 0;
       },
       "File RECORDS.TQ3 not found; any new records not saved!"},
      {"Bob.C23", [](TestGame& t) { t.game.CharacterSlots[1].FileName = "Bob.C2     "; },
       [](TestGame& t) { return WriteCompanionFile(t.game, 1, "MINE.UW2"); },
       "I/O Error!  Returning to main..."},
  };
  for (const Save& s : saves) {
    for (bool killed : {false, true}) {
      for (int step = 0;; ++step) {
        const std::string at =
            s.file + (killed ? " killed" : " failed") + " at step " + std::to_string(step);
        TestGame t;
        const std::vector<uint8_t> old(s.file == "records.tq3" ? kRecordsFileSize : 40, 0x5A);
        t.dir.Write(s.file, old);
        s.prepare(t);
        t.game.files().InjectSaveFault({step, killed});
        t.platform.PushText("\r\r");  // a key after the failure, or the line after the records
        const bool saved = s.save(t);
        if (saved) {
          // Past the last step: the save went through whole.
          EXPECT_GT(step, 5) << at;
          EXPECT_NE(t.dir.Read(s.file), old) << at;
          EXPECT_EQ(t.game.files().List("", "*"), (std::vector<std::string>{s.file})) << at;
          break;
        }
        EXPECT_EQ(t.dir.Read(s.file), old) << at;
        EXPECT_TRUE(ScreenShows(t, s.failure)) << at;
        // The next save clears what a killed one left.
        t.game.files().InjectSaveFault({});
        t.platform.PushText("\r\r");
        EXPECT_TRUE(s.save(t)) << at;
        EXPECT_EQ(t.game.files().List("", "*"), (std::vector<std::string>{s.file})) << at;
        std::vector<std::string> entries;
        for (auto& e : std::filesystem::directory_iterator(t.dir.Path()))
          entries.push_back(e.path().filename());
        EXPECT_EQ(entries, (std::vector<std::string>{s.file})) << at;
      }
    }
  }
}

TEST(GameFiles, ACharacterOnADrivePathStaysInTheGameDirectory) {
  TestGame t;
  std::filesystem::create_directories(t.dir.File("TMP"));
  // Climbing out would have reached this place.
  const auto outside = (t.dir.Path() / "../../../tmp/Bob.C2").lexically_normal();
  ASSERT_FALSE(std::filesystem::exists(outside));
  t.platform.PushText("Bob\rC:\\..\\..\\..\\tmp\\\r");
  t.platform.PushText("   ");  // drive ready, game disk ready, back to main
  CreateCharacter(t.game);
  EXPECT_EQ(t.Row(2), "Saving C:\\..\\..\\..\\tmp\\Bob.C2");
  EXPECT_EQ(t.dir.Read("TMP/Bob.C2").size(), kCharacterFileSize);
  EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace tanglefin
