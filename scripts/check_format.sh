#!/usr/bin/env bash
# The format check: every C++ file of src, tests, tools, bench and fuzz is as .clang-format lays
# it out. test.sh runs it unless TANGLEFIN_CHECK_FORMAT=0. To fix a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                      'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' \
                                      'fuzz/*.cpp' 'fuzz/*.h')
# Outside a git checkout (or with the sources gone) git lists nothing: that is a failure, not a
# pass over no files.
[ "${#files[@]}" -gt 0 ] || { echo "format: no C++ files found (is this a git checkout?)" >&2; exit 1; }
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format lays them out"
