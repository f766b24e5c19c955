#!/usr/bin/env bash
# Quitting whatever arrives: Escape and a close request in the same batch of events,
# many times in a row, on the title and in play; Escape twice; two close requests;
# Escape, a close request or both in the middle of a drag. Every run ends with
# status 0 and prints nothing.
# Runs on a virtual X server of its own (Xvfb).
# Usage: exit_race_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
send_wm_delete=$2
out=$3/exit_race
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
races=${PLASMORIA_EXIT_RACES:-20}

pid=""
wid=""
xpid=""
wmpid=""
failure_shot=none
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT
start_x 1280x1024

# Starts the game and waits until its main loop runs (GLUT places the window then).
start_game() {
    launch_game
    wait_for_main_loop
    xdotool mousemove --window "$wid" 512 384
}

# Two presses take the title and the instructions; play has begun once the middle of the
# lens shows the pale field (paler than the title there).
field_shows() { above "$(lens_brightness "$1")" 0.7; }
to_play() {
    xdotool click 1 click 1
    shot_until "$out/play.png" field_shows || fail "two presses did not reach play (lens $(lens_brightness "$out/play.png"))"
}

expect_clean_exit() {
    expect_exit_zero "$1"
    [ -s "$out/stderr.txt" ] && fail "the game printed on stderr after $1"
    return 0
}

for run in $(seq "$races"); do
    start_game
    [ $((run % 2)) -eq 0 ] && to_play  # every other run in play, the rest on the title
    "$send_wm_delete" --after-escape "$wid" || fail "could not send Escape and the close request"
    expect_clean_exit "Escape and a close request together (run $run of $races)"
done

start_game
xdotool key Escape Escape
expect_clean_exit "Escape twice"

start_game
to_play
"$send_wm_delete" "$wid"
"$send_wm_delete" "$wid" 2>/dev/null  # the window may be gone already
expect_clean_exit "two close requests"

for ending in escape close both; do
    start_game
    to_play
    xdotool mousedown 1 mousemove --window "$wid" 530 400 mousemove --window "$wid" 560 420
    case $ending in
        escape) xdotool key Escape ;;
        close) "$send_wm_delete" "$wid" ;;
        both) "$send_wm_delete" --after-escape "$wid" ;;
    esac
    expect_clean_exit "$ending during a drag"
    xdotool mouseup 1
done

echo "PASS: $races races of Escape and a close request, Escape twice, two close requests, quitting during a drag"
