// tfbalance: the automated angler on the command line (CSV files and a summary), and its report.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "tools/tfbalance/balance.h"
#include "tools/tfbalance/report.h"

namespace {

using tanglefin::BalanceOptions;

void Usage() {
  std::cerr
      << "usage: tfbalance [options]    (or: tfbalance report --help)\n"
         "  --game DIR            the game directory (default build/game)\n"
         "  --worlds 1,2,...      worlds to fish: built-in numbers and user-created world\n"
         "                        files (GATORPIT.UW2) (default 1)\n"
         "  --holes 1,3,...       holes of each world (default: every hole)\n"
         "  --rig cheapest|typical|best   how the rig is bought (default cheapest)\n"
         "  --retrieve simple|still|fast  how a bait or lure is worked (default simple)\n"
         "  --money DOLLARS       money to buy it with (default: a new character's)\n"
         "  --hours H             game hours at each hole (default 2)\n"
         "  --session-hours N     session length 1..4; holes restock between sessions (default 2)\n"
         "  --seed N[,N...]       the random seed, or several: a run each (default 1)\n"
         "  --fresh-stock         every session meets the hole's stock as a new character does\n"
         "  --fish-per-visit N    stock every visit with N fish (0..32) instead of the hole's\n"
         "  --casts FILE          CSV, a row per cast\n"
         "  --fish FILE           CSV, a row per hooked fish\n"
         "  --quiet               no progress bar\n";
}

std::vector<uint32_t> ParseSeeds(const std::string& text) {
  std::vector<uint32_t> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    size_t used = 0;
    const unsigned long v = std::stoul(part, &used);
    if (used != part.size() || v > 0xFFFFFFFFul) throw std::invalid_argument(part);
    out.push_back(static_cast<uint32_t>(v));
  }
  if (out.empty()) throw std::invalid_argument("--seed");
  return out;
}

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (part.empty()) continue;
    size_t used = 0;
    const int v = std::stoi(part, &used);
    if (used != part.size() || v < 1 || v > 255) throw std::invalid_argument(part);
    out.push_back(v);
  }
  return out;
}

// --worlds: built-in world numbers and user-created world files ("GATORPIT.UW2", a name of at
// most 12 characters in the game directory), in one comma-separated list.
void ParseWorlds(const std::string& text, std::vector<int>& builtIn,
                 std::vector<std::string>& users) {
  builtIn.clear();
  users.clear();
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (part.empty()) continue;
    if (part.size() <= 12 && tanglefin::DosPatternMatch("*.UW2", part) &&
        part.find_first_of("/\\:") == std::string::npos) {
      users.push_back(part);
      continue;
    }
    std::vector<int> number;
    try {
      number = ParseList(part);
    } catch (const std::exception&) {
      throw std::invalid_argument("--worlds: " + part +
                                  " is neither a world number nor a .UW2 file");
    }
    builtIn.insert(builtIn.end(), number.begin(), number.end());
  }
}

// The progress bar on the terminal: done is 0..1.
void DrawBar(double done) {
  const int width = 40, filled = static_cast<int>(done * width);
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
               std::string(width - filled, '.').c_str(), static_cast<int>(done * 100));
}

const char* const kReportUsage =
    "usage: tfbalance report [--game DIR] [--out DIR] [--worlds 1,2,NAME.UW2] [--hours H] "
    "[--seed N] [--no-charts]\n"
    "  (without --worlds: every built-in and user-created world of the game directory)\n";

