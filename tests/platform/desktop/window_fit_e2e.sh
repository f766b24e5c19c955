#!/usr/bin/env bash
# The window fits the screen it starts on: under openbox on screens of 800x600,
# 1366x768, 1920x1080 and 3840x2160 the whole framed window lies on the screen, the
# title's "Click to begin" and, in play, the lower slot's BRED plate show in it; the
# window is 1024x768 on 1920x1080, 2048x1536 on 3840x2160, smaller (4:3) on the others.
# Usage: window_fit_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
out=$3/window_fit_e2e
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

xpid=""
wmpid=""
pid=""
wid=""
failure_shot=root
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT

# The framed window on the root: X Y WIDTH HEIGHT, from the client's place and size and
# the frame openbox reports; empty until openbox has framed it.
framed() {
    local extents
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$extents" ] || return 1
    xwininfo -id "$wid" 2>/dev/null | awk -v e="$extents" '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2}
        END {split(e, f, " "); printf "%d %d %d %d\n", x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4]}'
}

# True once the window has the size this screen calls for and its frame lies on the screen.
placed_as_expected() {
    local fx fy fw fh w h
    read -r fx fy fw fh <<<"$(framed)" || return 1
    [ -n "${fh:-}" ] || return 1
    w=$(geometry | cut -dx -f1)
    h=$(geometry | cut -dx -f2)
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$screen_w" ] && [ $((fy + fh)) -le "$screen_h" ] || return 1
    [ $((w * 3)) -eq $((h * 4)) ] || return 1
    case $expected in
        smaller) [ "$w" -lt 1024 ] ;;
        *) [ "${w}x$h" = "$expected" ] ;;
    esac
}

# shot NAME: a screenshot of the window alone (cheaper than the whole screen, which
# placed_as_expected has already found it on).
shot() { import -window "$wid" "$out/$1.ppm"; }

# part NAME WxH+X+Y: that part of the picture (1024x768 pixels) from the screenshot
# NAME, at the picture's scale, in $out/part.png.
part() {
    local w
    w=$(geometry | cut -dx -f1)
    convert "$out/$1.ppm" -crop "$(awk -v g="$2" -v s="$w" 'BEGIN {
        split(g, a, /[x+]/); f = s / 1024
        printf "%dx%d+%d+%d", a[1] * f + 0.5, a[2] * f + 0.5, a[3] * f + 0.5, a[4] * f + 0.5}')" \
        +repage -resize "${2%%+*}!" "$out/part.png"
}

# count_pixels CONDITION: pixels of $out/part.png whose r, g, b (0..255) meet the awk condition.
count_pixels() {
    convert "$out/part.png" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 {r = $3; g = $4; b = $5; if ('"$1"') n++} END {print n + 0}'
}

# "Click to begin": warm yellow letters under the lens, at least a few hundred pixels of them.
shows_prompt() {
    shot title || return 1
    part title 220x44+402+694
    [ "$(count_pixels 'r > 200 && g > 170 && b < 150')" -gt 300 ]
}

# The lower slot's BRED plate: the dark plate at the foot of the slot with its light red
# "BRED" on it, and the bright field in the lens (so this is play, not a screen).
shows_lower_plate() {
    shot play || return 1
    part play 136x18+856+712
    [ "$(count_pixels 'r < 50 && g < 50 && b < 60')" -gt 600 ] || return 1
    part play 60x18+856+712
    [ "$(count_pixels 'r > 200 && g > 110 && g < 200 && b < 190')" -gt 40 ] || return 1
    part play 300x300+250+200
    above "$(convert "$out/part.png" -colorspace Gray -format '%[fx:mean]' info:)" 0.7
}

for case in 800x600:smaller 1366x768:smaller 1920x1080:1024x768 3840x2160:2048x1536; do
    screen=${case%%:*}
    expected=${case#*:}
    screen_w=${screen%x*}
    screen_h=${screen#*x}
    start_x "$screen"
    start_wm
    launch_game
    wait_for_window "the game on $screen"
    eventually placed_as_expected ||
        fail "on $screen the window is $(geometry), framed at $(framed), not $expected and wholly on the screen"
    eventually shows_prompt || fail "on $screen the title's \"Click to begin\" does not show (see $out/title.ppm)"
    convert "$out/title.ppm" -resize '1024x768!' "$out/title_$screen.png"
    # Two presses: the title, then the instructions. One more if the first came too early.
    xdotool mousemove --window "$wid" 200 200 click --repeat 2 --delay 300 1
    eventually shows_lower_plate || {
        xdotool mousemove --window "$wid" 200 200 click 1
        eventually shows_lower_plate
    } || fail "on $screen play does not show the lower slot's BRED plate (see $out/play.ppm)"
    convert "$out/play.ppm" -resize '1024x768!' "$out/play_$screen.png"
    import -window root "$out/screen_$screen.png" || fail "no screenshot of the $screen screen"
    placed_as_expected || fail "on $screen the window moved or changed size in play: $(geometry), framed at $(framed)"
    echo "on $screen: window $(geometry), framed at $(framed)"
    xdotool key Escape
    expect_exit_zero "Escape on $screen"
    stop_all
done
echo "PASS: the window fits 800x600, 1366x768, 1920x1080 and 3840x2160 and shows the prompt and the lower plate"
