#!/usr/bin/env bash
# The real game's window in use: resizes on the title screen and in play keep the lens
# showing the field; under a window manager a fullscreen request letterboxes the picture
# and a drag on a visible cell still moves it; a maximised window on a small screen shows
# the whole picture; a minimised game uses almost no processor time, comes back paused
# and plays on after P.
# Runs on virtual X servers of its own (Xvfb), with openbox where a window manager is needed.
# Usage: window_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$3/window_e2e
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the music code still runs

xpid=""
wmpid=""
pid=""
wid=""
failure_shot=root
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT

wm_state() { xprop -id "$wid" WM_STATE 2>/dev/null | awk '/window state/ {print $3}'; }
is_wm_state() { [ "$(wm_state)" = "$1" ]; }

# The game's window, once the set-up is done and the title stands still.
start_game() {
    launch_game
    wait_for_window
    settled_shot "$out/started.png" || fail "the title never stood still (see started.png)"
}

# clicks_until WHAT FILE CHECK [ARGS...]: a press, then screenshots until the check passes;
# a press that lands before the window takes it is repeated, three times at the most.
clicks_until() {
    local what=$1
    shift
    for _ in 1 2 3; do
        xdotool mousemove --window "$wid" 300 300 click 1
        shot_until "$@" && return 0
    done
    fail "$what"
}

# Two presses lead from the title through the instructions to the play field; each
# screen is waited for.
enter_play() {
    settled_shot "$out/before_click.png" || fail "the title never stood still (see before_click.png)"
    clicks_until "a press did not leave the title" "$out/instructions.png" differs_from "$out/before_click.png" 0.05
    settled_shot "$out/instructions.png" || fail "the instructions never stood still"
    clicks_until "a press did not start play" "$out/entered_play.png" differs_from "$out/instructions.png" 0.05
}


# The picture's rectangle (WxH+X+Y) in a window of the given size: the largest 4:3
# rectangle that fits, centred.
picture_rect() {
    awk -v g="$1" 'BEGIN {
        split(g, s, "x"); w = s[1]; h = s[2]
        if (w * 768 <= h * 1024) { pw = w; ph = int((w * 768 * 2 + 1024) / 2048) }
        else { ph = h; pw = int((h * 1024 * 2 + 768) / 1536) }
        printf "%dx%d+%d+%d", pw, ph, int((w - pw) / 2), int((h - ph) / 2)
    }'
}

# Shows a screenshot's picture at 1024x768, whatever the window's size.
picture() { convert "$1" -crop "$2" +repage -sample '1024x768!' "$3"; }


# Brightest value (0..1) in a part of a screenshot.
brightest() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:maxima]' info:; }

# Mean brightness (0..1) of the middle of the lens in a 1024x768 picture, less the band
# across it where the stream's "run dry" or "full" banner lies (a long run under load
# reaches it): pale while the field shows, dark blue water when the view mask is gone.
field_brightness() {
    convert "$1" \( -clone 0 -crop 300x125+250+200 +repage \) \( -clone 0 -crop 300x75+250+440 +repage \) \
        -delete 0 -append -colorspace Gray -format '%[fx:mean]' info:
}
shows_field() { above "$(field_brightness "$1")" 0.7; }
# A resize by hand may reach the window after the size was checked, and the game then
# undoes it: the screenshot must have the game's own size and a frame drawn for it.
# A frame drawn for the window's previous size leaves black where the picture should
# reach an edge: every edge of a whole picture shows something.
reaches_every_edge() {
    local edge
    for edge in 1024x3+0+0 1024x3+0+765 3x768+0+0 3x768+1021+0; do above "$(brightest "$1" "$edge")" 0.1 || return 1; done
}
field_at_full_size() {
    [ "$(identify -format '%wx%h' "$1")" = 1024x768 ] && reaches_every_edge "$1" && shows_field "$1"
}
# expect_field WHAT FILE: screenshots the 1024x768 window into FILE until the lens shows the field.
expect_field() {
    shot_until "$2" field_at_full_size ||
        fail "$1: the lens shows no field at 1024x768 ($(identify -format '%wx%h' "$2"), brightness $(field_brightness "$2"), see $2)"
}

# Ticks of processor time (user and system) the game has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# --- No window manager: a resize by hand is undone and the lens keeps its field. ---
start_x 1280x1024
start_game
is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"
settled_shot "$out/title.png" || fail "the title never stood still"
xdotool windowsize "$wid" 700 500
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize on the title screen"
# The title redraws 15 times a second: wait for a redraw that matches, within the limit.
shot_until "$out/title_after_resize.png" looks_like "$out/title.png" 0.01 ||
    fail "the title screen changed after a resize (difference $(difference "$out/title.png" "$out/title_after_resize.png"))"

