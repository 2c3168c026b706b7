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
# Runs inside xvfb-run, which has set DISPLAY.
set -euo pipefail
game=vexmoor-window-1024x768
(cd build/game && exec "./$game") &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$game\$" | head -n 1) ||
  { echo "$game opened no window" >&2; exit 1; }
xdotool mousemove --window "$window" 10 10
# Keys are held, not tapped: a tap can fall between two of the game's looks.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
sleep 3         # the title fades in
hold space 1.5  # the title fades out and the round begins
sleep 1
hold Right 0.8
hold Up 0.4
xdotool keydown z
sleep 0.6
xwd -silent -id "$window" | convert xwd:- -strip "png:$SHOT"
xdotool keyup z
hold Escape 1
wait "$pid"
EOF

PATH="$scratch/bin:$PATH" ALLEGRO="$scratch" SHOT="$out" \
  timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$scratch/play.sh"
echo "Wrote $out"
