#!/usr/bin/env bash
# Measures the CPU the game uses in the fishing view with no key pressed (speedup 4): in a
# terminal (tmux) and, when Xvfb and xdotool are installed, in a real X window. A new character
# buys a spinning rod, a reel, line and worms at City Park Lake, walks out on the dock to the
# first hole, rigs up and casts; then the game is left alone for SECONDS seconds.
#   bench/fishing_view_cpu.sh [BUILD] [SECONDS]
set -euo pipefail
BUILD=${1:-build}
SECONDS_IDLE=${2:-20}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$(mktemp -d)
trap 'rm -rf "$GAME"' EXIT
hz=$(getconf CLK_TCK)

# send KEY... : one key at a time, each a little after the one before.
play() {
  local send=$1
  slow() { for k in "$@"; do $send "$k"; sleep 0.25; done; }
  ups() { for _ in $(seq "$1"); do $send Up; sleep 0.1; done; }
  downs() { for _ in $(seq "$1"); do $send Down; sleep 0.1; done; }
  sleep 1.5; slow Enter; sleep 3; slow Enter                     # title, screensaver
  slow 4 Enter B e n c h Enter Enter Enter                         # a new character
  slow 1 Enter 1 Enter Enter                                        # relaxing, player 1
  slow 3 Enter 2 Enter                                              # the store
  slow 6 Enter; ups 8; slow Enter 1 Enter n Enter                   # a spinning starter rod
  slow 7 Enter; ups 9; slow Enter 1 Enter Enter                     # a reel
  slow 2 Enter; ups 6; slow Enter 2 Enter Enter                     # 200 feet of 6 lb line
  slow 1 Enter; ups 11; slow Enter 2 0 Enter Enter                  # 20 night crawlers
  slow Escape 3 Enter                                               # out of the store
  slow 1 Enter Enter Enter; sleep 1.5                               # 1 hour at City Park Lake
  ups 7; sleep 1; slow y; sleep 1; slow Enter                       # out on the dock to the hole
  slow 3 Enter 3 Enter; downs 8; slow Enter                         # the spinning rod
  slow 5 Enter Enter 2 Enter; downs 2; slow Enter                   # reel and line
  slow 1 Enter Enter 7 Enter                                        # worms, back to the menu
  slow 1 Enter; ups 5; slow Enter; sleep 3; slow Space; sleep 2     # cast, and on into the view
}

measure() {
  local pid=$1 what=$2
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$SECONDS_IDLE"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$SECONDS_IDLE" -v w="$what" \
    'BEGIN { printf "%s, fishing view, no key: %.3f s of CPU in %d s = %.2f %% of one core\n", w, t / hz, s, 100 * t / hz / s }'
}

# The terminal.
cp -r "$ROOT/$BUILD/game/." "$GAME/"
rm -f "$GAME"/*.C2 "$GAME"/brack23.cfg
sock=tanglefin-bench-$$
tmux -L "$sock" new-session -d -s fish -x 100 -y 30 "cd '$GAME' && '$ROOT/$BUILD/tanglefin' --terminal; sleep 600"
play "tmux -L $sock send-keys -t fish"
pid=$(pgrep -n -f "$ROOT/$BUILD/tanglefin --terminal")
tmux -L "$sock" capture-pane -p -t fish | grep -q "Line(Ft)" || echo "warning: the terminal did not reach the fishing view" >&2
measure "$pid" terminal
tmux -L "$sock" kill-server

# A real X window.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  rm -rf "$GAME"/* && cp -r "$ROOT/$BUILD/game/." "$GAME/" && rm -f "$GAME"/*.C2 "$GAME"/brack23.cfg
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1600x1200x24 >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  (cd "$GAME" && DISPLAY=$display SDL_AUDIODRIVER=dummy "$ROOT/$BUILD/tanglefin" --window --scale=2 >/dev/null 2>&1) &
  sleep 1
  pid=$(pgrep -n -f "$ROOT/$BUILD/tanglefin --window")
  win=""
  for _ in $(seq 20); do win=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.2; done
  xkey() {
    local k=$1
    case $k in Enter) k=Return ;; Space) k=space ;; esac
    DISPLAY=$display xdotool key --window "$win" "$k"
  }
  play xkey
  # FISHING_SHOT=file.png keeps a picture of the window, to see that the view was reached.
  if [ -n "${FISHING_SHOT:-}" ] && command -v import >/dev/null; then
    DISPLAY=$display import -window root "$FISHING_SHOT" 2>/dev/null || true
  fi
  measure "$pid" "window 1280x960"
  kill "$pid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
fi
