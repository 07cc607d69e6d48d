#!/usr/bin/env bash
# Measures the CPU the game uses in the fishing view (speedup 4): in a terminal (tmux) and, when
# Xvfb and xdotool are installed, in a real X window. A new character buys a spinning rod, a reel,
# line and worms at City Park Lake, walks out on the dock to the first hole, rigs up and casts;
# then, for SECONDS seconds:
#   idle   the game is left alone (no key pressed);
#   fight  first the bench waits for a "BITE" and sets the hook (Space), casting again when the
#          cast ends without one; then it lets the fish fight while it measures, never reeling
#          or pumping (that soon lands the fish or breaks the 6 lb line), only turning the drag
#          up and down again (Right, Left) every two seconds so that keys come in as well. It
#          says whether the fish was still on at the end of the measure (in the window it looks
#          at pictures of the window).
#   bench/fishing_view_cpu.sh [BUILD] [SECONDS] [idle|fight]
set -euo pipefail
BUILD=${1:-build}
SECONDS_IDLE=${2:-20}
MODE=${3:-idle}
case $MODE in idle | fight) ;; *) echo "mode: idle or fight" >&2; exit 2 ;; esac
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$(mktemp -d)
trap 'rm -rf "$GAME"' EXIT
hz=$(getconf CLK_TCK)

# send KEY... : one key at a time, each a little after the one before.
play() {
  local send=$1
  slow() { for k in "$@"; do $send "$k"; sleep 0.25; done; }
  ups() { for _ in $(seq "$1"); do $send Up; sleep 0.1; done; }
  downs() { for _ in $(seq "$1"); do $send Down; sleep 0.1; done; }
  sleep 1.5; slow Enter; sleep 3; slow Enter                     # title, screensaver
  slow 4 Enter B e n c h Enter Enter Enter                         # a new character
  slow 1 Enter 1 Enter Enter                                        # relaxing, player 1
  slow 3 Enter 2 Enter                                              # the store
  slow 6 Enter; ups 8; slow Enter 1 Enter n Enter                   # a spinning starter rod
  slow 7 Enter; ups 9; slow Enter 1 Enter Enter                     # a reel
  slow 2 Enter; ups 6; slow Enter 2 Enter Enter                     # 200 feet of 6 lb line
  slow 1 Enter; ups 11; slow Enter 2 0 Enter Enter                  # 20 night crawlers
  slow Escape 3 Enter                                               # out of the store
  slow 1 Enter Enter Enter; sleep 1.5                               # 1 hour at City Park Lake
  ups 7; sleep 1; slow y; sleep 1; slow Enter                       # out on the dock to the hole
  slow 3 Enter 3 Enter; downs 8; slow Enter                         # the spinning rod
  slow 5 Enter Enter 2 Enter; downs 2; slow Enter                   # reel and line
  slow 1 Enter Enter 7 Enter                                        # worms, back to the menu
  slow 1 Enter; ups 5; slow Enter; sleep 3; slow Space; sleep 2     # cast, and on into the view
}

# measure PID WHAT [SEND] : the CPU of PID over SECONDS_IDLE seconds; with SEND, the drag is
# turned up or down by 1 % every two seconds.
measure() {
  local pid=$1 what=$2 send=${3:-}
  local before after label="no key"
  [ -n "$send" ] && label="during a fight"
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  if [ -n "$send" ]; then
    local end=$((SECONDS + SECONDS_IDLE))
    local k=Right
    while [ $SECONDS -lt $end ]; do
      sleep 2
      $send $k
      if [ $k = Right ]; then k=Left; else k=Right; fi
    done
  else
    sleep "$SECONDS_IDLE"
  fi
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$SECONDS_IDLE" -v w="$what" -v l="$label" \
    'BEGIN { printf "%s, fishing view, %s: %.3f s of CPU in %d s = %.2f %% of one core\n", w, l, t / hz, s, 100 * t / hz / s }'
}

# hook SEND BITTEN HOOKED RECAST : waits (at most four minutes) for a bite and sets the hook.
# BITTEN and HOOKED are commands that say whether "BITE" is shown and whether a fish is on;
# RECAST says whether the cast has ended ("Cast to same spot"), when it answers y and casts again.
hook() {
  local send=$1 bitten=$2 hooked=$3 recast=$4
  local end=$((SECONDS + 240))
  while [ $SECONDS -lt $end ]; do
    if $bitten; then
      $send Space
      sleep 2.5
      if $hooked; then return 0; fi
    elif $recast; then
      $send y; sleep 2; $send Space; sleep 2
    fi
    sleep 0.3
  done
  return 1
}

# visible TEXT < CAPTURE : whether TEXT stands in a terminal capture (tmux capture-pane -e) in a
# colour other than black (the game takes a text away by writing it again in black, so its
# letters stay in the cells).
visible() {
  python3 -c '
import re, sys
text, fg, screen = sys.argv[1], "37", sys.stdin.read()
for part in re.split(r"(\x1b\[[0-9;]*m)", screen):
    if part.startswith("\x1b["):
        codes = part[2:-1].split(";") if part[2:-1] else ["0"]
        for c in codes:
            if c in ("0", "39"): fg = "37"
            elif re.fullmatch(r"3[0-7]|9[0-7]", c): fg = c
    elif text in part and fg != "30":
        sys.exit(0)
sys.exit(1)' "$1"
}

