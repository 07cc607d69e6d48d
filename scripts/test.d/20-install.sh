#!/usr/bin/env bash
# Installing TANGLEFIN as a player gets it: the desktop entry, AppStream metadata and manual page
# validated; an install into a temporary prefix started from an empty directory (the player's
# directory made, filled and upgraded without touching the player's files); the command line's
# texts and exit codes; the Debian package built, checked with lintian, installed with dpkg
# (as root), played from /tmp and removed.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
JOBS=${JOBS:-4}
BUILD=$ROOT/build
T=$(mktemp -d /tmp/tanglefin-install.XXXXXX)
chmod 755 "$T"
trap 'chmod -R u+w "$T" 2>/dev/null; rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "  ok: $*"; }

# expect_run WHAT CODE STDERR_FIRST_LINE COMMAND...: runs a command, checks its exit code and the
# first line it writes to standard error ("" checks nothing there).
expect_run() {
  local what=$1 code=$2 line=$3 rc=0
  shift 3
  "$@" >"$T/out" 2>"$T/err" || rc=$?
  [ "$rc" = "$code" ] || { cat "$T/err" >&2; fail "$what: exit code $rc, not $code"; }
  if [ -n "$line" ] && [ "$(head -n 1 "$T/err")" != "$line" ]; then
    fail "$what: said '$(head -n 1 "$T/err")', not '$line'"
  fi
  ok "$what (exit $code)"
}

