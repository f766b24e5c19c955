#!/usr/bin/env bash
# The player's controls in the real game, under openbox: P freezes the lens and shows the
# pause, P again plays on; F11 puts the window in the window manager's full-screen state
# and back; N begins a new stream; M mutes, G slows the game and C calms its motion, all
# kept in the settings file; Escape closes the notebook, then quits; and the game started
# after it plays silence (SDL's disk driver writes what it would have played) at the
# speed and calm motion kept.
# The game reports its state on stdout (--report-state), which the script waits for.
# Usage: controls_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$(realpath -m "$3")/controls
rm -rf "$out"
mkdir -p "$out"

pid=""
wid=""
xpid=""
wmpid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT
game_args=(--report-state)
export SDL_AUDIODRIVER=disk

# The latest state line, and a wait for one that matches a pattern.
state() { grep '^state ' "$out/stdout.txt" 2>/dev/null | tail -n 1; }
state_is() { state | grep -Eq "$1"; }
wait_state() { eventually state_is "$1" || fail "$2 (state: $(state))"; }
field() { state | sed -E "s/.* $1=([^ ]*).*/\1/"; }

above_lens() { above "$(lens_brightness "$2")" "$1"; }

# Samples a disk-driver file holds (16-bit), and the loudest of them.
loudest() { od -An -v -t d2 -w2 "$1" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'; }
audio_bytes() { stat -c %s "$1" 2>/dev/null || echo 0; }
at_least_bytes() { [ "$(audio_bytes "$1")" -ge "$2" ]; }

start_x 1280x1024
start_wm

# --- The first run: music plays. ---
export SDL_DISKAUDIOFILE="$out/first.raw"
launch_game
wait_for_window
# The first state line comes with the first frame of GLUT's main loop.
wait_state ' streams=1 ' "the game reported no state"
xdotool mousemove --window "$wid" 1010 10 click 1 click 1
wait_state ' paused=0 .* streams=1 ' "two presses did not reach play"
shot_until "$out/play.png" above_lens 0.4 || fail "the lens shows no field in play"

# P: the lens stands still (the selector's spin stops too) and says so.
xdotool key --window "$wid" p
wait_state ' paused=1 ' "P did not pause"
settled_shot "$out/paused.png" || fail "the paused picture does not settle"
# Every screenshot over a second and more (five at the least) is the paused picture.
stays_still "$out/paused.png" "$out/paused_later.png" || fail "the paused lens moved (difference $(difference "$out/paused.png" "$out/paused_later.png"))"
above "$(lens_brightness "$out/play.png")" "$(lens_brightness "$out/paused.png")" ||
    fail "the paused lens is not dimmed ($(lens_brightness "$out/paused.png") against $(lens_brightness "$out/play.png"))"
# "Paused" in light letters on a dark plate across the lens's middle.
plate=$(convert "$out/paused.png" -crop 160x40+360+340 +repage -colorspace Gray -format '%[fx:maxima]/%[fx:minima]' info:)
awk -v p="$plate" 'BEGIN {split(p, v, "/"); exit !(v[1] > 0.8 && v[2] < 0.1)}' ||
    fail "no \"Paused\" plate (lightest/darkest $plate)"

# P again: play goes on.
xdotool key --window "$wid" p
wait_state ' paused=0 ' "P again did not play on"
shot_until "$out/playing_again.png" differs_from "$out/paused.png" 0.001 || fail "play did not go on after P"

# F11: the window manager's full-screen state, and back.
net_state() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null; }
is_fullscreen() { net_state | grep -q _NET_WM_STATE_FULLSCREEN && is_geometry 1280x1024; }
is_windowed() { ! net_state | grep -q _NET_WM_STATE_FULLSCREEN && is_geometry 1024x768; }
xdotool key --window "$wid" F11
eventually is_fullscreen || fail "F11 did not make the window full screen ($(net_state), $(geometry))"
wait_state ' full-screen=1 ' "F11 was not noted"
xdotool key --window "$wid" F11
eventually is_windowed || fail "F11 again did not bring the window back ($(net_state), $(geometry))"
wait_state ' full-screen=0 ' "F11 again was not noted"

# N: nothing bred yet, so one N begins a new stream, its counts at nought.
xdotool key --window "$wid" n
wait_state ' streams=2 .* bred=0,0$' "N did not begin a new stream"
echo "targets before and after N: $(grep '^state ' "$out/stdout.txt" | grep ' streams=1 ' | tail -n 1 | sed -E 's/.*targets=([^ ]*).*/\1/') $(field targets)"

# M: muted, and kept.
at_least_bytes "$out/first.raw" 100000 || eventually at_least_bytes "$out/first.raw" 100000 ||
    fail "the first run wrote no sound"
xdotool key --window "$wid" m
wait_state ' muted=1 ' "M did not mute"
settings=$out/config/plasmoria/settings
grep -qx 'muted yes' "$settings" 2>/dev/null || fail "the settings file does not say muted: $(cat "$settings" 2>&1)"
# G twice: 50 %, said in the field's corner; C: calm motion. Both kept.
xdotool key --window "$wid" g
wait_state ' speed=75 ' "G did not slow the game"
xdotool key --window "$wid" g
wait_state ' speed=50 ' "G again did not slow the game to 50 %"
xdotool key --window "$wid" c
wait_state ' calm=1 ' "C did not calm the motion"
kept() { grep -qx 'speed 50' "$settings" && grep -qx 'calm-motion yes' "$settings"; }
eventually kept || fail "the settings file does not keep the speed and calm motion: $(cat "$settings" 2>&1)"
import -window "$wid" "$out/slow.png"
# Escape over the notebook closes it and the game goes on; with nothing open it quits.
xdotool key --window "$wid" l
wait_state ' notebook=1 ' "L did not open the notebook"
xdotool key --window "$wid" Escape
wait_state ' notebook=0 ' "Escape did not close the notebook"
kill -0 "$pid" 2>/dev/null || fail "Escape over the notebook ended the game"
xdotool key Escape
expect_exit_zero "Escape"
first=$(loudest "$out/first.raw")
[ "$first" -gt 1000 ] || fail "the first run played nothing audible (loudest sample $first)"

# --- The second run: it starts muted, and what it plays is silence. ---
export SDL_DISKAUDIOFILE="$out/second.raw"
launch_game
wait_for_window
wait_state ' muted=1 .* speed=50 calm=1 ' "the game started after M, G and C is not muted, slow and calm"
xdotool mousemove --window "$wid" 1010 10 click 1 click 1
# Two seconds of what it would play (176,400 bytes a second).
eventually at_least_bytes "$out/second.raw" 352800 || fail "the second run wrote no sound"
second=$(loudest "$out/second.raw")
[ "$second" -eq 0 ] || fail "the muted game played sound (loudest sample $second)"
shot_until "$out/muted.png" above_lens 0.4 || fail "the muted game shows no field"
xdotool key Escape
expect_exit_zero "Escape"
stop_all
trap - EXIT

echo "PASS: P pauses and plays on, F11 full screen and back, N a new stream, M, G and C kept, silent (loudest sample $first, then $second)"
