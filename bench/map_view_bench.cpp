// The map view's cost per frame: a still map (only its moving water), a step, a full redraw,
// on the two-page graphics screen and on the 40-column text screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/headless/headless.h"
#include "shell/game.h"
#include "world/map_view.h"

namespace tanglefin {
namespace {

// A 60 x 40 lake with a band of slow and fast currents through the middle.
struct Lake {
  HeadlessPlatform platform{std::filesystem::temp_directory_path().string(), 9};
  Game game{platform};
  explicit Lake(bool graphics) {
    World& w = game.world;
    w.MapRegions = {{0, 0, 60, 40, 1}};
    w.CellCount = 1 + 60 * 40;
    for (int i = 0; i < 60 * 40; ++i)
      w.MapCells[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 60 < 30 ? 84 : 1);
    for (int x = 0; x < 60; ++x)
      w.MapCells[static_cast<size_t>(20 * 60 + x)] = static_cast<uint8_t>(x % 2 ? 37 : 49);
    for (int t = 1; t <= 128; ++t) {
      game.views.map.TileImage[t] =
          Image{32, 28, std::vector<uint8_t>(32 * 28, static_cast<uint8_t>(t & 15))};
      game.views.map.TileTexts[t] = TileText{{'~', ' ', ' ', '~'}, {0x19, 0x19, 0x19, 0x19}, true};
    }
    if (graphics) {
      game.display.DisplayAdapter = 9;
      game.display.TwoPages = 1;
      game.screen().SetMode(ScreenMode::kVga350);
    } else {
      game.display.DisplayAdapter = 0;
      game.screen().SetMode(ScreenMode::kText40);
    }
    game.CharacterSlots[1].Name = "Bench";
    RedrawMap(game, 30, 21, 1);
  }
};

void StillMap(benchmark::State& state) {
  Lake lake(state.range(0) == 1);
  for (auto _ : state) {
    lake.platform.Delay(1000);  // a second a frame: the currents change their picture
    DrawMapView(lake.game, 30, 21, 1);
  }
}
BENCHMARK(StillMap)->Arg(1)->Arg(0);

// Three places in turn, so that each of the two pages has something new to show every frame.
void Steps(benchmark::State& state) {
  Lake lake(state.range(0) == 1);
  int x = 30;
  for (auto _ : state) {
    x = x == 32 ? 30 : x + 1;
    DrawMapView(lake.game, x, 21, 1);
  }
}
BENCHMARK(Steps)->Arg(1)->Arg(0);

void FullRedraw(benchmark::State& state) {
  Lake lake(state.range(0) == 1);
  for (auto _ : state) RedrawMap(lake.game, 30, 21, 1);
}
BENCHMARK(FullRedraw)->Arg(1)->Arg(0);

}  // namespace
}  // namespace tanglefin

BENCHMARK_MAIN();
