#!/usr/bin/env bash
# Times the start-up to the main menu on the headless platform (the screensaver ends at once).
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'key Space\nkey Space\n' > "$script"
cd "$ROOT/$BUILD/game"
runs=20
start=$(date +%s%N)
for _ in $(seq $runs); do "$ROOT/$BUILD/tanglefin" --headless="$script" 2>/dev/null || true; done
end=$(date +%s%N)
awk -v ns=$((end - start)) -v n=$runs 'BEGIN { printf "start-up to the main menu (headless): %.1f ms a run, over %d runs\n", ns / n / 1e6, n }'