enter_play
expect_field "after a resize on the title screen" "$out/play_before_resize.png"
cells_before=$(cells_in_lens "$out/play_before_resize.png" | wc -l)
xdotool windowsize "$wid" 800 600
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize in play"
# Right after the window's size comes back, a frame or two may still be drawn at the old
# one (the GL learns the size when it next draws): wait for a whole picture.
# Cells drift and overlap, and pale or touching ones are not told apart: when the lens
# held cells before, wait for a picture where one is found again.
like_before_resize() {
    field_at_full_size "$1" && looks_like "$out/play_before_resize.png" 0.12 "$1" &&
        { [ "$cells_before" -eq 0 ] || [ "$(cells_in_lens "$1" | wc -l)" -gt 0 ]; }
}
shot_until "$out/play_after_resize.png" like_before_resize ||
    fail "play looks different after a resize (difference $(difference "$out/play_before_resize.png" "$out/play_after_resize.png"), brightness $(field_brightness "$out/play_after_resize.png"), $(cells_in_lens "$out/play_after_resize.png" | wc -l) cells found, $cells_before before)"
xdotool key Escape
expect_exit_zero "Escape"
stop_all

# --- openbox: fullscreen letterboxes the picture; pointer, minimise, restore. ---
start_x 1280x1024
start_wm
start_game
enter_play
eventually is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"
expect_field "in a window" "$out/windowed.png"
wmctrl -i -r "$wid" -b add,fullscreen
eventually is_geometry 1280x1024 || fail "the fullscreen window is $(geometry), not 1280x1024"
rect=$(picture_rect 1280x1024)
[ "$rect" = "1280x960+0+32" ] || fail "unexpected picture rectangle $rect"
# The whole screen, once a frame at its size is shown: black spare edges above and below,
# the picture reaching them, and cut out and shown at 1024x768, the field in the lens.
letterboxed_field() {
    local bar edge
    for bar in 1280x32+0+0 1280x32+0+992; do above 0.03 "$(brightest "$1" "$bar")" || return 1; done
    for edge in 1280x2+0+32 1280x2+0+990; do above "$(brightest "$1" "$edge")" 0.1 || return 1; done
    picture "$1" "$rect" "$out/fullscreen_picture.png" && shows_field "$out/fullscreen_picture.png" &&
        looks_like "$out/windowed.png" 0.15 "$out/fullscreen_picture.png"
}
if ! shot_until "$out/fullscreen.png" letterboxed_field; then
    for bar in 1280x32+0+0 1280x32+0+992; do
        b=$(brightest "$out/fullscreen.png" "$bar")
        above 0.03 "$b" || fail "the spare edge $bar is not black (brightest $b)"
    done
    for edge in 1280x2+0+32 1280x2+0+990; do
        b=$(brightest "$out/fullscreen.png" "$edge")
        above "$b" 0.1 || fail "the picture does not reach the edge $edge: it is not centred"
    done
    shows_field "$out/fullscreen_picture.png" ||
        fail "in fullscreen: the lens shows no field (brightness $(field_brightness "$out/fullscreen_picture.png"))"
    fail "the fullscreen picture differs from the windowed one (difference $(difference "$out/windowed.png" "$out/fullscreen_picture.png"))"
fi

# Drag a cell that is visible on screen. Cells drift fast, so hover_cell reads the window
# and puts the pointer on a cell in one go; the cell then stays selected while it drifts.
# With the button held the cell is carried to two places; small moves of the pointer,
# each of which places the dragged cell again, keep it there for each screenshot. The
# dragged cell is the one whose move between the two screenshots is the pointer's.
# A dragged cell can die on the way (a refused mating with a cell it passes), which
# ends the drag: each attempt takes another cell.
hover_cell=$(dirname "$2")/hover_cell
[ -x "$hover_cell" ] || fail "no $hover_cell"
scale=1.25  # window pixels a picture pixel
to_screen() { awk -v x="$1" -v y="$2" -v s="$scale" 'BEGIN {printf "%d %d", x * s, 32 + y * s}'; }
move_to() {  # move_to FROM_X FROM_Y TO_X TO_Y, picture pixels, in steps
    for step in 1 2 3 4 5 6 7 8; do
        # shellcheck disable=SC2046
        xdotool mousemove $(to_screen $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8)))
    done
}
# hold_until NAME CHECK: with the button held, small moves of the pointer place the dragged
# cell again at every frame; screenshots NAME until CHECK passes on the cells found in it,
# for ten seconds at the most (the game takes the moves at its own pace, slowly under load).
hold_until() {
    (while :; do xdotool mousemove_relative -- 2 0 mousemove_relative -- -2 0; done) &
    local jiggle=$! deadline=$((SECONDS + 10)) held=1
    while :; do
        import -window "$wid" "$out/$1.ppm" && picture "$out/$1.ppm" "$rect" "$out/$1_picture.ppm" &&
            cells_in_lens "$out/$1_picture.ppm" >"$out/$1.txt" && "$2" && { held=0; break; }
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.2
    done
    kill "$jiggle"
    wait "$jiggle" 2>/dev/null
    return $held
}
# Prints a pair of bodies, one in each list, that lie DX, DY apart (within 20 pixels).
moved_by() {
    awk -v dx="$1" -v dy="$2" 'NR == FNR {x[NR] = $1; y[NR] = $2; n = NR; next}
        {for (i = 1; i <= n; ++i) {ex = $1 - x[i] - dx; ey = $2 - y[i] - dy
             if (ex * ex + ey * ey < 400) {print x[i], y[i], "->", $1, $2; exit}}}' "$3" "$4"
}
# A body within 60 pixels of the first place the cell is carried to.
at_first_place() { awk '{dx = $1 - 430; dy = $2 - 230; if (dx * dx + dy * dy < 3600) f = 1} END {exit !f}' "$out/drag_first.txt"; }
carried_along() { moved=$(moved_by 0 250 "$out/drag_first.txt" "$out/drag_second.txt") && [ -n "$moved" ]; }
moved=""
for _ in $(seq 12); do
    found=$("$hover_cell" "$wid" 0 32 1280 960) || { sleep 0.5; continue; }
    read -r cx cy <<<"$found"
    xdotool mousedown 1
    move_to "$cx" "$cy" 430 230
    if hold_until drag_first at_first_place; then
        move_to 430 230 430 480
        hold_until drag_second carried_along && { xdotool mouseup 1; break; }
    fi
    xdotool mouseup 1
    moved=""
