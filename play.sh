#!/usr/bin/env bash
# Installs what is missing, builds, and plays TANGLEFIN (in a window when there is a display,
# else in the terminal). Extra arguments go to the game: --window, --terminal, --scale=N, ...
# --web instead builds the browser version and serves it on http://127.0.0.1:8231/.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
# ./play.sh --web [--port=N]: builds the browser version and serves it on this machine.
if [ "${1:-}" = "--web" ]; then
  shift
  exec "$ROOT/scripts/build_web.sh" --serve "$@"
fi
source "$ROOT/scripts/setup.sh"
# Only what playing needs: the game, its compiled content and the game directory.
build_in build -- tanglefin game_dir worlds records_file
echo "== starting the game"
cd "$ROOT/build/game"
exec "$ROOT/build/tanglefin" "$@"