echo "-- the desktop entry, the AppStream metadata and the manual page"
out=$(desktop-file-validate "$ROOT/packaging/tanglefin.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
ok "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$ROOT/packaging/io.github.tanglefin.metainfo.xml" >"$T/as" 2>&1 ||
  { cat "$T/as"; fail "appstreamcli validate"; }
ok "appstreamcli validate --no-net"
for page in tanglefin.6 tfdata.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$ROOT/packaging/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done
for section in NAME SYNOPSIS OPTIONS "THE GAME DIRECTORY" KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -q "^\.SH \"\?$section\"\?$" "$ROOT/packaging/tanglefin.6" || fail "the manual page has no $section"
done
# The page as a player reads it: no stray blank before a comma (a markup slip), and every exit
# code the game gives is explained (3: a replayed recording that no longer plays the same).
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$ROOT/packaging/tanglefin.6" 2>/dev/null)
stray=$(grep -n '[^ ] \+,' <<<"$page" || true)
[ -z "$stray" ] || fail "the manual page has a blank before a comma: $stray"
exits=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$page")
for code in 0 1 2 3; do
  grep -Eq "^ +$code( |$)" <<<"$exits" || fail "the manual page's EXIT STATUS does not explain $code"
done
ok "man --warnings -l tanglefin.6 (and its sections) and tfdata.1"

echo "-- installing into a temporary prefix"
cmake --build "$BUILD" -j "$JOBS" --target tanglefin tfdata tfworld tfrecords tfbalance packaging >/dev/null
P=$T/prefix
cmake --install "$BUILD" --prefix "$P" >/dev/null
for f in games/tanglefin bin/tfdata bin/tfworld bin/tfrecords bin/tfbalance \
         share/tanglefin/file01.tq3 share/tanglefin/world1.tq2 share/tanglefin/brack2.doc \
         share/tanglefin/records.tq3 share/applications/tanglefin.desktop \
         share/metainfo/io.github.tanglefin.metainfo.xml share/man/man6/tanglefin.6.gz \
         share/man/man1/tfdata.1.gz share/man/man1/tfbalance.1.gz \
         share/doc/tanglefin/copyright share/doc/tanglefin/screenshots/fishing.png; do
  [ -s "$P/$f" ] || fail "the install has no $f"
done
# Each icon is a PNG of its size (width and height are the IHDR's first eight bytes).
for size in 32 48 64 128 256; do
  icon=$P/share/icons/hicolor/${size}x${size}/apps/tanglefin.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
ok "the game, the tools, the game files, the icons, the manual page, the metadata"
GAME=$P/games/tanglefin

echo "-- the command line"
"$GAME" --version >"$T/out"
grep -Eqx 'tanglefin 2\.31( \(git [0-9a-f]+\))?' "$T/out" || fail "--version said '$(cat "$T/out")'"
ok "--version: $(cat "$T/out")"
"$GAME" --help >"$T/out"
for option in --window --terminal --scale=N --fullscreen --headless=SCRIPT --record=FILE --replay=FILE \
  --replay-speed=N --game-dir=DIR --no-hints --help --version; do
  [ "$(grep -c -- "^  $option " "$T/out")" = 1 ] || fail "--help has no line for $option"
done
ok "--help lists every option"
# The manual page and the README describe every option --help lists.
for option in $(awk '/^  --/ { sub(/=.*/, "", $1); print $1 }' "$T/out"); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$ROOT/packaging/tanglefin.6" ||
    fail "the manual page does not describe $option"
  grep -qF -- "\`$option" "$ROOT/README.md" || fail "README.md does not describe $option"
done
ok "the manual page and README.md describe every option of --help"
expect_run "an unknown option" 2 "tanglefin: unknown option --bogus" "$GAME" --bogus
grep -q '^usage: tanglefin' "$T/err" || fail "an unknown option shows no usage"
expect_run "--game-dir of a missing directory" 1 \
  "tanglefin: the game directory $T/missing is not there" "$GAME" --game-dir "$T/missing"
mkdir "$T/locked"
chmod 555 "$T/locked"
if [ "$(id -u)" = 0 ]; then
  # root writes anywhere; a player cannot.
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  as_player=()
fi
expect_run "--game-dir of a read-only directory" 1 \
  "tanglefin: cannot write in the game directory $T/locked: Permission denied" \
  "${as_player[@]}" "$GAME" --game-dir="$T/locked"
touch "$T/a-file"
expect_run "a player directory that cannot be made" 1 \
  "tanglefin: cannot make the game directory $T/a-file/data/tanglefin: Not a directory" \
  env XDG_DATA_HOME="$T/a-file/data" "$GAME" --headless=/dev/null

echo "-- the first start from an empty directory"
mkdir -p "$T/empty" "$T/home"
player=$T/xdg/tanglefin
# A new angler, sound switched off and saved as the default, then 8. Exit.
printf '%s\n' 'adapter 0' 'keys Space Space' 'key 4' 'key Enter' 'text Bob Smith' 'key Enter' \
  'key Enter' 'key Space' 'keys 3 Enter 3 Enter 9 Enter y' 'keys 8 Enter Space' >"$T/first.txt"
printf '%s\n' 'adapter 0' 'keys Space Space' 'keys 8 Enter Space' >"$T/again.txt"
play() { (cd "$T/empty" && HOME=$T/home XDG_DATA_HOME=$T/xdg "$GAME" --headless="$1" 2>"$T/err") ||
           { cat "$T/err" >&2; fail "the headless run of $(basename "$1") failed"; }; }
play "$T/first.txt"
[ -z "$(ls -A "$T/empty")" ] || fail "the game wrote into the current directory: $(ls -A "$T/empty")"
for f in "$P"/share/tanglefin/*; do
  cmp -s "$f" "$player/$(basename "$f")" || fail "$(basename "$f") was not copied to the player's directory"
done
for f in Bob_Smit.C2 brack23.cfg; do [ -s "$player/$f" ] || fail "the game saved no $f in $player"; done
ok "$player made, filled, and the character and configuration saved there"
# The installed content tools work from anywhere too: tfbalance weighs the installed game files.
(cd "$T/empty" && "$P/bin/tfbalance" --worlds 1 --hours 1 --quiet >"$T/out" 2>&1) ||
  { cat "$T/out" >&2; fail "the installed tfbalance does not find the installed game files"; }
grep -q '^total: ' "$T/out" || fail "the installed tfbalance printed no summary: $(cat "$T/out")"
[ -z "$(ls -A "$T/empty")" ] || fail "tfbalance wrote into the current directory"
ok "the installed tfbalance weighs the installed game files from an empty directory"
kept=(Bob_Smit.C2 brack23.cfg records.tq3 GATORPIT.UW2)
(cd "$player" && sha256sum "${kept[@]}") >"$T/kept.sha256"

echo "-- an upgrade that brings a changed catalogue"
cp -r "$ROOT/data" "$T/data2"
sed -i 's/^1,1,Night Crawlers,0.20$/1,1,Night Crawlers,0.25/' "$T/data2/catalogue/goods.csv"
"$BUILD/tfdata" compile "$T/data2" "$T/catalogue2"
changed=()
for f in "$T"/catalogue2/*; do
  cmp -s "$f" "$P/share/tanglefin/$(basename "$f")" || changed+=("$(basename "$f")")
done
[ ${#changed[@]} -gt 0 ] || fail "the changed price changed no catalogue file"
# The new version's files: the changed catalogue, and new starting records and user world.
for f in "${changed[@]}"; do cp "$T/catalogue2/$f" "$P/share/tanglefin/$f"; done
printf 'new starting records' >"$P/share/tanglefin/records.tq3"
printf 'new user world' >"$P/share/tanglefin/GATORPIT.UW2"
play "$T/again.txt"
for f in "${changed[@]}"; do
  cmp -s "$P/share/tanglefin/$f" "$player/$f" || fail "the upgrade did not replace $f"
done
(cd "$player" && sha256sum --quiet -c "$T/kept.sha256") || fail "the upgrade changed the player's files"
ok "${changed[*]} replaced; ${kept[*]} kept byte for byte"

echo "-- --fullscreen and Alt+Enter on an X server without a window manager"
# The window must cover the whole screen, as nobody else makes it so there, and get its own size
# back when full screen ends.
Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3>"$T/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$T/display" ] && break; sleep 0.1; done
[ -s "$T/display" ] || { kill "$xvfb"; fail "Xvfb did not start"; }
x_display=:$(cat "$T/display")
env -u SDL_VIDEODRIVER DISPLAY=$x_display SDL_AUDIODRIVER=dummy "$GAME" --game-dir "$player" \
  --window --fullscreen >/dev/null 2>&1 &
game=$!
# window_is GEOMETRY: waits (up to 10 s) until the game's window has that geometry (its title is
# TANGLEFIN, with the hint of the keys after a dash while it shows one).
window_is() {
  local geometry=
  for _ in $(seq 100); do
    geometry=$(DISPLAY=$x_display xwininfo -root -tree 2>/dev/null | awk '/"TANGLEFIN( - [^"]*)?"/ { print $(NF-1) }')
    [ "$geometry" = "$1" ] && return 0
    sleep 0.1
  done
  echo "  the window is ${geometry:-not there}, not $1" >&2
  return 1
}
steps=ok
window_is 1920x1440+0+0 || steps="--fullscreen"
window=$(DISPLAY=$x_display xdotool search --name '^TANGLEFIN( - .*)?$' | head -n 1)
if [ "$steps" = ok ]; then
  DISPLAY=$x_display xdotool key --window "$window" alt+Return
  window_is 1280x960+320+240 || steps="leaving full screen"
fi
if [ "$steps" = ok ]; then
  DISPLAY=$x_display xdotool key --window "$window" alt+Return
  window_is 1920x1440+0+0 || steps="Alt+Enter into full screen"
fi
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
[ "$steps" = ok ] || fail "$steps: the window does not cover the screen as it should"
ok "full screen covers the 1920x1440 screen; Alt+Enter gives the 1280x960 window back and takes it"

echo "-- the Debian package"
(cd "$BUILD" && cpack -G DEB >"$T/cpack.log" 2>&1) || { cat "$T/cpack.log"; fail "cpack -G DEB"; }
DEB=$BUILD/tanglefin_2.31-1_amd64.deb
[ -f "$DEB" ] || fail "cpack made no $(basename "$DEB")"
dpkg-deb -c "$DEB" | awk '{ print $6 }' | grep -v '^\./usr/' | grep -v '^\./$' &&
  fail "files outside /usr in the package"
depends=$(dpkg-deb -f "$DEB" Depends)
for p in libsdl2-2.0-0 libpng16-16 console-data console-setup-linux; do
  [[ $depends == *"$p"* ]] || fail "the package does not depend on $p: $depends"
done
lintian --tag-display-limit 0 "$DEB" >"$T/lintian" 2>/dev/null || true
if grep -q '^E:' "$T/lintian"; then cat "$T/lintian"; fail "lintian found errors"; fi
ok "$(basename "$DEB"): $(stat -c %s "$DEB") bytes, installed $(dpkg-deb -f "$DEB" Installed-Size) KiB; depends on $depends"
sed 's/^/  lintian: /' "$T/lintian"

if [ "$(id -u)" != 0 ]; then
  echo "  skipped: installing the package with dpkg -i needs root (CI runs this as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' tanglefin 2>/dev/null | grep -q "install ok installed"; then
  echo "  skipped: a tanglefin package is installed on this machine already; it is left alone"
  exit 0
fi
mkdir -p "$T/dpkg-home"
start=$(date +%s%N)
dpkg -i "$DEB" >"$T/dpkg.log" 2>&1 || { cat "$T/dpkg.log"; fail "dpkg -i"; }
run_dir=$(mktemp -d /tmp/tanglefin-run.XXXXXX)
(cd "$run_dir" && HOME=$T/dpkg-home XDG_DATA_HOME='' /usr/games/tanglefin --headless="$T/first.txt" 2>"$T/err") ||
  { cat "$T/err"; dpkg -r tanglefin >/dev/null; rm -rf "$run_dir"; fail "the installed game did not run"; }
end=$(date +%s%N)
rmdir "$run_dir" || fail "the installed game wrote into the current directory"
ok "dpkg -i and a first headless run from /tmp: $(( (end - start) / 1000000 )) ms"
dpkg_player=$T/dpkg-home/.local/share/tanglefin
[ -s "$dpkg_player/Bob_Smit.C2" ] || fail "the installed game saved no character in $dpkg_player"
(cd "$dpkg_player" && find . -type f -exec sha256sum {} +) | sort >"$T/dpkg-player.sha256"
installed=$(dpkg -L tanglefin)
dpkg -r tanglefin >"$T/dpkg.log" 2>&1 || { cat "$T/dpkg.log"; fail "dpkg -r"; }
left=()
while IFS= read -r path; do
  [ -f "$path" ] || [ -L "$path" ] && left+=("$path")
done <<<"$installed"
[ ${#left[@]} -eq 0 ] || fail "dpkg -r left ${left[*]}"
[ -d /usr/share/tanglefin ] && fail "dpkg -r left /usr/share/tanglefin"
(cd "$dpkg_player" && find . -type f -exec sha256sum {} +) | sort | cmp -s - "$T/dpkg-player.sha256" ||
  fail "dpkg -r touched the player's directory"
ok "dpkg -r removed every installed file and left the player's directory alone"
