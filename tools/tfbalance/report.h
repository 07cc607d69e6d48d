// The balance report: runs the angler over every world with every rig policy and writes a
// Markdown page with tables and PNG charts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/tfbalance/balance.h"

namespace tanglefin {

struct ReportOptions {
  std::string gameDir = "build/game";
  std::string outDir = "docs/balance";
  // The worlds fished; both empty: every built-in and user-created world the game directory has.
  std::vector<int> worlds;              // built-in world numbers
  std::vector<std::string> userWorlds;  // user-created world files ("GATORPIT.UW2")
  double hours = 4;                     // game hours at each hole for each rig policy
  uint32_t seed = 1;
  bool charts = true;
  // The tables the weights are compared with (a missing one leaves its comparison out).
  std::string standardWeights = "docs/balance/standard_weights.csv";
  std::string worldRecords = "data/records/world_records.csv";
  // The starting records the build compiled (the game directory's own records.tq3 is kept as a
  // player left it); when missing, the game directory's.
  std::string startingRecords = "build/records.tq3";
};

// Writes outDir/README.md and its charts; returns the page's text. Throws std::runtime_error
// when the game cannot be read or a file cannot be written.
std::string WriteBalanceReport(const ReportOptions& options,
                               const std::function<void(double)>& progress = {});

// The starting records source `source` with its five biggest of each species made again from the
// fish the three rig policies land over the report's worlds (RemakeBiggestOfSpecies), below the
// world records of options.worldRecords. Throws as WriteBalanceReport does.
std::string RemakeStartingRecords(const ReportOptions& options, const std::string& source,
                                  const std::function<void(double)>& progress = {});

// The cheapest way from City Park Lake (world 1) to each world, buying each world's ticket
// (ticketPrice) at a world whose store sells it (ticketSoldAt: world -> the worlds selling its
// ticket): the cost and the worlds on the way, 1 first. A world no way reaches is left out.
struct Trip {
  double cost = -1;
  std::vector<int> path;
};
std::map<int, Trip> CheapestTrips(const std::map<int, double>& ticketPrice,
                                  const std::map<int, std::vector<int>>& ticketSoldAt);

// A bar chart as RGB pixels: groups of bars (one colour a series) with labels under the groups.
struct BarChart {
  std::string title;
  std::vector<std::string> groups;
  std::vector<std::string> series;
  std::vector<std::vector<double>> values;  // [series][group]
  std::vector<double> guides;               // horizontal lines (target bands)
};
bool WriteBarChartPng(const BarChart& chart, const std::string& path);

}  // namespace tanglefin
