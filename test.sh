#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the layering and format checks
# (TANGLEFIN_CHECK_FORMAT=0 skips the format check), the normal build, a short run of the file-reader
# fuzzers, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
# What the tests need beyond playing: clang-tidy; the packaging checkers (dpkg-deb, lintian,
# desktop-file-validate, appstreamcli, man; Xvfb, xwininfo and xdotool for full screen); the browser
# build and its test (emscripten, chromium).
EXTRA_PACKAGES=(clang-tidy dpkg-dev fakeroot lintian desktop-file-utils appstream man-db groff-base
                xvfb x11-utils xdotool
                emscripten node-acorn chromium)
source "$ROOT/scripts/setup.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== layering"
"$ROOT/scripts/check_layers.sh"
if [ "${TANGLEFIN_CHECK_FORMAT:-1}" = 1 ]; then
  echo "== format"
  "$ROOT/scripts/check_format.sh"
fi

echo "== build"
build_in build -DTANGLEFIN_BENCH=ON
echo "== tests"
(cd "$ROOT/build" && ctest -j "$JOBS" --output-on-failure)

# Suites that are more than a CTest test (installing, packaging, the browser, ...): one script each
# in scripts/test.d/, run in name order after the normal build; each exits non-zero on a failure.
export ROOT JOBS
for suite in "$ROOT"/scripts/test.d/*.sh; do
  [ -e "$suite" ] || continue
  echo "== $(basename "$suite" .sh)"
  bash "$suite"
done

echo "== fuzzing the file readers"
CC=clang CXX=clang++ build_in build-fuzz -DTANGLEFIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Every reader a file reaches, each for a few seconds, from the shipped game files (so the fuzzer
# begins with valid worlds, catalogues, records and manual) or from the seeds in fuzz/seeds/.
for fuzzer in world catalogue character companion records config manual script; do
  corpus="$ROOT/build-fuzz/corpus-$fuzzer"
  mkdir -p "$corpus"
  case $fuzzer in
    world) cp "$ROOT"/build/game/*.tq2 "$ROOT"/build/game/*.UW2 "$corpus"/ 2>/dev/null || true ;;
    catalogue) cp "$ROOT"/build/game/file*.tq3 "$corpus"/ ;;
    records) cp "$ROOT"/build/game/records.tq3 "$corpus"/ ;;
    manual) cp "$ROOT"/build/game/brack2.doc "$corpus"/ ;;
    *) cp "$ROOT"/fuzz/seeds/"$fuzzer"/* "$corpus"/ ;;
  esac
  log="$ROOT/build-fuzz/$fuzzer.log"
  if ! "$ROOT/build-fuzz/fuzz/${fuzzer}_fuzz" -max_total_time=8 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$ROOT/build-fuzz/$fuzzer-" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$fuzzer: the fuzzer found a fault (input kept in build-fuzz/$fuzzer-*)"
    exit 1
  fi
  echo "$fuzzer: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs, no fault"
done

echo "== sanitizer build"
build_in build-asan -DTANGLEFIN_SANITIZE=ON -DTANGLEFIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== sanitizer tests"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$JOBS" --output-on-failure)
