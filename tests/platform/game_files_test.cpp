// The game's own files when they are not what they should be: FIFOs in their places, read-only saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "character/character_file.h"
#include "extras/instructions.h"
#include "records/records.h"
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

}  // namespace
}  // namespace tanglefin
