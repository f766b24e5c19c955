# Helpers the end-to-end scripts (tests/*/*_e2e.sh) share: failing with a screenshot, retries,
# the game window's place and size, picture differences, screenshots taken once the picture
# meets a condition, starting the game and its ending, private X servers with openbox
# (start_x and start_wm set xpid and wmpid; stop_all ends the game, openbox and the
# server, in that order), and the cells a screenshot shows.
# Sourced, never run on its own. The caller sets game (the program), out (the artifact
# folder), pid, wid, xpid and wmpid (empty) first, and may set game_dir (the folder the game starts in,
# default the current one) and failure_shot (what fail saves: window, root or none;
# default window). A caller that defines fail after sourcing this file keeps its own.
# shellcheck shell=bash

# Screenshots, and the pictures the scripts make of them, are written as PNG lightly
# compressed (zlib level 1, no row filter): ImageMagick's own choice costs over half a
# second of processor time for each 1024x768 screenshot, and a script takes hundreds.
light_png=(-quality 10)
import() { command import "${light_png[@]}" "$@"; }
convert() { command convert "${light_png[@]}" "$@"; }

fail() {
    echo "FAIL: $*"
    # import waits for good on a window that is gone, hence the time limit.
    case ${failure_shot:-window} in
        window) [ -n "$wid" ] && timeout 10 import -window "$wid" "$out/failure.png" 2>/dev/null && echo "screenshot: $out/failure.png" ;;
        root) [ -n "$wid" ] && timeout 10 import -window root "$out/failure.png" 2>/dev/null && echo "screenshot: $out/failure.png" ;;
    esac
    echo "--- game stderr:"; cat "$out/stderr.txt" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

# retry TRIES COMMAND...: runs the command until it succeeds, TRIES times at the most,
# 0.2 s apart.
retry() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
# Ten seconds: the set-up (slow in a sanitizer build) runs before GLUT's main loop
# places the window, and window managers answer requests when they get to them.
eventually() { retry 50 "$@"; }

geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
position() { xwininfo -id "$wid" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }
is_geometry() { [ "$(geometry)" = "$1" ]; }
is_position() { [ "$(position)" = "$1" ]; }

# Mean brightness (0..1) of the middle of the lens in a 1024x768 picture of play: pale
# when the field shows, dark blue water when the view mask is gone.
lens_brightness() { convert "$1" -crop 300x300+250+200 -colorspace Gray -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# Root mean square difference of two pictures, 0 (same) to 1.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }

# Checks for shot_until, the screenshot last: it differs from REF by at most MAX, or by
# more than MIN.
looks_like() { awk -v d="$(difference "$1" "$3")" -v m="$2" 'BEGIN {exit !(d <= m)}'; }
differs_from() { awk -v d="$(difference "$1" "$3")" -v m="$2" 'BEGIN {exit !(d > m)}'; }

# shot_until FILE CHECK [ARGS...]: screenshots the window into FILE until
# `CHECK ARGS... FILE` succeeds, for a minute at the most and at least five screenshots
# (the picture redraws at its own pace, and on a loaded machine one screenshot alone can
# take seconds); a failure keeps the last screenshot in FILE.
shot_until() {
    local file=$1 deadline=$((SECONDS + 60)) tries=0
    shift
    while :; do
        import -window "$wid" "$file" 2>/dev/null && "$@" "$file" && return 0
        tries=$((tries + 1))
        [ "$SECONDS" -lt "$deadline" ] || [ "$tries" -lt 5 ] || return 1
        sleep 0.2
    done
}

# stays_still REF FILE: every screenshot of the window, taken into FILE one after another
# over a second and more (five at the least), looks like REF: a picture that must not
# move is watched throughout, not looked at once after a wait. Fails at the first that moves.
stays_still() {
    local until=$((SECONDS + 2)) shots=0
    while [ "$SECONDS" -lt "$until" ] || [ "$shots" -lt 5 ]; do
        import -window "$wid" "$2" 2>/dev/null || return 1
        looks_like "$1" 0.002 "$2" || return 1
        shots=$((shots + 1))
    done
}

# drawn FILE: the screenshot shows something drawn. A window the game has not drawn into
# yet is one flat colour (black under Xvfb), and two screenshots of it agree.
drawn() { above "$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)" 0.001; }

# settled_shot FILE: screenshots the window until two in a row agree and show something
# drawn (a still screen drawn whole), within shot_until's limits; FILE keeps the last.
settled_shot() {
    import -window "$wid" "$1.previous.png" 2>/dev/null
    same_as_previous() { drawn "$1" && looks_like "$1.previous.png" 0.002 "$1" || { cp "$1" "$1.previous.png"; return 1; }; }
    shot_until "$1" same_as_previous
    local settled=$?
    rm -f "$1.previous.png"
    return $settled
}

# launch_game [PROGRAM]: starts the game (default $game) in the background, its output
# in $out; sets pid and clears wid.
# game_args: options every launch passes to the game (none unless a test sets them).
# What the game remembers for the player (settings, best times) goes to $out/config and
# $out/data (exported below for every start of the game), or to player_config and
# player_data when the caller sets them (made when missing, as an XDG folder would be
# there): never to the home of whoever runs the tests.
game_args=()
launch_game() {
    # The game makes its folders only inside XDG folders that are there: the test's are made here.
    mkdir -p "${player_config:-$out/config}" "${player_data:-$out/data}"
    (cd "${game_dir:-.}" && XDG_CONFIG_HOME=${player_config:-$out/config} XDG_DATA_HOME=${player_data:-$out/data} \
        exec "${1:-$game}" "${game_args[@]}" >"$out/stdout.txt" 2>"$out/stderr.txt") &
    pid=$!
    wid=""
}

# game_window: the visible window titled Plasmoria of the game started last ($pid, which
# the window names in _NET_WM_PID), not one that an earlier start left behind.
game_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Plasmoria$' 2>/dev/null | head -n 1; }

# wait_for_window [WHO]: waits up to twenty seconds for the game's visible window titled
# Plasmoria and sets wid; WHO names the game in the message if it exits first.
wait_for_window() {
    for _ in $(seq 100); do
        wid=$(game_window)
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || fail "${1:-the game} exited before showing its window"
        sleep 0.2
    done
    [ -n "$wid" ] || fail "no window titled Plasmoria appeared"
}

# wait_for_main_loop [PREFIX]: waits up to fifteen seconds until the window is placed at
# 100,100, which GLUT does once its main loop runs; PREFIX starts each failure message.
wait_for_main_loop() {
    for _ in $(seq 150); do
        [ -z "$wid" ] && wid=$(game_window)
        [ -n "$wid" ] && [ "$(position)" = "100,100" ] && break
        kill -0 "$pid" 2>/dev/null || fail "${1:-}the game exited before its main loop ran"
        sleep 0.1
    done
    [ "$(position)" = "100,100" ] || fail "${1:-}no Plasmoria window placed at 100,100"
}

# await_exit MESSAGE: waits up to ten seconds for the game to end, fails with MESSAGE if
# it still runs, and sets status to its exit status; clears pid and wid.
await_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1"
    wait "$pid"
    status=$?
    pid=""
    wid=""  # the window went with the game
}

