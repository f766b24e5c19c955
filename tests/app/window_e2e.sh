#!/usr/bin/env bash
# The real game's window in use: resizes on the title screen and in play keep the lens
# showing the field; under a window manager a fullscreen request letterboxes the picture
# and a drag on a visible cell still moves it; a maximised window on a small screen shows
# the whole picture; a minimised game uses almost no processor time and then resumes.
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
trap stop_all EXIT

failure_shot=root
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"

wm_state() { xprop -id "$wid" WM_STATE 2>/dev/null | awk '/window state/ {print $3}'; }
is_wm_state() { [ "$(wm_state)" = "$1" ]; }

start_game() {
    launch_game
    wait_for_window
    sleep 1.5  # the set-up, then a few frames
}

# Two presses lead from the title through the instructions to the play field.
enter_play() {
    xdotool mousemove --window "$wid" 300 300 click 1
    sleep 0.5
    xdotool click 1
    sleep 1.5
}

shot() { import -window "$wid" "$out/$1.png" || fail "no screenshot $1"; }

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

# Mean brightness (0..1) of the middle of the lens: pale when the field shows, dark
# blue water when the view mask is gone.
lens_brightness() { convert "$1" -crop 300x300+250+200 -colorspace Gray -format '%[fx:mean]' info:; }

# Brightest value (0..1) in a part of a screenshot.
brightest() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:maxima]' info:; }

above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }
expect_field() {
    local brightness
    brightness=$(lens_brightness "$1")
    above "$brightness" 0.7 || fail "$2: the lens shows no field (brightness $brightness, see $1)"
}

# Ticks of processor time (user and system) the game has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# --- No window manager: a resize by hand is undone and the lens keeps its field. ---
start_x 1280x1024
start_game
is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"
shot title
xdotool windowsize "$wid" 700 500
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize on the title screen"
sleep 0.5
shot title_after_resize
d=$(difference "$out/title.png" "$out/title_after_resize.png")
above 0.01 "$d" || fail "the title screen changed after a resize (difference $d)"

enter_play
shot play_before_resize
expect_field "$out/play_before_resize.png" "after a resize on the title screen"
cells_before=$(cells_in_lens "$out/play_before_resize.png" | wc -l)
xdotool windowsize "$wid" 800 600
eventually is_geometry 1024x768 || fail "the window stayed at $(geometry) after a resize in play"
sleep 1
shot play_after_resize
expect_field "$out/play_after_resize.png" "after a resize in play"
d=$(difference "$out/play_before_resize.png" "$out/play_after_resize.png")
above 0.12 "$d" || fail "play looks different after a resize (difference $d)"
cells_after=$(cells_in_lens "$out/play_after_resize.png" | wc -l)
[ "$cells_before" -eq 0 ] || [ "$cells_after" -gt 0 ] || fail "no cells show in the lens after a resize in play"
xdotool key Escape
expect_exit_zero "Escape"
stop_all

# --- openbox: fullscreen letterboxes the picture; pointer, minimise, restore. ---
start_x 1280x1024
start_wm
start_game
enter_play
eventually is_geometry 1024x768 || fail "window is $(geometry), not 1024x768"
shot windowed
wmctrl -i -r "$wid" -b add,fullscreen
eventually is_geometry 1280x1024 || fail "the fullscreen window is $(geometry), not 1280x1024"
sleep 1
shot fullscreen
rect=$(picture_rect 1280x1024)
[ "$rect" = "1280x960+0+32" ] || fail "unexpected picture rectangle $rect"
for bar in 1280x32+0+0 1280x32+0+992; do
    b=$(brightest "$out/fullscreen.png" "$bar")
    above 0.03 "$b" || fail "the spare edge $bar is not black (brightest $b)"
done
for edge in 1280x2+0+32 1280x2+0+990; do
    b=$(brightest "$out/fullscreen.png" "$edge")
    above "$b" 0.1 || fail "the picture does not reach the edge $edge: it is not centred"
