#!/usr/bin/env bash
# Holding a cell in the real game, under openbox: a cell found on screen, hovered,
# pressed and held still for two seconds stays under the pointer (the game reports which
# cell it holds and where it draws it); and after the hovered
# cell has swum away, a press on the open water there takes nothing, so moving the
# pointer with the button held carries no cell along. Then play without a held button:
# a cell carried by a click, and by Tab, Enter and an arrow.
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
source "$(dirname "$0")/../../support/e2e.sh"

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

# moved_with DX DY A B: a cell of screenshot list A appears in list B moved by DX, DY (within 20 pixels).
moved_with() {
    awk -v dx="$1" -v dy="$2" 'NR == FNR {x[NR] = $1; y[NR] = $2; n = NR; next}
        {for (i = 1; i <= n; ++i) {ex = $1 - x[i] - dx; ey = $2 - y[i] - dy
             if (ex * ex + ey * ey <= 400) {print x[i], y[i], "->", $1, $2; found = 1}}}
        END {exit !found}' "$3" "$4"
}

start_x 1280x1024
start_wm
game_args=(--report-hold)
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

# --- Press on a cell and hold still: it stays where the pointer put it. hover_cell finds
# a cell on screen and moves the pointer onto it in one go; the press follows in a few
# milliseconds, in which a cell swims a few pixels of its pick box. Which cell the press took and
# where it is drawn, the game itself reports (--report-hold, one "held SERIAL X Y"
# line in picture pixels a change): read from the screen, a held cell that other cells
# touch (partners come to it) merges with them and has no middle of its own. The first
# report after the press must come within 1.6 s and lie under the pointer, inside the
# pick box (41 picture pixels across and up to 62 up and down from the middle, give or
# take the few pixels the cell swam between hover_cell's look and the press). Every
# look, until two seconds after that, finds the same cell held within 20 pixels of there
# (each frame it swims a step from where the pointer holds it). A held cell can still
# die (a mating it refuses), which ends the hold: each attempt takes another cell.
under_pointer() { [ $(($1 - cx)) -gt -50 ] && [ $(($1 - cx)) -lt 50 ] && [ $(($2 - cy)) -gt -70 ] && [ $(($2 - cy)) -lt 70 ]; }
cell_near() { "$hover_cell" "$wid" 0 0 1024 768 --near "$1" "$2"; }
within() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" -v r="$5" 'BEGIN {exit !((a - c) ^ 2 + (b - d) ^ 2 <= r * r)}'; }
# held_now: the game's latest report, "SERIAL X Y" (serial 0: none held).
held_now() { grep '^held ' "$out/stdout.txt" | tail -n 1 | cut -d' ' -f2-; }
# cell_in_view: hover_cell found a whole cell and moved the pointer onto it; sets found.
cell_in_view() { found=$("$hover_cell" "$wid" 0 0 1024 768); }
# cell_held: the game reports a cell held; sets serial, px and py.
cell_held() {
    read -r serial px py <<<"$(held_now)"
    serial=${serial:-0}
    [ "$serial" != 0 ]
}
held=""
attempt=0
hunt=$(now)
while [ -z "$held" ] && [ "$attempt" -lt 20 ] && before "$(since "$hunt")" 150; do
    retry 25 cell_in_view || continue
    attempt=$((attempt + 1))
    read -r cx cy <<<"$found"
    xdotool mousedown 1
    retry 8 cell_held
    looks=0
    if [ "$serial" = 0 ]; then
        kept="no cell was held: the press missed the cell"
    elif ! under_pointer "$px" "$py"; then
        kept="no: cell $serial held at ($px, $py), not under the pointer"
    else
        put=$(now)
        kept=yes
        while :; do
            held_for=$(since "$put")
            looks=$((looks + 1))
            read -r seen seen_x seen_y <<<"$(held_now)"
            if [ "$seen" != "$serial" ]; then
                kept="no: cell $serial let go after $held_for s (now held: ${seen:-0})"
                break
            fi
            if ! within "$px" "$py" "$seen_x" "$seen_y" 20; then
                kept="no: cell $serial at ($seen_x, $seen_y) after $held_for s"
                break
            fi
            before "$held_for" 2.0 || break
            sleep 0.1
        done
    fi
    import -window "$wid" "$out/hold_$attempt.png"
    xdotool mouseup 1
    echo "attempt $attempt: pointer at ($cx, $cy); cell ${serial} put at (${px:-?}, ${py:-?}), $looks looks, still there: $kept"
    [ "$kept" = yes ] && held=yes
done
[ -n "$held" ] || fail "no cell stayed under a pointer held still for 2 s (see hold_*.png)"
echo "a held cell stayed within 20 pixels of where the press put it for $held_for s, $looks looks"

