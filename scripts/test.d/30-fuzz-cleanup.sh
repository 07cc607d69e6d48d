#!/usr/bin/env bash
# The fuzzers leave no directory behind: each fuzz target that keeps a game directory runs a few
# inputs with its own temporary directory as TMPDIR, once ending normally and once killed;
# afterwards, and after a further run that tidies up, no tanglefin-fuzz-* is left. The targets
# are built in build-fuzz, the tree test.sh's short fuzz run uses too.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
JOBS=${JOBS:-4}
FUZZ="$ROOT/build-fuzz/fuzz"
FUZZERS=(character companion records config manual)
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DTANGLEFIN_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target "${FUZZERS[@]/%/_fuzz}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for fuzzer in "${FUZZERS[@]}"; do
  tmp="$work/tmp-$fuzzer"
  mkdir -p "$tmp" "$work/corpus-$fuzzer"
  printf 'x' >"$work/corpus-$fuzzer/seed"
  # A run that ends as libFuzzer ends it.
  TMPDIR=$tmp "$FUZZ/${fuzzer}_fuzz" -runs=50 "$work/corpus-$fuzzer" >"$work/$fuzzer.log" 2>&1
  left=$(find "$tmp" -maxdepth 1 -name 'tanglefin-fuzz-*' | wc -l)
  if [ "$left" -ne 0 ]; then
    echo "LEFT BEHIND: ${fuzzer}_fuzz left $left directories after a run that ended"
    failed=1
  fi
  # A run killed in the middle leaves its directory; the next run removes it.
  TMPDIR=$tmp "$FUZZ/${fuzzer}_fuzz" -max_total_time=30 "$work/corpus-$fuzzer" >"$work/$fuzzer.log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    [ -n "$(find "$tmp" -maxdepth 1 -name 'tanglefin-fuzz-*')" ] && break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  TMPDIR=$tmp "$FUZZ/${fuzzer}_fuzz" -runs=10 "$work/corpus-$fuzzer" >"$work/$fuzzer.log" 2>&1
  left=$(find "$tmp" -maxdepth 1 -name 'tanglefin-fuzz-*' | wc -l)
  if [ "$left" -ne 0 ]; then
    echo "LEFT BEHIND: ${fuzzer}_fuzz left $left directories of a killed run"
    failed=1
  else
    echo "fuzz cleanup: ${fuzzer}_fuzz leaves nothing in its temporary directory"
  fi
done
exit $failed
