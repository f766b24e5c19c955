#!/usr/bin/env bash
# The window manager is trusted only as far as the screen reaches: on a private 1280x1024
# screen whose root publishes a _NET_WORKAREA of 100000x100000 (once a window wrapped at
# 16 bits to 33792x8960), of 40000x30000 (once X's BadValue) and one placed at
# 4,000,000,000 (once off the screen), the game's window lies wholly on the screen, 4:3
# and at least 1024x768, shows the title, and Escape ends the game with status 0.
# No window manager runs: one would publish its own work area.
# Usage: work_area_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/work_area
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

xpid=""
wmpid=""
pid=""
wid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT

screen_w=1280
screen_h=1024

# X Y WIDTH HEIGHT of the window on the root.
placement() {
    xwininfo -id "$wid" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# True once the game's main loop has placed the window wholly on the screen at a 4:3 size
# of at least 1024x768.
on_screen() {
    local x y w h
    read -r x y w h <<<"$(placement)"
    [ -n "${h:-}" ] || return 1
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $screen_w ] && [ $((y + h)) -le $screen_h ] &&
        [ $((w * 3)) -eq $((h * 4)) ] && [ "$w" -ge 1024 ]
}

start_x "${screen_w}x$screen_h"
for area in "0, 0, 100000, 100000" "0, 0, 40000, 30000" "4000000000, 0, 1280, 1024"; do
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area" || fail "cannot publish the work area $area"
    [ "$(xprop -root _NET_WORKAREA)" = "_NET_WORKAREA(CARDINAL) = $area" ] || fail "the root holds $(xprop -root _NET_WORKAREA)"
    launch_game
    wait_for_window "the game under the work area $area"
    eventually on_screen || fail "under the work area $area the window lies at $(placement), not on the $screen_w x $screen_h screen"
    settled_shot "$out/title.png" || fail "under the work area $area the title never stood still"
    spread=$(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN {exit !(s > 0.02)}' || fail "under the work area $area no title shows (spread $spread)"
    echo "work area $area: window at $(placement) (x y width height)"
    xdotool key --window "$wid" Escape
    expect_exit_zero "Escape under the work area $area"
    [ -s "$out/stderr.txt" ] && fail "under the work area $area the game printed: $(cat "$out/stderr.txt")"
done
echo "PASS: work areas of 100000x100000, 40000x30000 and one at 4,000,000,000 each give a window on the screen"
