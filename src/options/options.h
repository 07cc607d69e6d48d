// The program's command line: one table of options, each with its value, its line of --help and
// what it sets; parsing, the usage text and the version text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backends.h"

namespace tanglefin {

// Everything the command line can set.
struct CommandLine {
  enum class Backend { kAuto, kWindow, kTerminal, kHeadless } backend = Backend::kAuto;
  WindowOptions window;
  std::string script;   // --headless=SCRIPT
  std::string gameDir;  // --game-dir=DIR; "" picks the game directory by the usual rules
  bool hints = true;    // --no-hints: no line of keys under the screen or in the title
  std::string record;   // --record=FILE
  std::string replay;   // --replay=FILE
  int replaySpeed = 1;  // --replay-speed=N
  bool help = false;
  bool version = false;
};

// One option of the table. A new option is one more entry in Options() (options.cpp).
struct Option {
  const char* name;   // "--scale"
  const char* value;  // the value's name in --help ("N"), nullptr for an option without one
  const char* help;   // its one line in --help
  // Sets what the option means; returns "" or what is wrong with the value.
  std::function<std::string(CommandLine&, const std::string& value)> apply;
};

// Every option, in the order --help lists them.
const std::vector<Option>& Options();

// What the command line asks for.
struct ParsedCommandLine {
  enum class Outcome { kRun, kHelp, kVersion, kUsageError } outcome = Outcome::kRun;
  CommandLine line;
  std::string error;  // for kUsageError: one line, without the program's name
};

// Reads the arguments after the program's name. An option with a value takes it as --name=VALUE
// or as the next argument; -h is --help.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help: the usage line and one line an option.
std::string UsageText();

// "tanglefin 2.31", with the build's git commit when it is known.
std::string VersionText();

// The exit code of a command line that could not be read, as getopt programs give it.
constexpr int kUsageExitCode = 2;

}  // namespace tanglefin
