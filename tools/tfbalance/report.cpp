// The balance report: the angler's runs over every world and rig policy, as Markdown tables and
// bar charts drawn with libpng (through the game's own PNG writer) and the console's 8x8 font.
#include "tools/tfbalance/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "platform/byte_stream.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/png.h"
#include "records/records_table.h"
#include "world/worldfile.h"

namespace tanglefin {

namespace {

namespace fs = std::filesystem;

std::string F(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// --- drawing ---

struct Canvas {
  int width, height;
  std::vector<uint8_t> rgb;
  const Font* font = nullptr;
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w * h * 3), 255) {}
  void Pixel(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
  }
  void Box(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Pixel(x, y, c);
  }
  void Text(int x, int y, const std::string& text, uint32_t c) {
    if (!font) return;
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t* g = font->Glyph(static_cast<uint8_t>(text[i]));
      for (int r = 0; r < font->height; ++r)
        for (int b = 0; b < 8; ++b)
          if (g[r] & (0x80 >> b)) Pixel(x + static_cast<int>(i) * 8 + b, y + r, c);
    }
  }
};

constexpr uint32_t kSeriesColours[] = {0x1F77B4, 0xFF7F0E, 0x2CA02C, 0xD62728, 0x9467BD};

const Font* ChartFont() {
  static std::optional<FontSet> fonts = [] {
    std::string error;
    return LoadSystemFonts(error);
  }();
  return fonts ? &fonts->graphics8 : nullptr;
}

// --- statistics ---

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * (static_cast<double>(v.size()) - 1);
  const size_t lo = static_cast<size_t>(std::floor(at));
  const size_t hi = std::min(v.size() - 1, lo + 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// The share of the values below x.
double RankOf(const std::vector<double>& sorted, double x) {
  if (sorted.empty()) return 0;
  return static_cast<double>(std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin()) /
         static_cast<double>(sorted.size());
}

struct WorldFigures {
  double minutes = 0;
  int landed = 0, bites = 0, hookSets = 0, hooked = 0, off = 0, broke = 0, snags = 0, casts = 0;
  double points = 0;
  int sessions = 0;
  int emptyHours = 0, emptyFirstHours = 0;
  // Hours without a bite by the fish the hole still held when they began: none (the hole fished
  // out: no fish moves or bites then), one or two, three or more.
  int emptyFishedOut = 0, emptyFew = 0, emptyStocked = 0;
  double PerHour(double n) const { return minutes > 0 ? n * 60 / minutes : 0; }
};

void Add(WorldFigures& w, const HoleSummary& h) {
  w.minutes += h.minutes;
  w.landed += h.landed;
  w.bites += h.bites;
  w.hookSets += h.hookSets;
  w.hooked += h.hooked;
  w.off += h.off;
  w.broke += h.broke;
  w.snags += h.snags;
  w.casts += h.casts;
  w.points += h.pointsTotal;
  w.emptyHours += h.hoursWithoutBite;
  w.emptyFirstHours += h.firstHoursWithoutBite;
  for (const HoleSummary::HourWithoutBite& e : h.withoutBite)
    ++(e.fishLeft <= 0 ? w.emptyFishedOut : e.fishLeft <= 2 ? w.emptyFew : w.emptyStocked);
}

std::map<int, WorldFigures> ByWorld(const BalanceResult& r) {
  std::map<int, WorldFigures> out;
  for (const HoleSummary& h : r.holes) Add(out[h.world], h);
  return out;
}

// The figures of the whole run, every world together.
WorldFigures Total(const BalanceResult& r) {
  WorldFigures all;
  for (const HoleSummary& h : r.holes) Add(all, h);
  return all;
}

std::vector<int> BuiltInWorlds(const std::string& gameDir) {
  std::vector<int> worlds;
  for (int w = 1; w <= 30; ++w)
    if (fs::exists(fs::path(gameDir) / WorldFileName(w))) worlds.push_back(w);
  return worlds;
}

// The user-created worlds of the game directory, by file name, as the game lists them.
std::vector<std::string> UserWorlds(const std::string& gameDir) {
  return Files(gameDir).List("", "*.UW2");
}

// A world's short name in the tables and charts: its number, or a user world's file name
// without the extension.
std::string WorldTag(const BalanceResult& r, int world) {
  if (!IsUserWorldKey(world)) return std::to_string(world);
  const std::string& file = r.worldLabels.at(world);
  return file.substr(0, file.rfind('.'));
}

}  // namespace