# expect_exit_zero WHAT: the game ends within ten seconds of WHAT, with status 0.
expect_exit_zero() {
    await_exit "the game still runs after $1"
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
}

# start_x WIDTHxHEIGHT: a private X server with one screen of that size, for this script
# alone, so that end-to-end scripts run side by side. The server takes a free display
# number itself and writes it (-displayfd) once it accepts clients; -noreset keeps it
# up between one start of the game and the next.
start_x() {
    local fifo display=""
    fifo=$(mktemp -u /tmp/plasmoria-display-XXXXXX)
    mkfifo "$fifo" || fail "cannot make $fifo"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$fifo" 2>>"$out/xvfb.txt" &
    xpid=$!
    read -r -t 30 display <"$fifo"
    rm -f "$fifo"
    [ -n "$display" ] || fail "no private X server could be started (see $out/xvfb.txt)"
    export DISPLAY=":$display"
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
    openbox --sm-disable >"$out/openbox.txt" 2>&1 &
    wmpid=$!
    eventually wm_running || fail "openbox did not start"
}

stop_all() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "${wmpid:-}" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    pid="" wmpid="" xpid=""
}

# Coloured bodies in the lens (cells; the field and the water are nearly grey), one
# "x y" line each, the picture's pixels, largest first. Clusters of touching cells are
# left out, since their middle may lie between the cells.
cells_in_lens() {
    convert "$1" -crop 560x540+150+110 +repage -colorspace HSB -channel G -separate +channel -threshold 25% \
        -define connected-components:verbose=true -define connected-components:area-threshold=300 \
        -connected-components 8 null: |
        awk '$NF == "gray(255)" {
            split($2, box, /[x+]/); split($3, c, ",")
            w = box[1]; h = box[2]; area = $4
            if (w < 150 && h < 150 && box[3] > 0 && box[4] > 0 && box[3] + w < 560 && box[4] + h < 540)
                printf "%d %d %d\n", area, c[1] + 150, c[2] + 110
        }' | sort -rn | awk '{print $2, $3}'
}

# The game makes its folders only inside XDG folders that are there: a script's own are
# made here, for the games it starts its own way too.
if [ -n "${out:-}" ]; then
    export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
fi
