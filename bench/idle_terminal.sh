#!/usr/bin/env bash
# Measures the CPU time the game uses while it idles at the main menu in a terminal (tmux).
set -euo pipefail
BUILD=${1:-build}
SECONDS_IDLE=${2:-10}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
session=tanglefin-idle-$$
cd "$ROOT/$BUILD/game"
tmux new-session -d -s "$session" -x 80 -y 25 "$ROOT/$BUILD/tanglefin --terminal"
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT
sleep 1
tmux send-keys -t "$session" Space   # the title
sleep 2
tmux send-keys -t "$session" Space   # the screensaver
sleep 2
pid=$(pgrep -n -f "$ROOT/$BUILD/tanglefin --terminal")
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$SECONDS_IDLE"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$SECONDS_IDLE" \
  'BEGIN { printf "terminal, idle at the main menu: %.3f s of CPU in %d s = %.2f %% of one core\n", t / hz, s, 100 * t / hz / s }'
