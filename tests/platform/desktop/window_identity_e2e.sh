#!/usr/bin/env bash
# What a window manager finds on the game's window at the instant it is first mapped:
# WM_CLASS as the desktop entry's StartupWMClass, the machine, the UTF-8 title, the
# game's own process id and the icon at 16, 32, 48 and 64 pixels. map_time_properties
# takes the window manager's place and reads them when the map request arrives. A
# second round with a 2048x2048 16-bit icon, too large for one X request as it is: the
# game starts all the same, silent, with the same four sizes, and ends with status 0.
# Runs on a virtual X server of its own (Xvfb), where the watcher is the only window manager.
# Usage: window_identity_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
watcher=$(dirname "$(realpath "$2")")/map_time_properties
out=$(realpath -m "$3")/window_identity
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
pid=""
wid=""
xpid=""
wmpid=""
watcher_pid=""
data=$(mktemp -d /tmp/plasmoria_identity_XXXXXX)
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
cleanup() {
    [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null
    stop_all
    rm -rf "$data"
}
trap cleanup EXIT
start_x 1280x1024
[ -x "$watcher" ] || fail "$watcher is not built"
wm_class=$(sed -n 's/^StartupWMClass=//p' packaging/io.github.plasmoria.Plasmoria.desktop)
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"

# One round in folder $1: the properties at map time, then Escape.
round() {
    local log=$out/map-$2.txt
    "$watcher" 20 >"$log" 2>&1 &
    watcher_pid=$!
    for _ in $(seq 50); do
        grep -q '^listening$' "$log" && break
        kill -0 "$watcher_pid" 2>/dev/null || fail "$2: the watcher ended: $(cat "$log")"
        sleep 0.1
    done
    grep -q '^listening$' "$log" || fail "$2: the watcher did not start"
    game_dir=$1 launch_game
    wait "$watcher_pid"
    local watched=$?
    watcher_pid=""
    [ "$watched" -eq 0 ] || fail "$2: no map request within 20 s: $(cat "$log")"
    # The properties read at the map request, before the window was mapped.
    local at_map
    at_map=$(sed -n '/^map-request/,/^map-notify/p' "$log")
    for expected in "WM_CLASS STRING \"plasmoria $wm_class\"" "WM_CLIENT_MACHINE STRING \"$(uname -n)\"" \
                    "_NET_WM_NAME UTF8_STRING \"Plasmoria\"" "_NET_WM_PID $pid" \
                    "_NET_WM_ICON 16x16 32x32 48x48 64x64"; do
        grep -qxF "  $expected" <<<"$at_map" || fail "$2: at the map, not '$expected' but: $at_map"
    done
    wait_for_window "the game ($2)"
    xdotool key --window "$wid" Escape
    expect_exit_zero "Escape ($2)"
    [ ! -s "$out/stderr.txt" ] || fail "$2: the game printed: $(cat "$out/stderr.txt")"
}

round "$PWD" game-data

cp -r images "$data/images"
ln -s "$PWD/audio" "$data/audio"
convert -size 2048x2048 -depth 16 gradient:white-navy "PNG64:$data/images/icon.png" ||
    fail "cannot make a large icon"
[ "$(identify -format '%wx%h %z' "$data/images/icon.png")" = "2048x2048 16" ] || fail "the large icon has another size"
round "$data" large-icon

echo "PASS: class, machine, title, process and four icon sizes present at map time; a 2048x2048 icon scaled down"
