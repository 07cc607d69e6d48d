#!/usr/bin/env bash
# Measures the CPU time the game uses while the map view idles with a boat on a current (its
# water animated): in a terminal (tmux), or in a window under Xvfb (keys typed with xdotool).
# Usage: bench/idle_map.sh [BUILD] [SECONDS] [terminal|window]
# IDLE_MAP_TRACE=1 prints the screen after each key (terminal); IDLE_MAP_SHOT=FILE.png keeps a
# picture of the window at the end.
# The run plays in a copy of the game directory: it creates a character, buys the trip ticket
# to Muddy Fork River, travels there, starts a session, boards the boat and steers it onto the
# river's slow current, then measures while no key is pressed (the current drifts the boat).
set -euo pipefail
BUILD=${1:-build}
SECONDS_IDLE=${2:-20}
WHERE=${3:-terminal}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN="$ROOT/$BUILD/tanglefin"
dir=$(mktemp -d)
cp -r "$ROOT/$BUILD/game/." "$dir/"
cd "$dir"
session=tanglefin-map-$$
xvfb=
pid=
cleanup() {
  if [ "$WHERE" = terminal ]; then
    tmux kill-session -t "$session" 2>/dev/null || true
  else
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

if [ "$WHERE" = terminal ]; then
  tmux new-session -d -s "$session" -x 80 -y 25 "$BIN --terminal"
  pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')
  press() {
    for k in "$@"; do
      tmux send-keys -t "$session" "$k"
      sleep 0.4
    done
    if [ -n "${IDLE_MAP_TRACE:-}" ]; then
      echo "=== $*"
      tmux capture-pane -p -t "$session" | grep -v '^ *$' | head -4 || true
    fi
  }
  Enter=Enter Esc=Escape Space=Space Down=Down Right=Right
else
  display=:$((90 + $$ % 100))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  export DISPLAY=$display
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$BIN" --window --scale=1 >/dev/null 2>&1 &
  pid=$!
  sleep 2
  win=$(xdotool search --sync --pid "$pid" | head -1)
  xdotool windowfocus "$win" 2>/dev/null || true
  press() {
    for k in "$@"; do
      xdotool key "$k"
      sleep 0.4
    done
  }
  Enter=Return Esc=Escape Space=space Down=Down Right=Right
fi

sleep 1
press "$Space"          # the title
sleep 1.5
press "$Space"          # the screensaver
press 4 "$Enter"        # Create New Character
press R e v "$Enter"    # its name
press "$Enter"          # this directory
press "$Space"          # back to the main menu
press 1 "$Enter"        # Go Fishin'
press "$Enter"          # relaxing
press "$Enter"          # the first character
press 3 "$Enter"        # the store
press 2 "$Enter"        # buy
press 8 "$Enter"        # trips
press "$Down" "$Enter"  # Muddy Fork River
press 1 "$Enter"        # one ticket
press "$Esc" "$Esc" "$Esc" # past the price, out of the store
press 4 "$Enter"        # Move To Another World
press "$Down" "$Enter"  # Muddy Fork River
press 1 "$Enter"        # fish there
press "$Enter"          # the session's length
press "$Space"          # the regulations
sleep 1.5
press "$Right"          # onto the boat
press E                 # board it
press "$Right" "$Right" # onto the current
sleep 2

# Nanoseconds the process has run on a CPU (every thread), finer than the clock ticks of stat.
cpu_ns() {
  local sum=0 t
  for t in /proc/"$pid"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$t"))); done
  echo "$sum"
}
before=$(cpu_ns)
sleep "$SECONDS_IDLE"
after=$(cpu_ns)
if [ "$WHERE" = window ] && [ -n "${IDLE_MAP_SHOT:-}" ]; then
  import -window root "$IDLE_MAP_SHOT"  # the window at the end, to see that it is the map
fi
if [ "$WHERE" = terminal ]; then
  echo "--- the screen at the end:"
  tmux capture-pane -p -t "$session" | sed -n 1,25p
fi
awk -v t=$((after - before)) -v s="$SECONDS_IDLE" -v w="$WHERE" \
  'BEGIN { printf "%s, the map idle on a current: %.4f s of CPU in %d s = %.3f %% of one core\n", w, t / 1e9, s, 100 * t / 1e9 / s }'
