// Choosing the game directory, and filling and upgrading the player's directory from the
// installed game files: which files are replaced, which are the player's and never touched.
#include "platform/game_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "test_game.h"

namespace tanglefin {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// An installation (share/tanglefin), a home and a current directory, all in one temporary place.
struct Host {
  TempDir root;
  fs::path installed = root.Path() / "share" / "tanglefin";
  fs::path home = root.Path() / "home";
  fs::path current = root.Path() / "cwd";
  fs::path player = home / ".local" / "share" / "tanglefin";
  // The installed files: program files and the player's starting files.
  std::map<std::string, std::string> files = {
      {"file01.tq3", "catalogue 1"}, {"file02.tq3", "tiles"},  {"tiletext.tq3", "tile text"},
      {"world1.tq2", "world one"},   {"brack2.doc", "manual"}, {"records.tq3", "records"},
      {"GATORPIT.UW2", "user world"}};

  Host() {
    fs::create_directories(installed);
    fs::create_directories(home);
    fs::create_directories(current);
    for (const auto& [name, text] : files) Install(name, text);
  }
  void Install(const std::string& name, const std::string& text) {
    files[name] = text;
    std::ofstream(installed / name, std::ios::binary) << text;
  }
  GameDirPlaces Places() const {
    GameDirPlaces p;
    p.current = current.string();
    p.home = home.string();
    p.installed = installed.string();
    return p;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST(GameDir, HoldsTheGameFilesWhenItHasTheCatalogueInAnyCase) {
  struct Case {
    const char* what;
    const char* file;  // made as a plain file; "" makes nothing
    const char* dir;   // made as a directory; "" makes nothing
    bool holds;
  };
  const Case cases[] = {
      {"the catalogue in lower case", "file01.tq3", "", true},
      {"the catalogue in upper case", "FILE01.TQ3", "", true},
      {"only other files of the game", "world1.tq2", "", false},
      {"a directory named as the catalogue", "", "file01.tq3", false},
      {"nothing", "", "", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (*c.file) std::ofstream(dir.File(c.file)) << "x";
    if (*c.dir) fs::create_directory(dir.File(c.dir));
    EXPECT_EQ(HoldsGameFiles(dir.Path().string()), c.holds) << c.what;
  }
}

TEST(GameDir, ProgramFilesAreTheContentTheOthersThePlayers) {
  const std::pair<const char*, bool> cases[] = {
      {"file01.tq3", true},   {"FILE13.TQ3", true},    {"file02.tq3", true},
      {"tiletext.tq3", true}, {"world20.tq2", true},   {"WORLD1.TQ2", true},
      {"brack2.doc", true},   {"records.tq3", false},  {"GATORPIT.UW2", false},
      {"Bob_Smit.C2", false}, {"Bob_Smit.C23", false}, {"brack23.cfg", false},
      {"Bob_Smit.2", false},  {"file1.tq3", false},    {"brack2.doc.bak", false},
  };
  for (const auto& [name, program] : cases) EXPECT_EQ(IsProgramFile(name), program) << name;
}

TEST(GameDir, PlayerDirectoryFollowsXdgDataHome) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* dir;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/tanglefin"},
      {"", "/home/ann", "/home/ann/.local/share/tanglefin"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/tanglefin"},  // invalid: ignored
      {"", "", ""},
  };
  for (const Case& c : cases) {
    GameDirPlaces p;
    p.dataHome = c.dataHome;
    p.home = c.home;
    EXPECT_EQ(PlayerGameDir(p), c.dir) << c.dataHome << " " << c.home;
  }
}

TEST(GameDir, CurrentDirectoryWithTheGameFilesIsUsedAsItIs) {
  Host host;
  std::ofstream(host.current / "file01.tq3") << "my own catalogue";
  const GameDirChoice choice = ChooseGameDir(host.Places());
  ASSERT_TRUE(choice.ok) << choice.error;
  EXPECT_EQ(choice.dir, host.current.string());
  EXPECT_TRUE(choice.copied.empty());
  EXPECT_EQ(Host::Read(host.current / "file01.tq3"), "my own catalogue");
  EXPECT_EQ(Names(host.current), std::set<std::string>{"file01.tq3"});
  EXPECT_FALSE(fs::exists(host.player));
}

TEST(GameDir, FirstStartMakesAndFillsThePlayersDirectory) {
  Host host;
  const GameDirChoice choice = ChooseGameDir(host.Places());
  ASSERT_TRUE(choice.ok) << choice.error;
  EXPECT_EQ(choice.dir, host.player.string());
  std::set<std::string> installed;
  for (const auto& [name, text] : host.files) {
    installed.insert(name);
    EXPECT_EQ(Host::Read(host.player / name), text) << name;
  }
  EXPECT_EQ(Names(host.player), installed);
  EXPECT_EQ(std::set<std::string>(choice.copied.begin(), choice.copied.end()), installed);

  // With $XDG_DATA_HOME set, the directory is made there instead.
  GameDirPlaces p = host.Places();
  p.dataHome = (host.root.Path() / "xdg" / "data").string();
  const GameDirChoice xdg = ChooseGameDir(p);
  ASSERT_TRUE(xdg.ok) << xdg.error;
  EXPECT_EQ(xdg.dir, p.dataHome + "/tanglefin");
  EXPECT_EQ(Host::Read(fs::path(xdg.dir) / "world1.tq2"), "world one");
}

TEST(GameDir, UpgradeReplacesTheProgramsFilesAndKeepsThePlayers) {
  Host host;
  ASSERT_TRUE(ChooseGameDir(host.Places()).ok);
  // The player plays: a character, a configuration, records of their own, a user world changed.
  const std::map<std::string, std::string> mine = {
      {"Bob_Smit.C2", "Bob"},         {"Bob_Smit.C23", "Bob's companion"},
      {"brack23.cfg", "config"},      {"records.tq3", "my records"},
      {"GATORPIT.UW2", "my changes"}, {"Bob_Smit.2", "transcript"}};
  for (const auto& [name, text] : mine) std::ofstream(host.player / name) << text;
  fs::create_directory(host.player / "screenshots");
  std::ofstream(host.player / "screenshots" / "shot1.png") << "png";
  // A newer version is installed: a changed catalogue file, world, records and user world.
  host.Install("file01.tq3", "catalogue 2");
  host.Install("world1.tq2", "world one, redrawn");
  host.Install("records.tq3", "new starting records");
  host.Install("GATORPIT.UW2", "new user world");
  host.Install("world2.tq2", "a new world");

  const GameDirChoice choice = ChooseGameDir(host.Places());
  ASSERT_TRUE(choice.ok) << choice.error;
  EXPECT_EQ(choice.copied, (std::vector<std::string>{"file01.tq3", "world1.tq2", "world2.tq2"}));
  EXPECT_EQ(Host::Read(host.player / "file01.tq3"), "catalogue 2");
  EXPECT_EQ(Host::Read(host.player / "world1.tq2"), "world one, redrawn");
  EXPECT_EQ(Host::Read(host.player / "world2.tq2"), "a new world");
  for (const auto& [name, text] : mine) EXPECT_EQ(Host::Read(host.player / name), text) << name;
  EXPECT_EQ(Host::Read(host.player / "screenshots" / "shot1.png"), "png");

  // Nothing changed: nothing is copied.
  EXPECT_TRUE(ChooseGameDir(host.Places()).copied.empty());

  // Started inside the player's directory, which holds the game's files, the upgrade happens too.
  host.Install("file01.tq3", "catalogue 3");
  GameDirPlaces inside = host.Places();
  inside.current = host.player.string();
  const GameDirChoice there = ChooseGameDir(inside);
  ASSERT_TRUE(there.ok) << there.error;
  EXPECT_EQ(there.copied, std::vector<std::string>{"file01.tq3"});
  EXPECT_EQ(Host::Read(host.player / "file01.tq3"), "catalogue 3");
}

TEST(GameDir, UpgradeReplacesTheCopyNamedInAnotherCase) {
  Host host;
  fs::create_directories(host.player);
  std::ofstream(host.player / "FILE01.TQ3") << "old catalogue";
  std::ofstream(host.player / "Records.TQ3") << "my records";
  const GameDirChoice choice = ChooseGameDir(host.Places());
  ASSERT_TRUE(choice.ok) << choice.error;
  EXPECT_EQ(Host::Read(host.player / "FILE01.TQ3"), "catalogue 1");
  EXPECT_EQ(Host::Read(host.player / "Records.TQ3"), "my records");
  EXPECT_FALSE(fs::exists(host.player / "file01.tq3"));
  EXPECT_FALSE(fs::exists(host.player / "records.tq3"));
}

TEST(GameDir, GameDirOptionComesFirst) {
  Host host;
  std::ofstream(host.current / "file01.tq3") << "checkout";
  const fs::path chosen = host.root.Path() / "usb";
  fs::create_directory(chosen);
  std::ofstream(chosen / "file01.tq3") << "on the stick";
  GameDirPlaces p = host.Places();
  p.option = chosen.string();
  const GameDirChoice choice = ChooseGameDir(p);
  ASSERT_TRUE(choice.ok) << choice.error;
  EXPECT_EQ(choice.dir, chosen.string());
  EXPECT_TRUE(choice.copied.empty());  // a directory with the game's files is used as it is
  EXPECT_EQ(Host::Read(chosen / "file01.tq3"), "on the stick");
  EXPECT_FALSE(fs::exists(host.player));

  // An empty directory named by the option is filled from the installed files.
  const fs::path empty = host.root.Path() / "new";
  fs::create_directory(empty);
  p.option = empty.string();
  const GameDirChoice filled = ChooseGameDir(p);
  ASSERT_TRUE(filled.ok) << filled.error;
  EXPECT_EQ(Host::Read(empty / "file01.tq3"), "catalogue 1");
  EXPECT_EQ(Host::Read(empty / "records.tq3"), "records");
}

TEST(GameDir, DirectoriesThatCannotBeUsedAreNamedInTheError) {
  Host host;
  std::ofstream(host.root.File("a-file")) << "x";
  struct Case {
    const char* what;
    std::string option, dataHome;
    std::string error;  // the whole message
  };
  const std::string missing = host.root.File("missing");
  const std::string file = host.root.File("a-file");
  const Case cases[] = {
      {"--game-dir missing", missing, "", "the game directory " + missing + " is not there"},
      {"--game-dir a file", file, "",
       "the game directory " + file + " is not there (not a directory)"},
      {"player directory under a file", "", file + "/data",
       "cannot make the game directory " + file + "/data/tanglefin: Not a directory"},
  };
  for (const Case& c : cases) {
    GameDirPlaces p = host.Places();
    p.option = c.option;
    p.dataHome = c.dataHome;
    const GameDirChoice choice = ChooseGameDir(p);
    EXPECT_FALSE(choice.ok) << c.what;
    EXPECT_EQ(choice.error, c.error) << c.what;
  }

  // Neither here nor installed.
  GameDirPlaces p = host.Places();
  p.installed = "";
  const GameDirChoice none = ChooseGameDir(p);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error,
            "the game's files are neither in the current directory nor installed (give "
            "--game-dir DIR, or start it in its game directory)");
  EXPECT_FALSE(fs::exists(host.player));
}

TEST(GameDir, ReadOnlyDirectoriesAreRefused) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root writes in read-only directories; 20-install.sh "
                    "checks this as another user";
  Host host;
  const fs::path locked = host.root.Path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  GameDirPlaces p = host.Places();
  p.option = locked.string();
  const GameDirChoice option = ChooseGameDir(p);
  EXPECT_FALSE(option.ok);
  EXPECT_EQ(option.error,
            "cannot write in the game directory " + locked.string() + ": Permission denied");
  p.option = "";
  p.dataHome = (locked / "data").string();
  const GameDirChoice player = ChooseGameDir(p);
  EXPECT_FALSE(player.ok);
  EXPECT_EQ(player.error, "cannot make the game directory " +
                              (locked / "data" / "tanglefin").string() + ": Permission denied");
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace tanglefin
