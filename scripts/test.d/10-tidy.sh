#!/usr/bin/env bash
# clang-tidy over every source of the normal build (the game, its tools, tests and benchmarks),
# with the checks of .clang-tidy (which says why each one left out is left out); any finding
# fails. The fuzz targets are built in a tree of their own and are not run through it.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build="$ROOT/build"
[ -f "$build/compile_commands.json" ] || { echo "tidy: $build/compile_commands.json is missing (configure the build first)"; exit 1; }
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
[ -n "$runner" ] || { echo "tidy: run-clang-tidy is not installed (Debian package clang-tidy)"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Files clang-tidy cannot read, each with its reason:
#   tests/fishing/fishing_view_test.cpp: clang 14's parser crashes on its requires-expressions in
#     a pack-expanded lambda (a fault of that clang, not of the file; GCC builds it).
skip=(tests/fishing/fishing_view_test.cpp)
escape() { sed 's/[].*^$()+?{}|\\[]/\\&/g' <<< "$1"; }
skipped=""
for f in "${skip[@]}"; do skipped+="${skipped:+|}$(escape "$f")"; done
# The sources of the checkout only (the build tree's generated files are not ours to tidy).
files="^(?!$(escape "$ROOT")/($skipped)\$)$(escape "$ROOT")/(src|tools|tests|bench)/"
if ! "$runner" -p "$build" -j "$JOBS" -quiet "$files" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E 'error:|warning:|Stack dump|Program arguments' | sort -u >&2 ||
    true
  echo "tidy: clang-tidy found problems (above)" >&2
  exit 1
fi
files=$(grep -c '^clang-tidy' "$log" || true)
echo "tidy: $files files pass clang-tidy ($(grep -E '^\s+-?[a-z]' "$ROOT/.clang-tidy" | tr -d ' \n'))"
