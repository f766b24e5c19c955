#!/usr/bin/env bash
# Plays the real game in an X window: the title shows, two clicks reach the play field,
# a resize by hand is undone, and Escape or the close button end it with status 0.
# Runs on a virtual X server of its own (Xvfb).
# Usage: game_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
send_wm_delete=$2
out=$3/e2e
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

pid=""
wid=""
xpid=""
wmpid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT
start_x 1280x1024
# The game reports its pause on stdout (one "state ..." line a change), which the keys'
# check waits for.
game_args=(--report-state)
paused_is() { grep '^state ' "$out/stdout.txt" 2>/dev/null | tail -n 1 | grep -q " paused=$1 "; }

start_game() {
    launch_game
    wait_for_window
    # GLUT places the window once its main loop runs, that is after the set-up.
    eventually is_position 100,100 || fail "window is at $(position), not 100,100"
}

start_game
is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"

settled_shot "$out/title.png" || fail "the title screen never stood still"
spread=$(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN {exit !(s > 0.02)}' || fail "the title screen is blank (grey spread $spread)"

xdotool mousemove --window "$wid" 512 384 click 1
shot_until "$out/instructions.png" differs_from "$out/title.png" 0.02 ||
    fail "the title and instructions screens look the same (difference $(difference "$out/title.png" "$out/instructions.png"))"
settled_shot "$out/instructions.png" || fail "the instructions never stood still"
xdotool click 1
shot_until "$out/play.png" differs_from "$out/instructions.png" 0.02 ||
    fail "the instructions and play screens look the same (difference $(difference "$out/instructions.png" "$out/play.png"))"
for pair in "title play"; do
    set -- $pair
    d=$(difference "$out/$1.png" "$out/$2.png")
    awk -v d="$d" 'BEGIN {exit !(d > 0.02)}' || fail "the $1 and $2 screens look the same (difference $d)"
done

# A resize by hand is undone at once.
# --sync returns once the server has applied the new size, so the wait below cannot
# pass on the size from before the resize.
timeout 10 xdotool windowsize --sync "$wid" 700 500 || fail "the resize by hand never reached the window"
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize by hand"

# No other key ends the game (F1 and Space are keys of play); Escape does. Space, the last
# of them, pauses play: once the pause is reported the game has taken every key before it,
# and a second Space playing on again shows it still takes keys after them.
xdotool mousemove --window "$wid" 300 300
xdotool key a Left F1 space
paused_or_ended() { ! kill -0 "$pid" 2>/dev/null || paused_is 1; }
eventually paused_or_ended || fail "Space did not pause play"
kill -0 "$pid" 2>/dev/null || fail "a key other than Escape ended the game"
xdotool key space
playing_or_ended() { ! kill -0 "$pid" 2>/dev/null || paused_is 0; }
eventually playing_or_ended || fail "Space again did not play on"
kill -0 "$pid" 2>/dev/null || fail "a key other than Escape ended the game"
# The first Escape closes the keys list F1 opened; the second, with nothing open, quits.
xdotool key Escape Escape
expect_exit_zero "Escape"

# The window manager's close button ends it the same way.
start_game
"$send_wm_delete" "$wid" || fail "could not send the close request"
expect_exit_zero "the close button"

echo "PASS: title, play field, resize, Escape and close button"
