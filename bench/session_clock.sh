#!/usr/bin/env bash
# Times a headless four-hour relaxing session in which the angler stands still until the clock
# runs out, against the same run ended at once with F10: the difference is the session's clock.
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$ROOT/$BUILD/game/." "$work/"
rm -f "$work"/*.C2 "$work"/*.[0-9]*

# $1: the keys on the map.
write_script() {
  {
    printf 'keys Space Space\nkey 4\nkey Enter\ntext Stan Still\nkey Enter\nkey Enter\nkey Space\n'
    printf 'keys 1 Enter 1 Enter Enter\nkeys 1 Enter 4 Enter\nkey Space\n'
    printf '%b' "$1"
    printf 'key n\nkey Enter\nkeys Space Space Space\nkey n\nkeys Space Space\nkeys 8 Enter Space\n'
  } > "$work/script.txt"
}

run() {
  local runs=$1 start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do
    rm -f "$work"/*.C2
    (cd "$work" && "$ROOT/$BUILD/tanglefin" --headless=script.txt >/dev/null 2>&1) || {
      echo "session_clock: the headless run failed" >&2
      exit 1
    }
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs))
}

runs=5
# Standing still: the next key comes long after the four hours are up.
write_script 'wait 15000000\nkey Space\n'
still=$(run $runs)
# Ended at once.
write_script 'key F10\nkey y\n'
ended=$(run $runs)
awk -v s="$still" -v e="$ended" -v n=$runs 'BEGIN {
  printf "four-hour relaxing session standing still (headless): %.1f ms a run, of which the session clock %.1f ms (over %d runs)\n", s / 1e6, (s - e) / 1e6, n }'