# --- A press on open water: hover a cell, wait (at most 5 s) until it has swum off the
# pointer, press there and move the pointer with the button held. No cell moves along.
# A cell may swim under the point just as it is pressed; a press that took a cell whose
# pick box held the point proves nothing either way, and the attempt is repeated.
# open_water X Y: no cell within 20 pixels of the point, and no whole cell's middle
# within 70 (the selection ring, left around the cell that swam off, does not count).
open_water() {
    local seen_x seen_y cover
    read -r seen_x seen_y cover <<<"$(cell_near "$1" "$2")"
    [ "$cover" -eq 0 ] && { [ "$seen_x" = -1 ] || ! within "$1" "$2" "$seen_x" "$seen_y" 70; }
}
look_while_jiggling() {  # look_while_jiggling NAME: the cells in view, read in milliseconds
    # while the pointer moves a pixel back and forth, so that a dragged cell is placed again
    # The first jiggle is sent before the look begins; xdotool returns once it has.
    xdotool mousemove_relative -- 2 0 mousemove_relative -- -2 0
    (while :; do xdotool mousemove_relative -- 2 0 mousemove_relative -- -2 0; done) &
    local jiggle=$!
    "$hover_cell" "$wid" 0 0 1024 768 --list >"$out/$1.txt"
    kill "$jiggle"
    wait "$jiggle" 2>/dev/null
}
checked=""
for attempt in $(seq 10); do
    found=$("$hover_cell" "$wid" 0 0 1024 768) || { sleep 0.3; continue; }
    read -r cx cy <<<"$found"
    retry 25 open_water "$cx" "$cy" || continue
    # Toward the lens's middle, so that a cell carried along stays in view.
    dy=120
    [ "$cy" -gt 380 ] && dy=-120
    reports_before=$(wc -l <"$out/stdout.txt")
    xdotool mousedown 1
    look_while_jiggling water_before
    for step in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "$wid" "$cx" $((cy + dy * step / 8)); done
    look_while_jiggling water_after
    xdotool mouseup 1
    if carried=$(moved_with 0 "$dy" "$out/water_before.txt" "$out/water_after.txt"); then
        # Picture pixels of a pick box: 41 across and up to 62 up and down from the middle.
        under_press=""
        while read -r bx by _; do
            if [ $((bx - cx)) -gt -41 ] && [ $((bx - cx)) -lt 41 ] && [ $((by - cy)) -gt -62 ] && [ $((by - cy)) -lt 62 ]; then
                under_press=yes
            fi
        done <<<"$carried"
        if [ -n "$under_press" ]; then
            echo "attempt $attempt: a cell swam under the press at ($cx, $cy); again"
            continue
        fi
        # Pairs far from the pointer may be two cells that happen to lie the pointer's
        # move apart in the two looks (taken at the game's pace, slowly under load): the
        # game says whether the press took a cell (--report-hold).
        took=$(tail -n "+$((reports_before + 1))" "$out/stdout.txt" | grep -m 1 '^held [1-9]')
        if [ -z "$took" ]; then
            echo "attempt $attempt: the game held no cell, and the looks paired two cells far from the press at ($cx, $cy): $(echo $carried); again"
            continue
        fi
        read -r _ _ tx ty <<<"$took"
        if [ $((tx - cx)) -gt -41 ] && [ $((tx - cx)) -lt 41 ] && [ $((ty - cy)) -gt -62 ] && [ $((ty - cy)) -lt 62 ]; then
            echo "attempt $attempt: a cell swam under the press at ($cx, $cy) (the game reports: $took); again"
            continue
        fi
        fail "a press on open water at ($cx, $cy) carried a cell with the pointer (the game reports: $took): $(echo $carried)"
    fi
    checked=yes
    echo "a press on open water at ($cx, $cy), moved $dy pixels down with the button held, carried no cell"
    break
done
[ -n "$checked" ] || fail "no cell swam off the pointer to leave open water under it"

