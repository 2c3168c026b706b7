# Sourced by the scripts that drive the real game from outside (screenshot.sh,
# try-fullscreen.sh): each step waits for what the game shows, never for a
# fixed time, so a slow or busy machine makes them slower rather than wrong.
# Needs DISPLAY set, and xdotool, xwd, xwininfo and ImageMagick's convert.

# How long a step waits before giving up, in seconds.
patience=${VEXMOOR_PATIENCE:-90}

# The game's visible window (Allegro also makes a hidden one of the same name).
find_window() {
  timeout "$patience" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# The mean brightness of a window, 0 to 1: about 0.14 for the title picture
# (deep space is dark), none for a black screen.
brightness() {
  xwd -silent -id "$1" | convert xwd:- -colorspace gray -format '%[fx:mean]' info: 2>/dev/null || echo 0
}

# The share of white in the HUD's "Life" line, at the window's top left: text
# once a round is on screen, nothing on the title.
hud_white() {
  local crop
  crop=$(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2}
    END {printf "%dx%d+%d+0", 0.154 * w, 0.045 * h, 0.009 * w}')
  xwd -silent -id "$1" | convert xwd:- -crop "$crop" -colorspace gray -threshold 78% -format '%[fx:mean]' info: \
    2>/dev/null || echo 0
}

above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# Whether a child process of this shell is still running (an ended one stays
# a zombie until it is waited for).
alive() {
  local state
  state=$(ps -o stat= -p "$1") && [ "${state#Z}" = "$state" ]
}

# Runs a condition until it holds; once the patience has run out, says what
# it waited for and fails: wait_for "WHAT" COMMAND...
wait_for() {
  local what=$1 start=$SECONDS
  shift
  until "$@"; do
    if [ $((SECONDS - start)) -ge "$patience" ]; then
      echo "gave up after $patience s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

title_lit() { above "$(brightness "$1")" 0.1; }
title_fading() { above "$2" "$(brightness "$1")" || hud_shown "$1"; }
hud_shown() { above "$(hud_white "$1")" 0.04; }
ended() { ! alive "$1"; }

# From the game's start to a round on screen: waits for the title picture to
# fade in, holds Space until the title is seen to fade (Space also fires, so
# not longer), then waits for the round's HUD.
start_round() {
  local window=$1 fading faded=0
  xdotool mousemove --window "$window" 10 10
  wait_for "the title picture" title_lit "$window" || return 1
  sleep 0.3
  fading=$(awk -v l="$(brightness "$window")" 'BEGIN {print 0.8 * l}')
  xdotool keydown space
  wait_for "the title to fade out on Space" title_fading "$window" "$fading" || faded=1
  xdotool keyup space
  [ $faded -eq 0 ] || return 1
  wait_for "the round's HUD" hud_shown "$window"
}

# Quits from a round: Escape held until the game process has ended.
quit_round() {
  local window=$1 pid=$2 quit=0
  xdotool mousemove --window "$window" 10 10 keydown Escape
  wait_for "the game to quit on Escape" ended "$pid" || quit=1
  xdotool keyup Escape
  return $quit
}