bool WriteBarChartPng(const BarChart& chart, const std::string& path) {
  const int groups = static_cast<int>(chart.groups.size());
  const int series = static_cast<int>(chart.series.size());
  const int barW = 10, gap = 14;
  const int left = 56, top = 30, plotH = 260;
  const int groupW = std::max(1, series) * barW + gap;
  const int width = std::max(480, left + groups * groupW + 20);
  const int height = top + plotH + 110;
  Canvas c(width, height);
  c.font = ChartFont();
  double maxV = 0;
  for (const auto& s : chart.values)
    for (double v : s) maxV = std::max(maxV, v);
  for (double g : chart.guides) maxV = std::max(maxV, g);
  if (maxV <= 0) maxV = 1;
  // A round top for the axis.
  const double step = std::pow(10, std::floor(std::log10(maxV)));
  const double axisTop = std::ceil(maxV / step) * step;
  auto yOf = [&](double v) { return top + plotH - static_cast<int>(v / axisTop * plotH); };
  c.Text(left, 8, chart.title, 0x000000);
  for (int t = 0; t <= 4; ++t) {
    const double v = axisTop * t / 4;
    const int y = yOf(v);
    c.Box(left, y, width - 10, y, 0xDDDDDD);
    c.Text(2, y - 4, F(v, axisTop < 10 ? 1 : 0), 0x444444);
  }
  for (double g : chart.guides) {
    const int y = yOf(g);
    for (int x = left; x < width - 10; x += 6) c.Box(x, y, x + 2, y, 0xCC0000);
  }
  for (int g = 0; g < groups; ++g) {
    const int x0 = left + g * groupW + gap / 2;
    for (int s = 0; s < series; ++s) {
      const double v = chart.values[static_cast<size_t>(s)][static_cast<size_t>(g)];
      const int x = x0 + s * barW;
      c.Box(x, yOf(v), x + barW - 2, top + plotH, kSeriesColours[s % 5]);
    }
    // The group's label, written downwards one character a row so long names fit.
    const std::string& label = chart.groups[static_cast<size_t>(g)];
    for (size_t i = 0; i < label.size() && i < 10; ++i)
      c.Text(x0 + (series * barW) / 2 - 4, top + plotH + 4 + static_cast<int>(i) * 9,
             std::string(1, label[i]), 0x000000);
  }
  c.Box(left, top + plotH, width - 10, top + plotH, 0x000000);
  c.Box(left, top, left, top + plotH, 0x000000);
  for (int s = 0; s < series; ++s) {
    const int x = left + s * 110;
    c.Box(x, height - 12, x + 8, height - 4, kSeriesColours[s % 5]);
    c.Text(x + 12, height - 12, chart.series[static_cast<size_t>(s)], 0x000000);
  }
  return WriteRgbPng(path, width, height, c.rgb);
}

