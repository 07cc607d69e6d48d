#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the layering check (and, with
# TANGLEFIN_CHECK_FORMAT=1, the format check), the normal build, a short run of the file-reader
# fuzzers, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/setup.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== layering"
"$ROOT/scripts/check_layers.sh"
if [ "${TANGLEFIN_CHECK_FORMAT:-0}" = 1 ]; then
  echo "== format"
  "$ROOT/scripts/check_format.sh"
fi

echo "== build"
build_in build -DTANGLEFIN_BENCH=ON
echo "== tests"
(cd "$ROOT/build" && ctest -j "$JOBS" --output-on-failure)

echo "== fuzzing the file readers"
CC=clang CXX=clang++ build_in build-fuzz -DTANGLEFIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
for fuzzer in world catalogue; do
  corpus="$ROOT/build-fuzz/corpus-$fuzzer"
  mkdir -p "$corpus"
  # Start from the game's own files, so the fuzzer begins with valid worlds and catalogues.
  cp "$ROOT"/build/game/*.tq[23] "$corpus"/ 2>/dev/null || true
  cp "$ROOT"/build/game/*.UW2 "$corpus"/ 2>/dev/null || true
  "$ROOT/build-fuzz/fuzz/${fuzzer}_fuzz" -max_total_time=15 -rss_limit_mb=2048 \
    -artifact_prefix="$ROOT/build-fuzz/$fuzzer-" "$corpus" 2>&1 | tail -n 1
done

echo "== sanitizer build"
build_in build-asan -DTANGLEFIN_SANITIZE=ON -DTANGLEFIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== sanitizer tests"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$JOBS" --output-on-failure)
