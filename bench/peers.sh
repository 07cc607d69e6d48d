#!/usr/bin/env bash
# Measures TANGLEFIN side by side with peers in one run: CPU and memory in real X windows under
# Xvfb (title, screensaver and main menu at three window sizes), start-up time to the first
# window, the terminal idle in tmux, and the length of two sounds as the audio device plays them.
# Peers: Chocolate Doom's setup tool and DOSBox in windows; dialog, whiptail and mc in tmux.
# Usage: bench/peers.sh [BUILD_DIR] [REPEATS] [SECONDS]   (as root it installs what it needs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
REPEATS=${2:-3}
SPAN=${3:-5}
GAME="$ROOT/$BUILD/tanglefin"

# --- what the measurements need (the game never installs these) ---
NEEDED=(xvfb xdotool x11-utils tmux dosbox chocolate-doom dialog whiptail mc)
missing=()
for p in "${NEEDED[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench: needs: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "== installing the benchmark's tools: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q "${missing[@]}" >/dev/null
fi

echo "== building the game"
cmake --build "$ROOT/$BUILD" --target tanglefin game_dir worlds records_file >/dev/null

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own, large enough for a 1600x1200 window.
DISP=:$((50 + RANDOM % 40))
Xvfb "$DISP" -screen 0 1920x1440x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=$DISP
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
XVFB_PID=${PIDS[0]}
# tmux on a server of our own, so that nobody else's sessions are touched.
SOCK=tfbench-$$
tm() { tmux -L "$SOCK" "$@"; }

# CPU time of every thread of a process so far, in nanoseconds (the scheduler's own count, finer
# than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }
# cpu PID: per cent of one core over SPAN seconds, and of the X server in the same time.
cpu() {
  local a x b y
  a=$(cpu_ns "$1"); x=$(cpu_ns "$XVFB_PID")
  sleep "$SPAN"
  b=$(cpu_ns "$1"); y=$(cpu_ns "$XVFB_PID")
  awk -v t=$((b - a)) -v u=$((y - x)) -v s="$SPAN" \
    'BEGIN { printf "%.3f %.3f\n", 100 * t / 1e9 / s, 100 * u / 1e9 / s }'
}
rss() { awk '/VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# The first visible window of a process, waited for up to 10 s.
window_of() {
  local w=""
  for _ in $(seq 2000); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.005
  done
  echo "$w"
}
now_ms() { date +%s%3N; }
# stop PID: ends a program started here (DOSBox does not end on SIGTERM alone).
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# spread LIST: "min-max" of a list of numbers
spread() {
  tr ' ' '\n' | grep -v '^$' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 1) print v[1]; else if (NR > 1) printf "%s-%s", v[1], v[NR] }'
}

row() { printf '| %-50s | %-36s | %-48s |\n' "$1" "$2" "$3"; }

GAMEDIR="$ROOT/$BUILD/game"