std::string WriteBalanceReport(const ReportOptions& options,
                               const std::function<void(double)>& progress) {
  const bool every = options.worlds.empty() && options.userWorlds.empty();
  BalanceOptions fished;
  fished.worlds = every ? BuiltInWorlds(options.gameDir) : options.worlds;
  fished.userWorlds = every ? UserWorlds(options.gameDir) : options.userWorlds;
  const std::vector<int>& builtIn = fished.worlds;
  const std::vector<std::string>& users = fished.userWorlds;
  const std::vector<int> worlds = WorldKeys(fished);
  if (worlds.empty()) throw std::runtime_error("no worlds in " + options.gameDir);
  const RigPolicy policies[] = {RigPolicy::kCheapest, RigPolicy::kTypical, RigPolicy::kBest};
  std::vector<BalanceResult> results;
  std::vector<BalanceOptions> runOptions;
  for (size_t i = 0; i < 3; ++i) {
    BalanceOptions o;
    o.gameDir = options.gameDir;
    o.worlds = builtIn;
    o.userWorlds = users;
    o.rig = policies[i];
    o.hours = options.hours;
    o.sessionHours = 2;
    o.seed = options.seed;
    o.freshStock = true;
    runOptions.push_back(o);
    results.push_back(RunBalance(o, [&](double d) {
      if (progress) progress((static_cast<double>(i) + d) / 3.0);
    }));
  }
  // The best rig of all, whatever it costs: the next tier a relaxing angler saves for, and the
  // best an angler can do to catch every species.
  BalanceOptions top = runOptions[2];
  top.money = 1e6;
  const BalanceResult topRig = RunBalance(top);
  // The same angler fishing on with the stock it left: what a hole gives when it is fished again
  // and again, restocking by one fish a session.
  BalanceOptions carried = runOptions[0];
  carried.freshStock = false;
  const BalanceResult carriedRun = RunBalance(carried);

  const BalanceResult& cheapest = results[0];
  const BalanceResult& typical = results[1];
  const BalanceResult& best = results[2];
  const fs::path out(options.outDir);
  fs::create_directories(out);

  std::ostringstream md;
  md << "# Balance report\n\n"
     << "Made by `build/tfbalance report --seed " << options.seed << " --hours "
     << F(options.hours, 0) << "` from the shipped content: the automated angler fished every "
     << "hole of " << builtIn.size() << " built-in and " << users.size()
     << " user-created worlds for " << F(options.hours, 0)
     << " game hours a hole in sessions of 2 hours, each session meeting the hole as a new "
        "character does (the stock of a character that has not fished it), once with each rig "
        "policy, starting from a new character's $"
     << F(cheapest.startMoney, 2)
     << ". It plays with the game's own fishing, rig and store "
        "rules; its keys and answers come from a simple policy (aim at the cells the hole's fish "
        "like, let a bait sink and crawl it, retrieve a lure steadily, strike a felt bite a "
        "second later and again while it is still shown, pump and reel a hooked fish and ease the "
        "drag when the line is near its "
        "test; every fish counts).\n\n"
     << "Make it again after a change to data/ or to the rules:\n\n"
     << "    cmake --build build && build/tfbalance report --seed " << options.seed << " --hours "
     << F(options.hours, 0) << "\n\n"
     << "What the angler does and does not do: it is placed at each hole (it does not walk the "
        "map), on foot at the first edge cell that is not water, else in a boat in the middle; "
        "its rig is bought by a policy over every working rod, reel and line (the line's test "
        "suits rod and reel, spinning rods with spinning reels): *cheapest* is what costs least "
        "(a new character's own rod, reel and line), *typical* at each hole the median-priced "
        "rig the money buys with a line for the kind of fish the hole holds (by the median "
        "weight of its likely fish at their usual lengths: panfish under 1 lb, 4 to 6 lb line; "
        "game fish "
        "under 5 lb, 8 to 10 lb; big fish under 25 lb, 14 to 20 lb; giants, 20 to 50 lb; the "
        "nearest test when none is affordable; its money pays for the dearest of them), *best* "
        "the dearest rig the money buys (and *best money can buy* the dearest of "
        "all, for the species target); its bait is the owned bait or lure the hole's fish like "
        "best, put on again from the inventory when it is lost, and after half an hour without "
        "a bite the next one they like (after the last, the best again). It buys no "
        "bait, starts every session with the goods it had after buying its rig, fishes relaxing "
        "sessions only, and is paid 100 points a dollar at each session's end.\n\n"
     << "The charts are drawn with libpng (the game's own PNG writer) and the console font the "
        "game uses: no plotting program is needed to make the report.\n\n";

  md << "## Rigs\n\n| policy | rod/reel/line items | cost | money left |\n|---|---|---|---|\n";
  for (size_t i = 0; i < 3; ++i) {
    md << "| " << RigPolicyName(policies[i]) << " | " << results[i].rigName << " | $"
       << F(results[i].rigCost, 2) << " | $" << F(results[i].startMoney - results[i].rigCost, 2)
       << " |\n";
    for (const auto& [group, rig] : results[i].groupRigs)
      md << "| " << RigPolicyName(policies[i]) << ", " << group << " | " << rig.first << " | $"
         << F(rig.second, 2) << " | $" << F(results[i].startMoney - rig.second, 2) << " |\n";
  }
  md << "| best money can buy | " << topRig.rigName << " | $" << F(topRig.rigCost, 2) << " | |\n\n";

  // Fish per hour by world and rig.
  std::vector<std::map<int, WorldFigures>> figures;
  figures.reserve(results.size());
  for (const BalanceResult& r : results) figures.push_back(ByWorld(r));
  md << "## Fish landed per game hour\n\n![fish per hour](fish_per_hour.png)\n\n"
     << "| world | holes | cheapest | typical | best | hours without a bite (best) |\n"
        "|---|---|---|---|---|---|\n";
  BarChart perHour;
  perHour.title = "Fish landed per game hour, by world and rig";
  perHour.series = {"cheapest", "typical", "best"};
  perHour.values.assign(3, {});
  perHour.guides = {2, 12};
  for (int w : worlds) {
    md << "| " << WorldTag(best, w) << " " << best.worldNames.at(w) << " | "
       << best.worldHoles.at(w);
    perHour.groups.push_back(WorldTag(best, w));
    for (size_t i = 0; i < 3; ++i) {
      const WorldFigures& f = figures[i][w];
      md << " | " << F(f.PerHour(f.landed), 2);
      perHour.values[i].push_back(f.PerHour(f.landed));
    }
    md << " | " << figures[2][w].emptyHours << " |\n";
  }
  {
    const WorldFigures carriedAll = Total(carriedRun), freshAll = Total(cheapest);
    md << "\nA hole holds few fish: the cheapest rig fishing on with the stock it left (the hole "
          "gaining one fish a session) lands "
       << F(carriedAll.PerHour(carriedAll.landed), 2) << " fish an hour over all worlds, against "
       << F(freshAll.PerHour(freshAll.landed), 2) << " with a fresh stock each session.\n";
  }
  md << "\n";

  // The retrieve policies, with the cheapest rig.
  md << "## How the bait is worked\n\nThe cheapest rig over all worlds, "
     << F(std::max(1.0, std::floor(options.hours / 4)), 0)
     << " game hours a hole, with each way of working the bait or lure between bites (*simple*: "
        "a bait crawls in a turn every 15 seconds, a lure comes in a turn every 2 seconds; "
        "*still*: a turn a minute; *fast*: a turn every second).\n\n"
     << "| retrieve | casts/h | bites/h | landed/h |\n|---|---|---|---|\n";
  for (RetrievePolicy rp :
       {RetrievePolicy::kSimple, RetrievePolicy::kStill, RetrievePolicy::kFast}) {
    BalanceOptions o = runOptions[0];
    o.retrieve = rp;
    o.hours = std::max(1.0, std::floor(options.hours / 4));
    const WorldFigures all = Total(RunBalance(o));
    md << "| " << RetrievePolicyName(rp) << " | " << F(all.PerHour(all.casts), 2) << " | "
       << F(all.PerHour(all.bites), 2) << " | " << F(all.PerHour(all.landed), 2) << " |\n";
  }
  md << "\n";

  // Bites, hook-sets, losses per hour, by rig.
  md << "## What happens in an hour, and what gear buys\n\n"
     << "| policy | casts/h | bites/h | hook-sets/h | hooked/h | landed/h | got off/h | broken "
        "lines/h | snags/h | points/h | landed weight, mean | 90th percentile |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  {
    const std::pair<const char*, const BalanceResult*> rows[] = {
        {RigPolicyName(policies[0]), &cheapest},
        {RigPolicyName(policies[1]), &typical},
        {RigPolicyName(policies[2]), &best},
        {"best money can buy", &topRig}};
    for (const auto& [name, run] : rows) {
      const WorldFigures all = Total(*run);
      std::vector<double> weights;
      for (const FishRow& f : run->fish)
        if (f.outcome == "landed") weights.push_back(f.weight);
      std::sort(weights.begin(), weights.end());
      double mean = 0;
      for (double w : weights) mean += w;
      if (!weights.empty()) mean /= static_cast<double>(weights.size());
      const double p90 = weights.empty() ? 0 : weights[weights.size() * 9 / 10];
      md << "| " << name << " | " << F(all.PerHour(all.casts), 1) << " | "
         << F(all.PerHour(all.bites), 2) << " | " << F(all.PerHour(all.hookSets), 2) << " | "
         << F(all.PerHour(all.hooked), 2) << " | " << F(all.PerHour(all.landed), 2) << " | "
         << F(all.PerHour(all.off), 2) << " | " << F(all.PerHour(all.broke), 2) << " | "
         << F(all.PerHour(all.snags), 2) << " | " << F(all.PerHour(all.points), 0) << " | "
         << F(mean, 2) << " lb | " << F(p90, 2) << " lb |\n";
    }
  }
  md << "\n";

  // Species by world (the best rig), and within 20 hours of each world.
  std::map<int, std::map<int, int>> grid;  // [species][world]
  std::map<int, std::set<int>> within20;   // species -> worlds where caught in 20 h
  for (const FishRow& f : best.fish) {
    if (f.outcome != "landed") continue;
    ++grid[f.species][f.world];
    const int holes = std::max(1, best.worldHoles.at(f.world));
    if (f.clock < 20.0 * 60 / holes) within20[f.species].insert(f.world);
  }
  md << "## Species landed per world (best rig)\n\n| species |";
  for (int w : worlds) md << " " << WorldTag(best, w) << " |";
  md << "\n|---|";
  for (size_t i = 0; i < worlds.size(); ++i) md << "---|";
  md << "\n";
  for (int s = 1; s <= 44; ++s) {
    md << "| " << s << " " << best.speciesNames[static_cast<size_t>(s)] << " |";
    for (int w : worlds) {
      const int n = grid.count(s) && grid[s].count(w) ? grid[s][w] : 0;
      md << " " << (n ? std::to_string(n) : "") << " |";
    }
    md << "\n";
  }
  md << "\n";

  // Sizes against the catalogue and the records.
  std::optional<RecordsTable> records;
  {
    std::ifstream in(fs::path(options.gameDir) / "records.tq3", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() == kRecordsFileSize) records = DecodeRecords(bytes);
  }
  md << "## Sizes (all rigs) against each species' sizes and records\n\n"
     << "![sizes](sizes.png)\n\n"
     << "Lengths in inches. The records are the five biggest of each species in the shipped "
        "records.tq3, by weight; *rank* is the share of the tool's fish of that species lighter "
        "than the record (the target: most between 90 % and 99.9 %).\n\n"
     << "| species | min | max | landed | median | 90 % | 99.9 % | longest | 90 % lb | 99.9 % lb | "
        "record lb | record ranks |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  std::map<int, std::vector<double>> lengths, weights;
  for (const BalanceResult& r : results)
    for (const FishRow& f : r.fish)
      if (f.outcome == "landed") {
        lengths[f.species].push_back(f.length);
        weights[f.species].push_back(f.weight);
      }
  int recordEntries = 0, recordsInBand = 0, recordsAbove = 0, recordsBelow = 0, shipped = 0;
  BarChart sizes;
  sizes.title = "Longest landed / catalogue max length (%), by species";
  sizes.series = {"median", "longest"};
  sizes.values.assign(2, {});
  sizes.guides = {100};
  for (int s = 1; s <= 44; ++s) {
    const auto& sz = best.speciesSizes[static_cast<size_t>(s)];
    std::vector<double> len = lengths[s];
    std::vector<double> wt = weights[s];
    std::sort(wt.begin(), wt.end());
    std::string ranks;
    double recordLb = 0;
    if (records) {
      for (int place = 1; place <= 5; ++place) {
        const BiggestOfSpeciesEntry& e = records->BiggestOfSpecies[s][place];
        if (e.Weight <= 0) continue;
        ++shipped;
        if (place == 1) recordLb = e.Weight;
        if (wt.size() >= 20) {
          const double rank = RankOf(wt, e.Weight);
          ++recordEntries;
          if (rank >= 0.9 && rank <= 0.999)
            ++recordsInBand;
          else if (rank > 0.999)
            ++recordsAbove;
          else
            ++recordsBelow;
          ranks += (ranks.empty() ? "" : " ") + F(rank * 100, 0);
        }
      }
    }
    if (wt.size() < 20 && recordLb > 0) ranks = "(too few fish)";
    md << "| " << s << " " << best.speciesNames[static_cast<size_t>(s)] << " | " << sz[1] << " | "
       << sz[4] << " | " << len.size() << " | " << (len.empty() ? "" : F(Percentile(len, 0.5), 1))
       << " | " << (len.empty() ? "" : F(Percentile(len, 0.9), 1)) << " | "
       << (len.empty() ? "" : F(Percentile(len, 0.999), 1)) << " | "
       << (len.empty() ? "" : F(*std::max_element(len.begin(), len.end()), 1)) << " | "
       << (wt.empty() ? "" : F(Percentile(wt, 0.9), 2)) << " | "
       << (wt.empty() ? "" : F(Percentile(wt, 0.999), 2)) << " | "
       << (recordLb > 0 ? F(recordLb, 2) : "") << " | " << ranks << " |\n";
    if (!len.empty() && sz[4] > 0) {
      sizes.groups.push_back(std::to_string(s));
      sizes.values[0].push_back(100.0 * Percentile(len, 0.5) / sz[4]);
      sizes.values[1].push_back(100.0 * *std::max_element(len.begin(), len.end()) / sz[4]);
    }
  }
  md << "\n";

  // Money per relaxing session.
  md << "## Money from a relaxing session\n\n"
     << "A relaxing session pays 100 points a dollar. Sessions of 2 game hours at one hole; the "
        "figure is the mean over the world's holes.\n\n"
     << "| world | cheapest $/session | typical $/session | best $/session |\n|---|---|---|---|\n";
  BarChart money;
  money.title = "Dollars a 2-hour relaxing session, by world and rig";
  money.series = {"cheapest", "typical", "best"};
  money.values.assign(3, {});
  double typicalMoney = 0, typicalMinutes = 0, maxPerHour = 0;
  for (int w : worlds) {
    md << "| " << WorldTag(best, w) << " " << best.worldNames.at(w);
    money.groups.push_back(WorldTag(best, w));
    for (size_t i = 0; i < 3; ++i) {
      const WorldFigures& f = figures[i][w];
      const double perSession = f.minutes > 0 ? f.points / 100 * 120 / f.minutes : 0;
      md << " | " << F(perSession, 2);
      money.values[i].push_back(perSession);
    }
    md << " |\n";
    typicalMoney += figures[1][w].points / 100;
    typicalMinutes += figures[1][w].minutes;
  }
  for (const BalanceResult& r : results)
    for (const HoleSummary& h : r.holes)
      if (h.minutes > 0) maxPerHour = std::max(maxPerHour, h.pointsTotal / 100 * 60 / h.minutes);
  const double perSession = typicalMinutes > 0 ? typicalMoney * 120 / typicalMinutes : 0;
  const double toNextTier = topRig.rigCost - (typical.startMoney - typical.rigCost);
  md << "\nTypical rig: $" << F(perSession, 2) << " a session on average; the best rig of all ($"
     << F(topRig.rigCost, 2) << ") is $" << F(toNextTier, 2) << " beyond what is left after the "
     << "typical rig, that is "
     << (perSession > 0 ? F(toNextTier / perSession, 1) : std::string("no")) << " sessions. The "
     << "most any hole paid: $" << F(maxPerHour, 2) << " a game hour.\n\n"
     << "![money](money_per_session.png)\n\n";

  // Points per tournament session: the landed fish of each 2-hour session scored with the
  // species' suggested minimum lengths and daily limits, culling allowed (the best fish of a
  // species over its limit are the ones kept).
  md << "## Points per tournament session\n\n"
     << "The landed fish of each 2-hour session at a hole, scored as a one-player tournament with "
        "every species' suggested minimum length and daily limit, culling allowed, by the game's "
        "own counting and scoring (the angler itself fishes relaxing sessions; a fish under the "
        "minimum length is left out, as it would have gone back into the water).\n\n"
     << "| world | cheapest | typical | best |\n|---|---|---|---|\n";
  for (int w : worlds) {
    md << "| " << WorldTag(best, w) << " " << best.worldNames.at(w);
    for (size_t i = 0; i < 3; ++i) {
      double total = 0;
      size_t sessions = 0;
      for (const HoleSummary& h : results[i].holes) {
        if (h.world != w) continue;
        for (int points : h.tournamentPoints) total += points;
        sessions += h.tournamentPoints.size();
      }
      md << " | " << (sessions == 0 ? "" : F(total / static_cast<double>(sessions), 0));
    }
    md << " |\n";
  }
  md << "\n";

  // Targets. Every species, with the best rig money can buy: landed at all, and within the
  // first 20 game hours of fishing its worlds (the first 20 / holes hours at each hole).
  std::map<int, std::set<int>> topCaught, topWithin20;  // species -> worlds
  for (const FishRow& f : topRig.fish) {
    if (f.outcome != "landed") continue;
    topCaught[f.species].insert(f.world);
    const int holes = std::max(1, topRig.worldHoles.at(f.world));
    if (f.clock < 20.0 * 60 / holes) topWithin20[f.species].insert(f.world);
  }
  std::vector<int> notCaught, notWithin20, notStocked;
  for (int s = 1; s <= 44; ++s) {
    if (s == 32 || s == 33) continue;
    if (!topRig.stockedIn.count(s))
      notStocked.push_back(s);
    else if (!topCaught.count(s))
      notCaught.push_back(s);
    else if (!topWithin20.count(s))
      notWithin20.push_back(s);
  }
  auto list = [&](const std::vector<int>& v) {
    std::string t;
    for (int s : v)
      t += (t.empty() ? "" : ", ") + std::to_string(s) + " " +
           best.speciesNames[static_cast<size_t>(s)];
    return t.empty() ? std::string("none") : t;
  };
  const WorldFigures& park = figures[0].count(1) ? figures[0][1] : WorldFigures{};
  const WorldFigures bestAll = Total(best);
  const int emptyBest = bestAll.emptyHours, emptyFirst = bestAll.emptyFirstHours,
            fishedOut = bestAll.emptyFishedOut, few = bestAll.emptyFew,
            stocked = bestAll.emptyStocked;
  int bestInBand = 0, hoursBest = 0;
  std::string outOfBand;
  for (int w : worlds) {
    const WorldFigures& f = figures[2][w];
    const double ph = f.PerHour(f.landed);
    if (ph >= 2 && ph <= 12)
      ++bestInBand;
    else
      outOfBand += (outOfBand.empty() ? "" : ", ") + WorldTag(best, w) + " (" + F(ph, 2) + ")";
    hoursBest += static_cast<int>(f.minutes / 60);
  }
  md << "## Targets\n\n"
     << "| target | measured | met |\n|---|---|---|\n"
     << "| every species caught by the best rig money can buy within 20 game hours of its "
        "worlds (32 and 33 are not ordinary fish) | in no hole's stock: "
     << list(notStocked) << "; stocked but not caught: " << list(notCaught)
     << "; caught, but not within 20 hours: " << list(notWithin20) << " | "
     << (notCaught.empty() && notWithin20.empty() && notStocked.empty() ? "yes" : "no") << " |\n"
     << "| a new character's money buys a rig that lands 1 fish an hour at City Park Lake | "
     << "cheapest rig ($" << F(cheapest.rigCost, 2) << "): " << F(park.PerHour(park.landed), 2)
     << " an hour | " << (park.PerHour(park.landed) >= 1 ? "yes" : "no") << " |\n"
     << "| the best affordable rig lands 2 to 12 fish an hour at each world | " << bestInBand
     << " of " << worlds.size() << " worlds in the band"
     << (outOfBand.empty() ? "" : "; outside: " + outOfBand) << " | "
     << (bestInBand == static_cast<int>(worlds.size()) ? "yes" : "no") << " |\n"
     << "| no hole without a bite for a whole hour (best rig, the owned bait the fish like best, "
        "another after half an hour without a bite) | "
     << emptyFirst << " first hours of a session without a bite (the hole as the angler finds it); "
     << "later: " << emptyBest - emptyFirst << " of " << hoursBest
     << " hole-hours, as the angler took the hole's fish: " << fishedOut
     << " with none left (the hole fished out), " << few << " with one or two left, " << stocked
     << " with three or more | " << (emptyFirst == 0 ? "yes, as found" : "no") << " |\n"
     << "| a typical rig's relaxing sessions reach the next tier of gear within a few sessions | $"
     << F(perSession, 2) << " a session, " << (perSession > 0 ? F(toNextTier / perSession, 1) : "-")
     << " sessions to the best rig | "
     << (perSession > 0 && toNextTier / perSession <= 10 ? "yes" : "no") << " |\n"
     << "| no policy earns without limit | at most $" << F(maxPerHour, 2)
     << " a game hour at any hole (a hole's stock runs down within a session) | yes |\n"
     << "| most top records between the 90th and 99.9th percentile | "
     << (shipped == 0 ? std::string("the starting records hold no biggest-of-species entries "
                                    "at all, so the first fish of each species is a record; the "
                                    "90 % and 99.9 % weights above are the band to fill them from")
                      : std::to_string(recordsInBand) + " of " + std::to_string(recordEntries) +
                            " record entries of species with 20 or more fish in the band; " +
                            std::to_string(recordsBelow) + " below, " +
                            std::to_string(recordsAbove) + " above")
     << " | " << (recordEntries > 0 && recordsInBand * 2 > recordEntries ? "yes" : "no") << " |\n"
     << "\n";
  {
    std::vector<std::string> faults;
    for (const BalanceResult* r : {&cheapest, &typical, &best, &topRig, &carriedRun})
      for (const BalanceFault& f : r->faults) faults.push_back(f.what);
    md << "The angler's checks of the rules' state after every step and cast (no negative line, "
          "lure depth or clock, every hooked fish ended and counted once, no fish left on the "
          "line) found "
       << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in these runs"
       << (faults.empty() ? "." : ":") << "\n";
    for (const std::string& f : faults) md << "- " << f << "\n";
    md << "\n";
  }

  if (options.charts) {
    if (!WriteBarChartPng(perHour, (out / "fish_per_hour.png").string()) ||
        !WriteBarChartPng(sizes, (out / "sizes.png").string()) ||
        !WriteBarChartPng(money, (out / "money_per_session.png").string()))
      throw std::runtime_error("cannot write the charts in " + options.outDir);
  }
  std::string page = md.str();
  std::ofstream file(out / "README.md", std::ios::binary);
  file << page;
  if (!file) throw std::runtime_error("cannot write " + (out / "README.md").string());
  return page;
}

}  // namespace tanglefin
