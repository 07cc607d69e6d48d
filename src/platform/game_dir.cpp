// Choosing the game directory and filling the player's directory from the installed game files.
#include "platform/game_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files.h"

namespace tanglefin {

namespace fs = std::filesystem;

namespace {

// No installed game file comes near this; a larger one is not a file of ours.
constexpr uintmax_t kInstalledFileLimit = 16 * 1024 * 1024;

std::string WriteProblem(const std::string& dir) {
  if (::access(dir.c_str(), W_OK | X_OK) == 0) return "";
  return std::strerror(errno);
}

// The game directory named by --game-dir: it must be there and writable.
GameDirChoice FromOption(const GameDirPlaces& places) {
  GameDirChoice choice;
  std::error_code ec;
  const fs::path dir = fs::absolute(places.option, ec);
  choice.dir = ec ? places.option : dir.lexically_normal().string();
  if (!fs::is_directory(choice.dir, ec)) {
    choice.error = "the game directory " + choice.dir + " is not there" +
                   (fs::exists(choice.dir, ec) ? " (not a directory)" : "");
    return choice;
  }
  if (const std::string problem = WriteProblem(choice.dir); !problem.empty()) {
    choice.error = "cannot write in the game directory " + choice.dir + ": " + problem;
    return choice;
  }
  if (!HoldsGameFiles(choice.dir) && !places.installed.empty() &&
      !FillGameDir(places.installed, choice.dir, choice.copied, choice.error))
    return choice;
  choice.ok = true;
  return choice;
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path, std::string& error) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kInstalledFileLimit) {
    error = "cannot read " + path + (ec ? ": " + ec.message() : ": too large");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
      in.peek() != std::char_traits<char>::eof()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

bool HoldsGameFiles(const std::string& dir) { return Files(dir).Exists("FILE01.TQ3"); }

bool IsProgramFile(const std::string& name) {
  for (const char* pattern : {"FILE??.TQ3", "TILETEXT.TQ3", "*.TQ2", "BRACK2.DOC"})
    if (DosPatternMatch(pattern, name)) return true;
  return false;
}

std::string PlayerGameDir(const GameDirPlaces& places) {
  // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (!places.dataHome.empty() && places.dataHome[0] == '/')
    return (fs::path(places.dataHome) / "tanglefin").string();
  if (places.home.empty()) return "";
  return (fs::path(places.home) / ".local" / "share" / "tanglefin").string();
}

bool FillGameDir(const std::string& installed, const std::string& dir,
                 std::vector<std::string>& copied, std::string& error) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(installed, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  if (ec) {
    error = "cannot read the installed game files in " + installed + ": " + ec.message();
    return false;
  }
  std::sort(names.begin(), names.end());
  const Files player(dir);
  for (const std::string& name : names) {
    const bool have = player.Exists(name);
    if (have && !IsProgramFile(name)) continue;  // the player's own: never overwritten
    const std::string from = (fs::path(installed) / name).string();
    const auto bytes = ReadWhole(from, error);
    if (!bytes) return false;
    if (have) {
      std::string ignored;
      const auto mine = ReadWhole(player.Resolve(name), ignored);
      if (mine && *mine == *bytes) continue;
    }
    // Where the player's copy is named in another case (FILE01.TQ3), that copy is replaced.
    if (!player.WriteAtomic(name, *bytes)) {
      error = "cannot write " + player.Resolve(name);
      return false;
    }
    copied.push_back(name);
  }
  return true;
}

GameDirChoice ChooseGameDir(const GameDirPlaces& places) {
  if (!places.option.empty()) return FromOption(places);
  GameDirChoice choice;
  const std::string player = PlayerGameDir(places);
  // Started inside the player's own directory, the game keeps it up to date all the same.
  std::error_code ec;
  const bool inPlayers =
      !player.empty() && !places.current.empty() && fs::equivalent(places.current, player, ec);
  if (!inPlayers && !places.current.empty() && HoldsGameFiles(places.current)) {
    choice.ok = true;
    choice.dir = places.current;
    return choice;
  }
  choice.dir = player;
  if (choice.dir.empty()) {
    choice.error = "neither $XDG_DATA_HOME nor $HOME names a place for the game directory";
    return choice;
  }
  if (places.installed.empty() || !HoldsGameFiles(places.installed)) {
    choice.error = "the game's files are neither in the current directory nor installed" +
                   (places.installed.empty() ? std::string() : " in " + places.installed) +
                   " (give --game-dir DIR, or start it in its game directory)";
    return choice;
  }
  fs::create_directories(choice.dir, ec);
  if (ec || !fs::is_directory(choice.dir, ec)) {
    choice.error = "cannot make the game directory " + choice.dir + ": " +
                   (ec ? ec.message() : std::string("a file of that name is in the way"));
    return choice;
  }
  if (const std::string problem = WriteProblem(choice.dir); !problem.empty()) {
    choice.error = "cannot write in the game directory " + choice.dir + ": " + problem;
    return choice;
  }
  if (!FillGameDir(places.installed, choice.dir, choice.copied, choice.error)) return choice;
  choice.ok = true;
  return choice;
}

GameDirPlaces HostGameDirPlaces(const std::string& option, const std::string& dataFromBinary) {
  GameDirPlaces places;
  places.option = option;
  std::error_code ec;
  places.current = fs::current_path(ec).string();
  if (const char* v = std::getenv("XDG_DATA_HOME")) places.dataHome = v;
  if (const char* v = std::getenv("HOME")) places.home = v;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !dataFromBinary.empty()) {
    const fs::path data = (self.parent_path() / dataFromBinary).lexically_normal();
    if (HoldsGameFiles(data.string())) places.installed = data.string();
  }
  return places;
}

}  // namespace tanglefin