# --- TANGLEFIN in a window: title, screensaver, main menu at three sizes ---
declare -A RESULT
for size in 640x480 1280x960 1600x1200; do
  w=${size%x*}; h=${size#*x}
  for r in $(seq "$REPEATS"); do
    (cd "$GAMEDIR" && exec "$GAME" --window --scale=1) >/dev/null 2>&1 &
    pid=$!
    win=$(window_of "$pid")
    xdotool windowsize "$win" "$w" "$h"
    sleep 1
    read -r c x < <(cpu "$pid"); RESULT[title,$size]+="$c "; RESULT[xtitle,$size]+="$x "
    xdotool key --window "$win" space
    sleep 2
    read -r c x < <(cpu "$pid"); RESULT[saver,$size]+="$c "; RESULT[xsaver,$size]+="$x "
    xdotool key --window "$win" space
    sleep 1
    RESULT[menu,$size]+="$(cpu "$pid" | cut -d' ' -f1) "
    RESULT[rss,$size]+="$(rss "$pid") "
    stop "$pid"
  done
done

# --- start-up to the first window ---
startup() {  # startup DIR COMMAND...: milliseconds until the window is visible
  local dir=$1; shift
  local t0 pid t1
  t0=$(now_ms)
  (cd "$dir" && exec "$@") >/dev/null 2>&1 &
  pid=$!
  window_of "$pid" >/dev/null
  t1=$(now_ms)
  stop "$pid"
  echo $((t1 - t0))
}
ST_GAME=""; ST_SETUP=""; ST_DOSBOX=""
for _ in $(seq "$REPEATS"); do
  ST_GAME+="$(startup "$GAMEDIR" "$GAME" --window --scale=2) "
  ST_SETUP+="$(startup "$WORK" /usr/games/chocolate-setup) "
  ST_DOSBOX+="$(startup "$WORK" dosbox) "
done

# --- the peers in windows, idle ---
peer_window() {  # peer_window COMMAND...: "cpu rss" idle after start-up
  local pid win c m
  (cd "$WORK" && exec "$@") >/dev/null 2>&1 &
  pid=$!
  win=$(window_of "$pid")
  sleep 2
  c=$(cpu "$pid" | cut -d' ' -f1)
  m=$(rss "$pid")
  stop "$pid"
  echo "$c $m"
}
P_SETUP_CPU=""; P_SETUP_RSS=""; P_DOSBOX_CPU=""; P_DOSBOX_RSS=""
for _ in $(seq "$REPEATS"); do
  read -r c m < <(peer_window /usr/games/chocolate-setup); P_SETUP_CPU+="$c "; P_SETUP_RSS+="$m "
  read -r c m < <(peer_window dosbox); P_DOSBOX_CPU+="$c "; P_DOSBOX_RSS+="$m "
done

# --- the terminal: TANGLEFIN at its main menu, dialog, whiptail and mc, in tmux ---
term_idle() {  # term_idle NAME KEYS COMMAND: "cpu rss" of the program idle in an 80x25 tmux
  local name=$1 keys=$2; shift 2
  local pid k
  tm new-session -d -s "$name" -x 80 -y 25 "cd '$GAMEDIR' && exec $*"
  sleep 1
  for k in $keys; do tm send-keys -t "$name" "$k"; sleep 1.5; done
  pid=$(tm list-panes -t "$name" -F '#{pane_pid}')
  sleep 1
  local c m
  c=$(cpu "$pid" | cut -d' ' -f1)
  m=$(rss "$pid")
  tm kill-session -t "$name" 2>/dev/null || true
  echo "$c $m"
}
T_GAME_CPU=""; T_GAME_RSS=""; T_DIALOG=""; T_WHIP=""; T_MC=""; T_SAVER=""
for r in $(seq "$REPEATS"); do
  read -r c m < <(term_idle "ts$r" "Space" "$GAME" --terminal); T_SAVER+="$c "
  read -r c m < <(term_idle "tf$r" "Space Space" "$GAME" --terminal); T_GAME_CPU+="$c "; T_GAME_RSS+="$m "
  read -r c m < <(term_idle "dl$r" "" dialog --menu Peers 15 40 4 1 one 2 two); T_DIALOG+="$c "
  read -r c m < <(term_idle "wt$r" "" whiptail --menu Peers 15 40 4 1 one 2 two); T_WHIP+="$c "
  read -r c m < <(term_idle "mc$r" "" mc); T_MC+="$c "
done

# --- how long two sounds last as the audio device plays them ---
# Every sound goes to a file at the device's pace, so nothing is heard and its length can be read.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=11
export SDL_DISKAUDIOFILE="$WORK/audio.raw"
# The samples (32-bit floats) from the first to the last that is not silent, in milliseconds.
sound_ms() {
  [ -s "$SDL_DISKAUDIOFILE" ] || { echo none; return 0; }
  od -An -v -f -w4 "$SDL_DISKAUDIOFILE" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > 0.0005) { if (first == "") first = NR; last = NR } }
         END { if (first == "") print "none"; else printf "%.1f", (last - first + 1) / 48 }'
}
# played DIR MENU SETTLE: the length of the sound the game plays after choosing MENU from its
# main menu, run in DIR in a window, given SETTLE seconds to play it out.
played() {
  local dir=$1 menu=$2 settle=$3 pid win k
  rm -f "$SDL_DISKAUDIOFILE"
  (cd "$dir" && exec "$GAME" --window --scale=2) >/dev/null 2>&1 &
  pid=$!
  win=$(window_of "$pid")
  for k in space space "$menu" Return; do sleep 1.5; xdotool key --window "$win" "$k"; done
  sleep "$settle"
  stop "$pid"
  sound_ms
}
SOUND_BUZZ=""; SOUND_SPLASH=""
NODOC="$WORK/game-without-manual"
cp -r "$GAMEDIR" "$NODOC"
rm -f "$NODOC"/brack2.doc "$NODOC"/BRACK2.DOC
for _ in $(seq "$REPEATS"); do
  SOUND_BUZZ+="$(played "$NODOC" 2 2) "        # the error buzz: "2. Instructions", no manual
  SOUND_SPLASH+="$(played "$GAMEDIR" 8 2.5) "  # the exit splash: "8. Exit"
done

echo
echo "TANGLEFIN and peers, $REPEATS runs each (spread min-max), $SPAN s a CPU sample, $(nproc) cores shared"
row "scenario" "TANGLEFIN" "peers"
row "---" "---" "---"
for size in 640x480 1280x960 1600x1200; do
  row "title screen (blinking cursor), window $size" \
    "$(echo "${RESULT[title,$size]}" | spread) % (X server $(echo "${RESULT[xtitle,$size]}" | spread) %)" ""
done
for size in 640x480 1280x960 1600x1200; do
  row "screensaver, window $size" \
    "$(echo "${RESULT[saver,$size]}" | spread) % (X server $(echo "${RESULT[xsaver,$size]}" | spread) %)" ""
done
row "idle at the main menu, window 1280x960" "$(echo "${RESULT[menu,1280x960]}" | spread) %" \
  "setup $(echo "$P_SETUP_CPU" | spread) %, dosbox $(echo "$P_DOSBOX_CPU" | spread) %"
row "idle at the main menu, terminal" "$(echo "$T_GAME_CPU" | spread) %" \
  "dialog $(echo "$T_DIALOG" | spread), whiptail $(echo "$T_WHIP" | spread), mc $(echo "$T_MC" | spread) %"
row "screensaver, terminal" "$(echo "$T_SAVER" | spread) %" ""
row "memory at the main menu, window 1280x960" "$(echo "${RESULT[rss,1280x960]}" | spread) MB" \
  "setup $(echo "$P_SETUP_RSS" | spread) MB, dosbox $(echo "$P_DOSBOX_RSS" | spread) MB"
row "memory at the main menu, terminal" "$(echo "$T_GAME_RSS" | spread) MB" ""
row "start-up to the first window (ms)" "$(echo "$ST_GAME" | spread)" \
  "setup $(echo "$ST_SETUP" | spread), dosbox $(echo "$ST_DOSBOX" | spread)"
row "error buzz (384 ms), as played" "$(echo "$SOUND_BUZZ" | spread) ms" ""
row "exit splash (983 ms), as played" "$(echo "$SOUND_SPLASH" | spread) ms" ""