// Goes through the options from argv[first] on: `take` handles one, reading its value with the
// function it is given (which throws when the value is missing), and says false for an option
// it does not know.
using OptionValue = std::function<std::string()>;
void ReadOptions(int argc, char** argv, int first,
                 const std::function<bool(const std::string&, const OptionValue&)>& take) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    const OptionValue value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (!take(arg, value)) throw std::invalid_argument("unknown option " + arg);
  }
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// tfbalance report [--game DIR] [--out DIR] [--worlds ...] [--hours H] [--seed N]
int Report(int argc, char** argv) {
  tanglefin::ReportOptions options;
  bool help = false;
  try {
    ReadOptions(argc, argv, 2, [&](const std::string& arg, const OptionValue& value) {
      if (arg == "--game")
        options.gameDir = value();
      else if (arg == "--out")
        options.outDir = value();
      else if (arg == "--worlds")
        ParseWorlds(value(), options.worlds, options.userWorlds);
      else if (arg == "--hours")
        options.hours = std::stod(value());
      else if (arg == "--seed") {
        const std::vector<uint32_t> seeds = ParseSeeds(value());
        if (seeds.size() != 1) throw std::invalid_argument("--seed takes one seed");
        options.seed = seeds.front();
      } else if (arg == "--no-charts")
        options.charts = false;
      else if (arg == "--help" || arg == "-h")
        help = true;
      else
        return false;
      return true;
    });
    if (help) {
      std::cerr << kReportUsage;
      return 0;
    }
    if (options.hours <= 0 || options.hours > 100000) throw std::invalid_argument("--hours");
  } catch (const std::exception& e) {
    std::cerr << "tfbalance report: bad arguments (" << e.what() << ")\n" << kReportUsage;
    return 2;
  }
  const bool bar = isatty(STDERR_FILENO);
  try {
    tanglefin::WriteBalanceReport(options, [bar](double done) {
      if (bar) DrawBar(done);
    });
    if (bar) std::fprintf(stderr, "\n");
    std::cout << "wrote " << options.outDir << "/README.md\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tfbalance report: " << e.what() << "\n";
    return 1;
  }
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "report") return Report(argc, argv);
  BalanceOptions options;
  std::string castsFile, fishFile;
  std::vector<uint32_t> seeds = {1};
  bool quiet = false, help = false;
  try {
    ReadOptions(argc, argv, 1, [&](const std::string& arg, const OptionValue& value) {
      if (arg == "--game")
        options.gameDir = value();
      else if (arg == "--worlds")
        ParseWorlds(value(), options.worlds, options.userWorlds);
      else if (arg == "--holes")
        options.holes = ParseList(value());
      else if (arg == "--rig") {
        if (!tanglefin::ParseRigPolicy(value(), options.rig)) throw std::invalid_argument("--rig");
      } else if (arg == "--retrieve") {
        if (!tanglefin::ParseRetrievePolicy(value(), options.retrieve))
          throw std::invalid_argument("--retrieve");
      } else if (arg == "--money")
        options.money = std::stod(value());
      else if (arg == "--hours")
        options.hours = std::stod(value());
      else if (arg == "--session-hours")
        options.sessionHours = std::stoi(value());
      else if (arg == "--seed")
        seeds = ParseSeeds(value());
      else if (arg == "--fresh-stock")
        options.freshStock = true;
      else if (arg == "--fish-per-visit")
        options.fish = std::stoi(value());
      else if (arg == "--casts")
        castsFile = value();
      else if (arg == "--fish")
        fishFile = value();
      else if (arg == "--quiet")
        quiet = true;
      else if (arg == "--help" || arg == "-h")
        help = true;
      else
        return false;
      return true;
    });
    if (help) {
      Usage();
      return 0;
    }
    if (options.hours <= 0 || options.hours > 100000) throw std::invalid_argument("--hours");
    if (options.sessionHours < 1 || options.sessionHours > 4)
      throw std::invalid_argument("--session-hours");
  } catch (const std::exception& e) {
    std::cerr << "tfbalance: bad arguments (" << e.what() << ")\n";
    Usage();
    return 2;
  }
  const bool bar = !quiet && isatty(STDERR_FILENO);
  try {
    std::string casts, fish;
    bool faults = false;
    for (size_t k = 0; k < seeds.size(); ++k) {
      options.seed = seeds[k];
      const tanglefin::BalanceResult result = tanglefin::RunBalance(options, [&](double done) {
        if (!bar) return;
        const double all = (static_cast<double>(k) + done) / static_cast<double>(seeds.size());
        DrawBar(all);
        if (all >= 1) std::fprintf(stderr, "\n");
      });
      casts += tanglefin::CastCsv(result, k == 0);
      fish += tanglefin::FishCsv(result, k == 0);
      std::cout << tanglefin::BalanceSummary(options, result);
      std::cerr << tanglefin::BalanceTiming(result);
      faults = faults || !result.faults.empty();
    }
    if (!castsFile.empty() && !WriteFile(castsFile, casts)) {
      std::cerr << "tfbalance: cannot write " << castsFile << "\n";
      return 1;
    }
    if (!fishFile.empty() && !WriteFile(fishFile, fish)) {
      std::cerr << "tfbalance: cannot write " << fishFile << "\n";
      return 1;
    }
    return faults ? 3 : 0;
  } catch (const std::exception& e) {
    std::cerr << "tfbalance: " << e.what() << "\n";
    return 1;
  }
}
