#!/usr/bin/env bash
# Holding a cell in the real game, under openbox: a cell found on screen, hovered,
# pressed and held still for two seconds stays under the pointer; and after the hovered
# cell has swum away, a press on the open water there takes nothing, so moving the
# pointer with the button held carries no cell along.
# Runs on a virtual X server of its own (Xvfb) with openbox.
# Usage: hold_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$3/hold_e2e
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

xpid=""
wmpid=""
pid=""
wid=""
trap stop_all EXIT
failure_shot=root
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"

hover_cell=$(dirname "$2")/hover_cell
[ -x "$hover_cell" ] || fail "no $hover_cell"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.2f", b - a}'; }
before() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a < b)}'; }
shot() { import -window "$wid" "$out/$1.png" 2>/dev/null; }
above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# changed_from NAME: a new screenshot differs clearly from the one saved as NAME.
changed_from() {
    shot now || return 1
    above "$(difference "$out/$1.png" "$out/now.png")" 0.05
}
# press_until_changed NAME: clicks, and again if the screen has not changed within 3 s.
press_until_changed() {
    for _ in 1 2 3 4 5; do
        xdotool mousemove --window "$wid" 60 700 click 1
        retry 15 changed_from "$1" && return 0
    done
    return 1
}
# Mean brightness of the middle of the lens: pale in play.
field_shows() { shot field && above "$(convert "$out/field.png" -crop 300x300+250+200 -colorspace Gray -format '%[fx:mean]' info:)" 0.7; }

# has_cell_near FILE X Y: a whole cell of the screenshot has its middle within 20 pixels.
has_cell_near() {
    cells_in_lens "$1" | awk -v x="$2" -v y="$3" '{dx = $1 - x; dy = $2 - y; if (dx * dx + dy * dy <= 400) found = 1}
        END {exit !found}'
}
# no_colour_near X Y: nothing coloured (no cell) within 70 pixels of the point.
no_colour_near() {
    shot water || return 1
    local most
    most=$(convert "$out/water.png" -crop "141x141+$(($1 - 70))+$(($2 - 70))" +repage -colorspace HSB \
        -channel G -separate +channel -format '%[fx:maxima]' info:)
    before "$most" 0.25
}
# moved_with DX DY A B: a cell of screenshot list A appears in list B moved by DX, DY (within 20 pixels).
moved_with() {
    awk -v dx="$1" -v dy="$2" 'NR == FNR {x[NR] = $1; y[NR] = $2; n = NR; next}
        {for (i = 1; i <= n; ++i) {ex = $1 - x[i] - dx; ey = $2 - y[i] - dy
             if (ex * ex + ey * ey <= 400) {print x[i], y[i], "->", $1, $2; found = 1}}}
        END {exit !found}' "$3" "$4"
}

start_x 1280x1024
start_wm
launch_game
wait_for_window
eventually is_geometry 1024x768 || fail "the window is $(geometry), not 1024x768"
# The title shows once the set-up has drawn it; each press then changes the screen.
title_drawn() { shot title && above "$(convert "$out/title.png" -colorspace Gray -format '%[fx:mean]' info:)" 0.05; }
eventually title_drawn || fail "no title screen"
press_until_changed title || fail "a press on the title did not change the screen"
shot instructions
press_until_changed instructions || fail "a press on the instructions did not change the screen"
eventually field_shows || fail "the play field does not show"

# --- Press on a cell and hold still: it stays where the pointer put it. A held cell
# can still die (a mating it refuses), which ends the hold: each attempt takes another.
held=""
for attempt in $(seq 8); do
    found=$("$hover_cell" "$wid" 0 0 1024 768) || { sleep 0.3; continue; }
    read -r cx cy <<<"$found"
    xdotool mousedown 1
    start=$(now)
    looks=0
    kept=yes
    # Looks at the cell until two seconds of holding have passed, and once after.
    while :; do
        last=$(since "$start")
        import -window "$wid" "$out/hold_$attempt.ppm" || fail "no screenshot"
        looks=$((looks + 1))
        has_cell_near "$out/hold_$attempt.ppm" "$cx" "$cy" || { kept="no, after $last s"; break; }
        before "$last" 2.0 || break
    done
    xdotool mouseup 1
    echo "attempt $attempt: cell at ($cx, $cy) held, $looks looks, still under the pointer: $kept"
    [ "$kept" = yes ] && { held=yes; break; }
    sleep 0.3
done
[ -n "$held" ] || fail "no cell stayed under a pointer held still for 2 s (see hold_*.ppm)"

# --- A press on open water: hover a cell, wait (at most 5 s) until it has swum off the
# pointer, press there and move the pointer with the button held. No cell moves along.
# A cell may swim under the point just as it is pressed; a press that took a cell whose
# pick box held the point proves nothing either way, and the attempt is repeated.
look_while_jiggling() {  # look_while_jiggling NAME: a screenshot and its cells, taken while
    # the pointer moves a pixel back and forth, so that a dragged cell is placed again
    (while :; do xdotool mousemove_relative -- 2 0 mousemove_relative -- -2 0; done) &
    local jiggle=$!
    sleep 0.1
    import -window "$wid" "$out/$1.ppm"
    kill "$jiggle"
    wait "$jiggle" 2>/dev/null
    cells_in_lens "$out/$1.ppm" >"$out/$1.txt"
}
checked=""
for attempt in $(seq 8); do
    found=$("$hover_cell" "$wid" 0 0 1024 768) || { sleep 0.3; continue; }
    read -r cx cy <<<"$found"
    retry 25 no_colour_near "$cx" "$cy" || continue
    dy=200
    [ "$cy" -gt 380 ] && dy=-200
    xdotool mousedown 1
    look_while_jiggling water_before
    for step in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "$wid" "$cx" $((cy + dy * step / 8)); done
    look_while_jiggling water_after
    xdotool mouseup 1
    if carried=$(moved_with 0 "$dy" "$out/water_before.txt" "$out/water_after.txt"); then
        # Picture pixels of a pick box: 41 across and up to 62 up and down from the middle.
        read -r bx by _ <<<"$carried"
        if [ $((bx - cx)) -gt -41 ] && [ $((bx - cx)) -lt 41 ] && [ $((by - cy)) -gt -62 ] && [ $((by - cy)) -lt 62 ]; then
            echo "attempt $attempt: a cell swam under the press at ($cx, $cy); again"
            continue
        fi
        fail "a press on open water at ($cx, $cy) carried a cell from ($bx, $by) with the pointer: $carried"
    fi
    checked=yes
    echo "a press on open water at ($cx, $cy), moved $dy pixels down with the button held, carried no cell"
    break
done
[ -n "$checked" ] || fail "no cell swam off the pointer to leave open water under it"

xdotool key Escape
expect_exit_zero "Escape"
stop_all
echo "PASS: a held cell stays under a still pointer; a press on open water takes nothing"
