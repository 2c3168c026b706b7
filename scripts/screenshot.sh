#!/usr/bin/env bash
# Takes the README's screenshot from the real game: builds the windowed game
# if needed, runs it under a headless X server (Xvfb) with its sound off,
# starts a round with Space, flies and fires for a few seconds and writes
# what the window shows as a PNG (docs/screenshot.png, or the path given).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-docs/screenshot.png}
case "$out" in /*) ;; *) out="$root/$out" ;; esac

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vexmoor-window-1024x768 game-assets >/dev/null
mkdir -p "$(dirname "$out")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A message box would wait for a click: with xmessage failing, Allegro prints
# the text instead. Allegro's null sound driver keeps the speakers quiet.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/xmessage"
chmod +x "$scratch/bin/xmessage"
printf '[sound]\ndigi_card = 0\n' >"$scratch/allegro.cfg"

cat >"$scratch/play.sh" <<'EOF'
#!/usr/bin/env bash
# Runs inside xvfb-run, which has set DISPLAY, from the top of the tree.
set -euo pipefail
source scripts/look.sh
game=vexmoor-window-1024x768
(cd build/game && exec "./$game") &
pid=$!
# Whatever goes wrong, the game goes with the script.
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
window=$(find_window "$game") || { echo "$game opened no window" >&2; exit 1; }
start_round "$window"
# A moment of flight and fire to show: the holds only compose the picture (a
# slow machine shows the ship a little less far along), nothing waits on them.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
hold Right 0.8
hold Up 0.4
xdotool keydown z
sleep 0.6
xwd -silent -id "$window" | convert xwd:- -strip "png:$SHOT"
xdotool keyup z
quit_round "$window" "$pid"
wait "$pid"
EOF

PATH="$scratch/bin:$PATH" ALLEGRO="$scratch" SHOT="$out" \
  timeout 900 xvfb-run -a -s "-screen 0 1024x768x24" bash "$scratch/play.sh"
echo "Wrote $out"
