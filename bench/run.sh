#!/usr/bin/env bash
# Runs every measurement: TANGLEFIN beside its peers in real windows under Xvfb and in terminals
# (bench/peers.sh: CPU, memory, start-up, sound lengths), the cost of presenting a change, and
# the start-up time headless. Build first with ./test.sh or play.sh.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
cmake --build "$ROOT/$BUILD" --target present_bench tanglefin >/dev/null
cd "$ROOT/$BUILD/game"
"$ROOT/bench/peers.sh" "$BUILD" "${REPEATS:-3}" "${SPAN:-5}"
"$ROOT/$BUILD/bench/present_bench"
"$ROOT/bench/startup.sh" "$BUILD"
# The bytes a second the terminal is sent while the screensaver runs.
cmake --build "$ROOT/$BUILD" --target term_saver_bench >/dev/null
"$ROOT/$BUILD/bench/term_saver_bench" "$ROOT/$BUILD/game"
"$ROOT/bench/session_clock.sh" "$BUILD"
# Fishing steps per second with 32 fish (built when Google Benchmark is installed).
if cmake --build "$ROOT/$BUILD" --target fishing_step_bench >/dev/null 2>&1; then
  "$ROOT/$BUILD/bench/fishing_step_bench"
fi
# Game hours the automated angler fishes a second with 32 fish.
if cmake --build "$ROOT/$BUILD" --target balance_bench >/dev/null 2>&1; then
  "$ROOT/$BUILD/bench/balance_bench"
fi
# A whole fishing action of 600 steps with 32 fish and fights.
if cmake --build "$ROOT/$BUILD" --target fishing_action_bench >/dev/null 2>&1; then
  "$ROOT/$BUILD/bench/fishing_action_bench"
fi
# The CPU of the map and of the fishing view, standing still, in a terminal and in a window.
"$ROOT/bench/idle_map.sh" "$BUILD"
"$ROOT/bench/fishing_view_cpu.sh" "$BUILD"
