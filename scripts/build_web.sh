#!/usr/bin/env bash
# Builds TANGLEFIN for the browser with Debian's emscripten: the page, tanglefin.js,
# tanglefin.wasm and tanglefin.data (the game directory and the console fonts) in
# build-web/site/, ready for any static web host. The game's compiled files come from a native
# build in build/ (made here when missing).
#   scripts/build_web.sh [--serve [--port=N]]
# With --serve it then serves the page on http://127.0.0.1:N/ (8231 unless told) until Ctrl+C.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SERVE=0
PORT=8231
for arg in "$@"; do
  case $arg in
    --serve) SERVE=1 ;;
    --port=*) PORT=${arg#--port=} ;;
    *) echo "usage: scripts/build_web.sh [--serve [--port=N]]" >&2; exit 1 ;;
  esac
done
if ! [[ $PORT =~ ^[0-9]+$ ]] || [ "$PORT" -lt 1 ] || [ "$PORT" -gt 65535 ]; then
  echo "build_web.sh: --port takes 1 to 65535" >&2
  exit 1
fi
EXTRA_PACKAGES=(${EXTRA_PACKAGES[@]+"${EXTRA_PACKAGES[@]}"} emscripten node-acorn)
source "$ROOT/scripts/setup.sh"

# The game directory, compiled natively by the game's own data compilers.
build_in build -- game_dir worlds records_file

WEB="$ROOT/build-web"
FONTS="$WEB/fonts"
mkdir -p "$FONTS"
# The console fonts unpacked by the native gzip (the browser build has no zlib); each package's
# licence goes with the page.
for font in default8x16 Uni2-VGA8; do
  gzip -dc "/usr/share/consolefonts/$font.psf.gz" >"$FONTS/$font.psf.tmp"
  mv "$FONTS/$font.psf.tmp" "$FONTS/$font.psf"
done
mkdir -p "$WEB/site/licences"
cp /usr/share/doc/console-data/copyright "$WEB/site/licences/console-data.txt"
cp /usr/share/doc/console-setup-linux/copyright "$WEB/site/licences/console-setup-linux.txt"

# Debian's emscripten runs its tools with the node on the PATH, which must find Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
echo "== configuring build-web"
run_logged "configuring build-web" emcmake cmake -S "$ROOT" -B "$WEB" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-fexceptions -DTANGLEFIN_GAME_DIR="$ROOT/build/game" \
  -DTANGLEFIN_WEB_FONTS="$FONTS"
echo "== building build-web (the first build also prepares emscripten's libraries)"
run_logged "building build-web" cmake --build "$WEB" -j "$JOBS" --target tanglefin_web
echo "   built: $WEB/site/"

if [ "$SERVE" = 1 ]; then
  echo "== TANGLEFIN in the browser: open http://127.0.0.1:$PORT/ (Ctrl+C stops the server)"
  cd "$WEB/site"
  # Only this machine can reach it; .wasm goes out as application/wasm.
  exec python3 -m http.server "$PORT" --bind 127.0.0.1
fi
