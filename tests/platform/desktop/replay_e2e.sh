#!/usr/bin/env bash
# Replays in the real game: a stream played (picks, a held drag, a pause, the notebook)
# and ended with Escape leaves its replay in $XDG_DATA_HOME/plasmoria/replays/, and
# `plasmoria --verify` plays it again with no display and says it verifies; the same
# file with one byte changed is refused with status 1; `plasmoria --replay` plays it in a
# window.
# Usage: replay_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$3/replay-e2e
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

pid=""
wid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
xpid=""
wmpid=""
# The game first (as a kill would end it), then the X server of this script's own.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_all' EXIT
start_x 1280x1024

replays=$out/data/plasmoria/replays
field_shows() { above "$(lens_brightness "$1")" 0.4; }
page_shows() { above 0.2 "$(lens_brightness "$1")"; }
one_replay() { [ "$(find "$replays" -name '*.plrp' 2>/dev/null | wc -l)" -eq 1 ]; }

# The game reports its pause on stdout, which the pause's keys wait for.
game_args=(--report-state)
paused_is() { grep '^state ' "$out/stdout.txt" 2>/dev/null | tail -n 1 | grep -q " paused=$1 "; }

launch_game
wait_for_window
wait_for_main_loop
xdotool mousemove --window "$wid" 1010 10 click 1 click 1
shot_until "$out/play.png" field_shows || fail "two presses did not reach play"
# Hovers and a held drag across the lens, the button down over several frames.
for x in 300 400 500 600; do
    xdotool mousemove --window "$wid" "$x" 380
    shot_until "$out/hover.png" differs_from "$out/play.png" 0.001 || fail "play does not move"
done
xdotool mousemove --window "$wid" 450 400 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$wid" $((450 + 10 * step)) $((400 - 5 * step))
    shot_until "$out/drag.png" differs_from "$out/hover.png" 0.001 || fail "play stopped in the drag"
    cp "$out/drag.png" "$out/hover.png"
done
xdotool mouseup 1
# A pause, and the notebook: no step runs under either.
# Each key once the one before has been taken: GLUT drops a press that follows a release
# of the same key at the same moment, as it drops a held key's repeats.
xdotool key p
eventually paused_is 1 || fail "P did not pause"
xdotool key p
eventually paused_is 0 || fail "P did not play on"
xdotool key l
shot_until "$out/notebook.png" page_shows || fail "L showed no notebook"
xdotool key l
shot_until "$out/resumed.png" field_shows || fail "L did not close the notebook"
xdotool key Escape
expect_exit_zero "Escape"
one_replay || fail "no single replay in $replays: $(ls -la "$replays" 2>&1)"
replay=$(find "$replays" -name '*.plrp')
case $(basename "$replay") in
    [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9][0-9][0-9][0-9][0-9]Z_targets-*-*_not-finished.plrp) ;;
    *) fail "the replay is named $replay" ;;
esac
[ -s "$out/stderr.txt" ] && fail "the game said: $(cat "$out/stderr.txt")"

verdict=$(env -u DISPLAY "$game" --verify "$replay")
status=$?
[ "$status" -eq 0 ] || fail "--verify ended with status $status: $verdict"
case $verdict in
    "verified: "[0-9]*", targets "[0-9]*" and "[0-9]*", not finished after "[0-9]*:[0-9][0-9]) ;;
    *) fail "--verify said '$verdict'" ;;
esac

# The same replay watched in a window: the field shows and moves on its own, four times
# faster with the right arrow, and Escape ends it with no replay of its own kept.
game_args=(--report-state --replay "$replay")
launch_game
wait_for_window "--replay"
wait_for_main_loop
shot_until "$out/watch-1.png" field_shows || fail "--replay showed no field"
shot_until "$out/watch-2.png" differs_from "$out/watch-1.png" 0.001 || fail "the replay does not move"
xdotool key Right
shot_until "$out/watch-3.png" differs_from "$out/watch-2.png" 0.001 || fail "the replay stopped at 4x"
xdotool key Escape
expect_exit_zero "Escape while watching"
one_replay || fail "watching kept a replay: $(ls -la "$replays" 2>&1)"
[ -s "$out/stderr.txt" ] && fail "the game said while watching: $(cat "$out/stderr.txt")"

cp "$replay" "$out/changed.plrp"
printf '\x55' | dd of="$out/changed.plrp" bs=1 seek=30 conv=notrunc status=none
changed=$(env -u DISPLAY "$game" --verify "$out/changed.plrp")
status=$?
[ "$status" -eq 1 ] || fail "a changed byte: --verify ended with status $status: $changed"
case $changed in
    "does not verify: damaged"*) ;;
    *) fail "a changed byte: --verify said '$changed'" ;;
esac
echo "PASS: the stream's replay kept at Escape, $verdict; watched in a window; a changed byte refused"
