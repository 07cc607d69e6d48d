// Where the game directory is: --game-dir, the current directory, or the player's own directory
// filled (and kept up to date) from the installed game files.
#pragma once

#include <string>
#include <vector>

namespace tanglefin {

// The places the game directory can come from, as the host gives them.
struct GameDirPlaces {
  std::string option;     // the directory of --game-dir; "" when the option was not given
  std::string current;    // the current directory
  std::string dataHome;   // $XDG_DATA_HOME ("" when unset; a relative value is not used)
  std::string home;       // $HOME
  std::string installed;  // the installed game files (share/tanglefin); "" when not installed
};

// The game directory chosen, or a one-line error naming the path at fault.
struct GameDirChoice {
  bool ok = false;
  std::string dir;
  std::string error;
  // The files copied into it from the installed game files (first start, upgrades).
  std::vector<std::string> copied;
};

// Whether a directory holds the game's files: its compiled catalogue (FILE01.TQ3, in any case).
bool HoldsGameFiles(const std::string& dir);

// Whether a file of the installed game files belongs to the program (catalogue, tiles, worlds,
// manual: an upgrade replaces the player's copy) rather than being a starting file of the
// player's (the records, the user worlds: copied only where the player has none).
bool IsProgramFile(const std::string& name);

// The player's own directory: $XDG_DATA_HOME/tanglefin, else $HOME/.local/share/tanglefin ("" when
// neither is set).
std::string PlayerGameDir(const GameDirPlaces& places);

// Chooses the game directory, in this order: --game-dir (which must be a writable directory; one
// without the game's files is filled from the installed ones); the current directory when it holds
// the game's files (used as it is) and is not the player's directory; else the player's directory,
// made on first start and brought up to date from the installed files at every start.
GameDirChoice ChooseGameDir(const GameDirPlaces& places);

// Copies the installed files into a game directory: a program file whenever the player's copy
// differs from the installed one (or is missing), any other file only when the player has none
// of that name (in any case). Every copy is saved atomically. False, with the path in `error`,
// when a file cannot be read or written.
bool FillGameDir(const std::string& installed, const std::string& dir,
                 std::vector<std::string>& copied, std::string& error);

// The places of this process: the environment, the current directory, and the installed game
// files at `dataFromBinary` (a path relative to the directory of the running program, such as
// "../share/tanglefin"), when that directory holds them.
GameDirPlaces HostGameDirPlaces(const std::string& option, const std::string& dataFromBinary);

}  // namespace tanglefin