done
picture "$out/fullscreen.png" "$rect" "$out/fullscreen_picture.png"
expect_field "$out/fullscreen_picture.png" "in fullscreen"
d=$(difference "$out/windowed.png" "$out/fullscreen_picture.png")
above 0.15 "$d" || fail "the fullscreen picture differs from the windowed one (difference $d)"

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
hold_and_shot() {
    (while :; do xdotool mousemove_relative -- 2 0 mousemove_relative -- -2 0; done) &
    local jiggle=$!
    sleep 0.3
    import -window "$wid" "$out/$1.ppm"
    kill "$jiggle"
    wait "$jiggle" 2>/dev/null
    picture "$out/$1.ppm" "$rect" "$out/$1_picture.ppm"
    cells_in_lens "$out/$1_picture.ppm" >"$out/$1.txt"
}
# Prints a pair of bodies, one in each list, that lie DX, DY apart (within 20 pixels).
moved_by() {
    awk -v dx="$1" -v dy="$2" 'NR == FNR {x[NR] = $1; y[NR] = $2; n = NR; next}
        {for (i = 1; i <= n; ++i) {ex = $1 - x[i] - dx; ey = $2 - y[i] - dy
             if (ex * ex + ey * ey < 400) {print x[i], y[i], "->", $1, $2; exit}}}' "$3" "$4"
}
moved=""
for _ in $(seq 12); do
    found=$("$hover_cell" "$wid" 0 32 1280 960) || { sleep 0.5; continue; }
    read -r cx cy <<<"$found"
    sleep 0.2
    xdotool mousedown 1
    move_to "$cx" "$cy" 430 230
    hold_and_shot drag_first
    move_to 430 230 430 480
    hold_and_shot drag_second
    xdotool mouseup 1
    moved=$(moved_by 0 250 "$out/drag_first.txt" "$out/drag_second.txt") && [ -n "$moved" ] && break
    sleep 0.5
done
[ -n "$moved" ] || fail "no drag carried a visible cell in fullscreen (see drag_first.ppm, drag_second.ppm)"
echo "in fullscreen a cell found at ($cx, $cy) was dragged along with the pointer: $moved (picture pixels)"

wmctrl -i -r "$wid" -b remove,fullscreen
eventually is_geometry 1024x768 || fail "the window is $(geometry) after leaving fullscreen"
sleep 1
shot after_fullscreen
expect_field "$out/after_fullscreen.png" "after leaving fullscreen"

# Minimised: no frames, so hardly any processor time.
t0=$(cpu_ticks); sleep 2; t1=$(cpu_ticks)
playing=$((t1 - t0))
xdotool windowminimize "$wid"
eventually is_wm_state Iconic || fail "the window was not minimised (state $(wm_state))"
sleep 0.5
t0=$(cpu_ticks); sleep 2; t1=$(cpu_ticks)
minimised=$((t1 - t0))
echo "processor time over 2 s: $playing ticks playing, $minimised ticks minimised ($(getconf CLK_TCK) a second)"
[ "$minimised" -le 20 ] || fail "the minimised game used $minimised ticks of processor time in 2 s"
wmctrl -i -a "$wid"
eventually is_wm_state Normal || fail "the window did not come back (state $(wm_state))"
sleep 1
shot restored
expect_field "$out/restored.png" "after minimising"
sleep 0.5
shot restored_later
d=$(difference "$out/restored.png" "$out/restored_later.png")
above "$d" 0.001 || fail "the game does not run again after minimising (difference $d)"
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
sleep 1
enter_play
# The window manager and the game may still trade a few reshapes after the maximise, and
# a click may land before the window takes it: look again, with one more click (which
# does nothing in play), before calling the picture wrong.
for _ in 1 2 3 4 5; do
    sleep 0.5
    shot small_screen
    size=$(geometry)
    rect=$(picture_rect "$size")
    picture "$out/small_screen.png" "$rect" "$out/small_screen_picture.png"
    d=$(difference "$out/after_fullscreen.png" "$out/small_screen_picture.png")
    above 0.15 "$d" && break
    xdotool mousemove --window "$wid" 300 300 click 1
done
expect_field "$out/small_screen_picture.png" "on a small screen"
above 0.15 "$d" || fail "the picture on the small screen differs from the full one (difference $d)"
xdotool key Escape
expect_exit_zero "Escape"
stop_all

echo "PASS: resizes keep the field; fullscreen letterboxed with a working drag; minimised idle; small screen whole"
