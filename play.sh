#!/usr/bin/env bash
# Installs what is missing, builds, and plays TANGLEFIN (in a window when there is a display,
# else in the terminal). Extra arguments go to the game: --window, --terminal, --scale=N, ...
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/setup.sh"
# Only what playing needs: the game, its compiled content and the game directory.
cmake -S "$ROOT" -B "$ROOT/build" >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" --target tanglefin game_dir worlds records_file >/dev/null
cd "$ROOT/build/game"
exec "$ROOT/build/tanglefin" "$@"
