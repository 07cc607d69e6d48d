#!/usr/bin/env bash
# Runs every measurement: idle CPU in a window (SDL's dummy driver) and in a terminal (tmux),
# the screensaver's CPU in a window, and the start-up time. Build first with ./test.sh or play.sh.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
cmake --build "$ROOT/$BUILD" --target idle_window tanglefin >/dev/null
cd "$ROOT/$BUILD/game"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$ROOT/$BUILD/bench/idle_window" 10
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$ROOT/$BUILD/bench/idle_window" 10 screensaver
"$ROOT/bench/idle_terminal.sh" "$BUILD" 10
"$ROOT/bench/startup.sh" "$BUILD"
"$ROOT/bench/session_clock.sh" "$BUILD"
# Fishing steps per second with 32 fish (built when Google Benchmark is installed).
if cmake --build "$ROOT/$BUILD" --target fishing_step_bench >/dev/null 2>&1; then
  "$ROOT/$BUILD/bench/fishing_step_bench"
fi
# A whole fishing action of 600 steps with 32 fish and fights.
if cmake --build "$ROOT/$BUILD" --target fishing_action_bench >/dev/null 2>&1; then
  "$ROOT/$BUILD/bench/fishing_action_bench"
fi
