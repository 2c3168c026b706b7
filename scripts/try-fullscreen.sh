#!/usr/bin/env bash
# Tries a fullscreen build on a machine without a monitor to spare: starts an
# X server of its own with the dummy video driver (scripts/xorg-dummy.conf,
# the configuration the end-to-end tests use), which switches screen modes
# like a real monitor but shows nothing, and runs the build in it.
#
#   scripts/try-fullscreen.sh MODE               play it through a VNC viewer
#   scripts/try-fullscreen.sh MODE --shots DIR   screenshots only, no viewer
#
# MODE is 640x480, 1024x768 or 1280x1024. With a viewer, connect it to the
# port printed (localhost only; from another machine, forward the port with
# ssh -L) and play: Space starts a round, Escape in a round quits the game
# and ends the script. With --shots,
# the script takes DIR/title.png once the title has faded in, presses Space,
# takes DIR/round.png once the round's HUD shows, presses Escape and prints
# the game's exit status.
#
# Xorg needs root here: the script runs it through sudo when you are not
# root. The VNC server (Debian's x11vnc) is installed the first time, with
# apt, the same way scripts/setup.sh installs everything else.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/look.sh

usage() {
  echo "usage: $0 640x480|1024x768|1280x1024 [--shots DIR]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
mode=$1
case "$mode" in 640x480 | 1024x768 | 1280x1024) ;; *) usage ;; esac
shots=""
if [ $# -ge 2 ]; then
  if [ "$2" != "--shots" ] || [ $# -ne 3 ]; then usage; fi
  shots=$3
  mkdir -p "$shots"
  shots=$(cd "$shots" && pwd)
fi
game=vexmoor-fullscreen-$mode

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

./scripts/setup.sh
if [ -z "$shots" ] && ! command -v x11vnc >/dev/null; then
  echo "Installing: x11vnc"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends x11vnc ||
    { $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends x11vnc; }
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$game" game-assets >/dev/null

scratch=$(mktemp -d)
xorg=""
vnc=""
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  if [ -n "$vnc" ]; then kill "$vnc" 2>/dev/null || true; fi
  if [ -n "$xorg" ]; then $sudo kill "$xorg" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The first display number no other server holds.
n=20
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=:$n
$sudo Xorg "$DISPLAY" -noreset -nolisten tcp -novtswitch -sharevts \
  -config "$root/scripts/xorg-dummy.conf" -logfile "$scratch/Xorg.log" >/dev/null 2>&1 &
xorg=$!
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xorg did not start; its log:" >&2; cat "$scratch/Xorg.log" >&2; exit 1; }

if [ -n "$shots" ]; then
  # Nobody is there to click a message box or to listen: with xmessage
  # failing Allegro prints the text instead, and its null driver plays.
  mkdir -p "$scratch/bin"
  printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/xmessage"
  chmod +x "$scratch/bin/xmessage"
  printf '[sound]\ndigi_card = 0\n' >"$scratch/allegro.cfg"
  export PATH="$scratch/bin:$PATH" ALLEGRO="$scratch"
fi

(cd build/game && exec "./$game") &
pid=$!
window=$(find_window "$game") ||
  { echo "$game opened no window" >&2; exit 1; }

if [ -n "$shots" ]; then
  # Each step waits for what the game shows, however slow the machine.
  shot() { xwd -silent -id "$window" | convert xwd:- -strip "png:$shots/$1.png"; }
  xdotool mousemove --window "$window" 10 10
  wait_for "the title picture" title_lit "$window" || exit 1
  shot title
  start_round "$window" || exit 1
  shot round
  quit_round "$window" "$pid" || exit 1
  status=0
  wait "$pid" || status=$?
  echo "Wrote $shots/title.png and $shots/round.png; $game ended with status $status"
  exit "$status"
fi

# The dummy screen stays 1280x1024 whatever the mode; the viewer is shown
# the part the mode covers.
x11vnc -display "$DISPLAY" -localhost -nopw -forever -shared -clip "$mode+0+0" -autoport 5900 \
  >"$scratch/x11vnc.log" 2>&1 &
vnc=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^PORT=//p' "$scratch/x11vnc.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "x11vnc did not start; its log:" >&2; cat "$scratch/x11vnc.log" >&2; exit 1; }
echo "$game is running at $mode on display $DISPLAY."
echo "Connect a VNC viewer to localhost:$port (for example: vncviewer localhost::$port)."
echo "Space starts a round; Escape in a round quits the game and ends this script."
echo "Ctrl-C here stops everything."
status=0
wait "$pid" || status=$?
echo "$game ended with status $status"
exit "$status"
