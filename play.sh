#!/usr/bin/env bash
# Installs what is missing, builds, and plays TANGLEFIN (in a window when there is a display,
# else in the terminal). Extra arguments go to the game: --window, --terminal, --scale=N, ...
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/setup.sh"
build_in build -DTANGLEFIN_BENCH=OFF >/dev/null
cd "$ROOT/build/game"
exec "$ROOT/build/tanglefin" "$@"