done
[ -n "$moved" ] || fail "no drag carried a visible cell in fullscreen (see drag_first.ppm, drag_second.ppm)"
echo "in fullscreen a cell found at ($cx, $cy) was dragged along with the pointer: $moved (picture pixels)"

wmctrl -i -r "$wid" -b remove,fullscreen
eventually is_geometry 1024x768 || fail "the window is $(geometry) after leaving fullscreen"
expect_field "after leaving fullscreen" "$out/after_fullscreen.png"

# Minimised: no frames, so hardly any processor time.
t0=$(cpu_ticks); sleep 2; t1=$(cpu_ticks)
playing=$((t1 - t0))
xdotool windowminimize "$wid"
eventually is_wm_state Iconic || fail "the window was not minimised (state $(wm_state))"
# The game stops asking for frames once it learns that its window is hidden: the span is
# measured from when it has gone quiet (a fifth of a second at the rate allowed below).
quiet_for_a_moment() { local before; before=$(cpu_ticks); sleep 0.2; [ $(($(cpu_ticks) - before)) -le 2 ]; }
eventually quiet_for_a_moment || fail "the minimised game never went quiet"
t0=$(cpu_ticks); sleep 2; t1=$(cpu_ticks)
minimised=$((t1 - t0))
echo "processor time over 2 s: $playing ticks playing, $minimised ticks minimised ($(getconf CLK_TCK) a second)"
[ "$minimised" -le 20 ] || fail "the minimised game used $minimised ticks of processor time in 2 s"
# Back, it waits paused for the player (a still picture), and P plays on.
wmctrl -i -a "$wid"
eventually is_wm_state Normal || fail "the window did not come back (state $(wm_state))"
settled_shot "$out/restored.png" || fail "the restored game did not stand still, paused"
xdotool key --window "$wid" p
shot_until "$out/restored_later.png" differs_from "$out/restored.png" 0.001 ||
    fail "the game does not run again after P (difference $(difference "$out/restored.png" "$out/restored_later.png"))"
expect_field "after minimising and P" "$out/restored_playing.png"
xdotool key Escape
expect_exit_zero "Escape"
stop_all

# --- A small screen: the maximised window shows the whole picture, letterboxed. ---
start_x 800x600
start_wm
start_game
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
is_full_width() { [ "$(geometry | cut -dx -f1)" = 800 ]; }
eventually is_full_width || fail "the maximised window is $(geometry)"
enter_play
# The window manager and the game may still trade a few reshapes after the maximise: the
# picture is cut out of the window at the size it has when the screenshot is taken.
small_screen_whole() {
    rect=$(picture_rect "$(geometry)")
    picture "$1" "$rect" "$out/small_screen_picture.png" && reaches_every_edge "$out/small_screen_picture.png" &&
        shows_field "$out/small_screen_picture.png" &&
        looks_like "$out/after_fullscreen.png" 0.15 "$out/small_screen_picture.png"
}
shot_until "$out/small_screen.png" small_screen_whole ||
    fail "on a small screen ($(geometry)): the lens shows no field (brightness $(field_brightness "$out/small_screen_picture.png")) or the picture differs from the full one (difference $(difference "$out/after_fullscreen.png" "$out/small_screen_picture.png"))"
xdotool key Escape
expect_exit_zero "Escape"
stop_all

echo "PASS: resizes keep the field; fullscreen letterboxed with a working drag; minimised idle; small screen whole"
