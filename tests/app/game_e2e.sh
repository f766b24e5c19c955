#!/usr/bin/env bash
# Plays the real game in an X window: the title shows, two clicks reach the play field,
# a resize by hand is undone, and Escape or the close button end it with status 0.
# Usage: game_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
send_wm_delete=$2
out=$3/e2e
mkdir -p "$out"
: "${DISPLAY:?the end-to-end test needs an X display (make test starts Xvfb)}"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

pid=""
wid=""
fail() {
    echo "FAIL: $*"
    [ -n "$wid" ] && import -window "$wid" "$out/failure.png" 2>/dev/null && echo "screenshot: $out/failure.png"
    echo "--- game stderr:"; cat "$out/stderr.txt" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Retries a check for up to ten seconds: the set-up (slow in a sanitizer build) runs
# before GLUT's main loop places the window.
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# Root mean square difference of two screenshots, 0 (same) to 1.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }

position() { xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }
is_geometry() { [ "$(geometry)" = "$1" ]; }
is_position() { [ "$(position)" = "$1" ]; }

start_game() {
    "$game" >"$out/stdout.txt" 2>"$out/stderr.txt" &
    pid=$!
    wid=""
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Plasmoria$' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the game exited before showing its window"
        sleep 0.2
    done
    [ -n "$wid" ] || fail "no window titled Plasmoria appeared"
    # GLUT places the window once its main loop runs, that is after the set-up.
    eventually is_position 100,100 || fail "window is at $(position), not 100,100"
    sleep 1  # a few frames
}

# Waits for the game to end and checks its status.
expect_exit_zero() {
    local what=$1
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the game still runs after $what"
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $what"
}

start_game
is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"

import -window "$wid" "$out/title.png"
spread=$(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN {exit !(s > 0.02)}' || fail "the title screen is blank (grey spread $spread)"

xdotool mousemove --window "$wid" 512 384 click 1
sleep 0.7
import -window "$wid" "$out/instructions.png"
xdotool click 1
sleep 1.5
import -window "$wid" "$out/play.png"
for pair in "title instructions" "instructions play" "title play"; do
    set -- $pair
    d=$(difference "$out/$1.png" "$out/$2.png")
    awk -v d="$d" 'BEGIN {exit !(d > 0.02)}' || fail "the $1 and $2 screens look the same (difference $d)"
done

# A resize by hand is undone at once.
xdotool windowsize "$wid" 700 500
sleep 0.5
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize by hand"

# Other keys do nothing; Escape ends the game.
xdotool mousemove --window "$wid" 300 300
xdotool key a Left F1 space
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "a key other than Escape ended the game"
xdotool key Escape
expect_exit_zero "Escape"

# The window manager's close button ends it the same way.
start_game
"$send_wm_delete" "$wid" || fail "could not send the close request"
expect_exit_zero "the close button"

echo "PASS: title, play field, resize, Escape and close button"