# --- Play without a held button: a click on a cell picks it up; the pointer glides 150
# pixels towards the lens's middle over 2 s with no button down, and the game still holds
# the cell there, drawn under the pointer (the selection ring round it); a click puts it
# down, and it drifts on with the stream. Escape with a cell
# carried puts it down and leaves the game running.
# ring_centre PNG X Y: the middle of the selection ring (opaque bright aqua) in the
# 300-pixel square around (X, Y) of a screenshot, picture pixels; fails with no ring there.
ring_centre() {
    local left=$(($2 - 150)) top=$(($3 - 150))
    [ "$left" -lt 0 ] && left=0
    [ "$top" -lt 0 ] && top=0
    convert "$1" -crop "300x300+$left+$top" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' -v l="$left" -v t="$top" 'NR > 1 && $3 < 160 && $4 > 200 && $5 > 220 {sx += $1; sy += $2; n++}
            END {if (n < 200) exit 1; printf "%d %d\n", l + sx / n, t + sy / n}'
}
# drifted_from X Y: the ring around the cell put down (the selection stays on it while the
# pointer rests) now lies 10 pixels or more left of (X, Y), within 40 up or down.
drifted_from() {
    local rx ry
    shot drift || return 1
    read -r rx ry <<<"$(ring_centre "$out/drift.png" "$1" "$2")" || return 1
    [ -n "$rx" ] && [ $((rx - $1)) -le -10 ] && [ $((ry - $2)) -gt -40 ] && [ $((ry - $2)) -lt 40 ]
}
carried=""
for attempt in $(seq 12); do
    retry 25 cell_in_view || continue
    read -r cx cy <<<"$found"
    xdotool click 1
    retry 8 cell_held
    if [ "$serial" = 0 ] || ! under_pointer "$px" "$py"; then
        echo "carry attempt $attempt: the click at ($cx, $cy) took no cell under it (${serial}); again"
        xdotool click 3  # puts down whatever the click may have picked up
        continue
    fi
    dx=-150
    [ "$cx" -lt 440 ] && dx=150
    # The glide itself lasts 2 s: twenty steps a tenth of a second apart, no button down.
    for step in $(seq 20); do
        xdotool mousemove --window "$wid" $((cx + dx * step / 20)) "$cy"
        sleep 0.1
    done
    tx=$((cx + dx))
    read -r seen seen_x seen_y <<<"$(held_now)"
    import -window "$wid" "$out/carried_$attempt.png"
    read -r ring_x ring_y <<<"$(ring_centre "$out/carried_$attempt.png" "$seen_x" "$seen_y")"
    if [ "$seen" != "$serial" ]; then
        echo "carry attempt $attempt: cell $serial let go on the way (now held: ${seen:-0}; a refused mating kills it); again"
        xdotool click 3
        continue
    fi
    # Carried at the offset the click took it at (each frame it swims a step from there),
    # its pick box around the pointer, and drawn there: the selection ring around it.
    if ! within $((px + dx)) "$py" "$seen_x" "$seen_y" 25; then
        fail "the carried cell $serial, taken at ($px, $py), is drawn at ($seen_x, $seen_y) after the pointer moved $dx pixels (see carried_$attempt.png)"
    fi
    cx=$tx
    under_pointer "$seen_x" "$seen_y" ||
        fail "the carried cell $serial at ($seen_x, $seen_y) is not around the pointer at ($tx, $cy) (see carried_$attempt.png)"
    within "$seen_x" "$seen_y" "${ring_x:--999}" "${ring_y:--999}" 20 ||
        fail "no selection ring drawn around the carried cell $serial at ($seen_x, $seen_y): ${ring_x:-none} ${ring_y:-} (see carried_$attempt.png)"
    xdotool click 1
    retry 8 eval '[ "$(held_now | cut -d" " -f1)" = 0 ]' || fail "a click did not put the carried cell $serial down"
    retry 40 drifted_from "$seen_x" "$seen_y" || fail "the cell put down at ($seen_x, $seen_y) did not drift on with the stream"
    echo "a click carried cell $serial from ($px, $py) $dx pixels with no button down to ($seen_x, $seen_y) around the pointer at ($tx, $cy), its ring drawn round ($ring_x, $ring_y); a click put it down and it drifted on"
    carried=yes
    break
done
[ -n "$carried" ] || fail "no click carried a cell (see carried_*.png)"

# --- The keyboard: Tab selects a cell, Enter picks it up, the right arrow held moves it
# right (18 world units, 184 pixels, a second), Escape puts it down and the game plays on;
# Escape with nothing carried ends the game.
keyed=""
for attempt in $(seq 6); do
    xdotool mousemove --window "$wid" 1010 20  # the pointer off the lens: its hover selects nothing
    xdotool key Tab Return
    retry 8 cell_held
    [ "$serial" != 0 ] || { echo "keys attempt $attempt: Tab and Enter held no cell; again"; continue; }
    from_x=$px
    xdotool keydown Right
    retry 20 eval 'read -r seen seen_x _ <<<"$(held_now)"; [ "$seen" = "$serial" ] && [ $((seen_x - from_x)) -ge 90 ]'
    xdotool keyup Right
    read -r seen seen_x _ <<<"$(held_now)"
    if [ "$seen" != "$serial" ]; then
        echo "keys attempt $attempt: cell $serial let go on the way (a refused mating kills it); again"
        continue
    fi
    [ $((seen_x - from_x)) -ge 90 ] || fail "the right arrow moved the carried cell $serial from x $from_x to $seen_x only"
    xdotool key Escape
    retry 8 eval '[ "$(held_now | cut -d" " -f1)" = 0 ]' || fail "Escape did not put the carried cell $serial down"
    kill -0 "$pid" 2>/dev/null || fail "Escape with a cell carried ended the game"
    echo "Tab and Enter picked up cell $serial, the right arrow carried it from x $from_x to $seen_x, Escape put it down"
    keyed=yes
    break
done
[ -n "$keyed" ] || fail "the keys never carried a cell"

xdotool key Escape
expect_exit_zero "Escape"
stop_all
echo "PASS: a held cell stays under a still pointer; a press on open water takes nothing; a click carries a cell and the keys do"