# The terminal (NO_TERMINAL=1 leaves it out).
if [ -z "${NO_TERMINAL:-}" ]; then
  cp -r "$ROOT/$BUILD/game/." "$GAME/"
  rm -f "$GAME"/*.C2 "$GAME"/brack23.cfg
  sock=tanglefin-bench-$$
  tmux -L "$sock" new-session -d -s fish -x 100 -y 30 "cd '$GAME' && '$ROOT/$BUILD/tanglefin' --terminal; sleep 600"
  play "tmux -L $sock send-keys -t fish"
  pid=$(pgrep -n -f "$ROOT/$BUILD/tanglefin --terminal")
  tmux -L "$sock" capture-pane -p -t fish | grep -q "Line(Ft)" || echo "warning: the terminal did not reach the fishing view" >&2
  if [ "$MODE" = fight ]; then
    pane() { tmux -L "$sock" capture-pane -p -t fish; }
    shows() { tmux -L "$sock" capture-pane -p -e -t fish | visible "$1"; }
    t_bitten() { shows "BITE"; }
    t_recast() { shows "Cast to same spot"; }
    # The force on the line, the last number of the screen's row 11: a fish on pulls it above 0.0.
    t_fighting() { pane | awk 'NR == 11 { f = $NF + 0 } END { exit !(f > 0) }'; }
    t_hooked() { shows "He's on" || { t_fighting && ! t_bitten; }; }
    if hook "tmux -L $sock send-keys -t fish" t_bitten t_hooked t_recast; then
      measure "$pid" terminal "tmux -L $sock send-keys -t fish"
      # FISHING_PANE=file keeps the terminal's last screen.
      if [ -n "${FISHING_PANE:-}" ]; then pane >"$FISHING_PANE"; fi
      t_fighting && echo "terminal: the fish was still on at the end" || echo "warning: terminal: the fight ended during the measure" >&2
    else
      echo "warning: terminal: no fish hooked in four minutes" >&2
    fi
  else
    measure "$pid" terminal
  fi
  tmux -L "$sock" kill-server
fi

# A real X window (NO_WINDOW=1 leaves it out).
if [ -z "${NO_WINDOW:-}" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  rm -rf "$GAME"/* && cp -r "$ROOT/$BUILD/game/." "$GAME/" && rm -f "$GAME"/*.C2 "$GAME"/brack23.cfg
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1600x1200x24 >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  (cd "$GAME" && DISPLAY=$display SDL_AUDIODRIVER=dummy "$ROOT/$BUILD/tanglefin" --window --scale=2 >/dev/null 2>&1) &
  sleep 1
  pid=$(pgrep -n -f "$ROOT/$BUILD/tanglefin --window")
  win=""
  for _ in $(seq 20); do win=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.2; done
  xkey() {
    local k=$1
    case $k in Enter) k=Return ;; Space) k=space ;; esac
    DISPLAY=$display xdotool key --window "$win" "$k"
  }
  play xkey
  # FISHING_SHOT=file.png keeps a picture of the window, to see that the view was reached.
  if [ -n "${FISHING_SHOT:-}" ] && command -v import >/dev/null; then
    DISPLAY=$display import -window root "$FISHING_SHOT" 2>/dev/null || true
  fi
  if [ "$MODE" = fight ]; then
    # Pictures of the window: "BITE" is white at column 3, row 25 of the 40 x 25 grid (pixels
    # 32..95, 460..479 of 640 x 480, doubled in the window); the force on the line is at
    # column 34, row 11 (528..607, 192..211), shown in white once above a pound.
    shot=$GAME/shot.png
    white_in() { # W H X Y (window pixels): whether any pixel there is white
      DISPLAY=$display import -window "$win" "$shot" 2>/dev/null || return 1
      [ "$(convert "$shot" -crop "$1x$2+$3+$4" +repage -fill black +opaque white -format '%[fx:maxima]' info:)" != 0 ]
    }
    w_bitten() { white_in 128 40 64 920; }
    forceimg() { DISPLAY=$display import -window "$win" "$shot" 2>/dev/null && convert "$shot" -crop 160x40+1056+384 +repage -format '%#' info:; }
    w_hooked() { ! w_bitten && [ "$(forceimg)" != "$idleforce" ]; }
    w_recast() { false; }
    idleforce=$(forceimg)
    if hook xkey w_bitten w_hooked w_recast; then
      measure "$pid" "window 1280x960" xkey
      if [ -n "${FISHING_SHOT:-}" ]; then DISPLAY=$display import -window "$win" "$FISHING_SHOT" 2>/dev/null || true; fi
      [ "$(forceimg)" != "$idleforce" ] && echo "window: the force panel still shows a pull at the end" || echo "warning: window: the force panel is back at 0.0: the fight ended" >&2
    else
      echo "warning: window: no fish hooked in four minutes" >&2
    fi
  else
    measure "$pid" "window 1280x960"
  fi
  kill "$pid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
fi
