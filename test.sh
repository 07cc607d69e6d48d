#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal build and a build
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/setup.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== build"
build_in build -DTANGLEFIN_BENCH=ON
echo "== tests"
(cd "$ROOT/build" && ctest -j "$JOBS" --output-on-failure)

echo "== sanitizer build"
build_in build-asan -DTANGLEFIN_SANITIZE=ON -DTANGLEFIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== sanitizer tests"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$JOBS" --output-on-failure)
