#!/usr/bin/env bash
# The lab notebook in the real game: in play, L lays the page over the field and play
# stands still under it; S keeps the page as a PNG in $XDG_PICTURES_DIR/Plasmoria/, named
# on stdout, the window's own picture; L again lets play go on. (A press closing it, and
# the pause frame by frame, are tests/game/notebook_gl_test.cpp's.)
# Runs on a virtual X server of its own (Xvfb).
# Usage: notebook_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$3/notebook-e2e
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

pid=""
wid=""
xpid=""
wmpid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"

pictures=$(mktemp -d /tmp/plasmoria_notebook_e2e_XXXXXX)
export XDG_PICTURES_DIR=$pictures
trap 'stop_all; rm -rf "$pictures"' EXIT
start_x 1280x1024

# The middle of the lens: pale while the field shows, the page's dark plate over it.
field_shows() { above "$(lens_brightness "$1")" 0.4; }
page_shows() { above 0.2 "$(lens_brightness "$1")"; }
page_count() { find "$pictures" -name '*.png' | wc -l; }
one_page_saved() { [ "$(page_count)" -eq 1 ] && grep -q '^notebook page saved: ' "$out/stdout.txt"; }

launch_game
wait_for_window
eventually is_position 100,100 || fail "window is at $(position), not 100,100"
# GLUT's main loop runs: two presses take the title and the instructions, off the lens so
# that the pointer then hovers no cell.
xdotool mousemove --window "$wid" 1010 10 click 1 click 1
shot_until "$out/play.png" field_shows || fail "two presses did not reach play"
shot_until "$out/play_later.png" differs_from "$out/play.png" 0.001 || fail "play does not move"

# L: the page over the field, standing still.
xdotool key l
shot_until "$out/notebook.png" page_shows || fail "L in play showed no notebook (lens $(lens_brightness "$out/notebook.png"))"
# Paused: every screenshot over a second and more is the same picture (the play time on
# the page would have moved on, and the cells and water under the plate with it).
stays_still "$out/notebook.png" "$out/notebook_later.png" ||
    fail "play went on under the notebook (difference $(difference "$out/notebook.png" "$out/notebook_later.png"))"

# S: one page kept, named on stdout, the window's picture.
xdotool key s
eventually one_page_saved || fail "S kept $(page_count) pages; stdout: $(cat "$out/stdout.txt")"
page=$(find "$pictures" -name '*.png')
line=$(grep '^notebook page saved: ' "$out/stdout.txt")
[ "$line" = "notebook page saved: $page" ] || fail "stdout says '$line', the page is $page"
case $page in
    "$pictures"/Plasmoria/plasmoria-notebook-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9].png) ;;
    *) fail "the page is named $page" ;;
esac
[ "$(find "$pictures" -type f | wc -l)" -eq 1 ] || fail "more than the page in $pictures: $(find "$pictures" -type f)"
size=$(identify -format '%wx%h' "$page")
[ "$size" = "$(geometry)" ] || fail "the page is $size, the window $(geometry)"
cp "$page" "$out/saved_page.png"
looks_like "$out/notebook_later.png" 0.01 "$page" ||
    fail "the saved page is not the notebook on screen (difference $(difference "$out/notebook_later.png" "$page"))"

# L again: the field, and play moving.
xdotool key l
shot_until "$out/resumed.png" field_shows || fail "L did not close the notebook"
shot_until "$out/resumed_later.png" differs_from "$out/resumed.png" 0.001 || fail "play did not go on"

xdotool key Escape
expect_exit_zero "Escape"
[ "$(page_count)" -eq 1 ] || fail "pages kept without S: $(page_count)"
echo "PASS: notebook opens over paused play, saves the page it shows, closes with L"
