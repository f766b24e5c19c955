#!/usr/bin/env bash
# A slow disk holds no frame. Every fsync of the game's own files takes 4 s
# (tests/tools/slow_fsync_shim.cpp): M in play writes the settings, and while that
# write's fsync is in flight the picture goes on moving, screenshot after screenshot; the
# settings are then kept. A page asked for just before Escape is written whole before the
# game ends.
# Usage: slow_disk_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
shim=$(dirname "$2")/slow_fsync_shim.so
out=$3/slow-disk-e2e
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

pid=""
wid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
[ -f "$shim" ] || fail "no $shim: it is built with the tests"
xpid=""
wmpid=""
# The game first (as a kill would end it), then the X server of this script's own.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_all' EXIT
start_x 1280x1024

home=$out/home
player_config=$home/config
player_data=$home/data
export XDG_PICTURES_DIR=$home/pictures
mkdir -p "$player_config" "$player_data" "$XDG_PICTURES_DIR"
log=$out/fsync.txt
touch "$log"
export PLASMORIA_SLOW_FSYNC_UNDER=$home/ PLASMORIA_SLOW_FSYNC_MS=4000 PLASMORIA_SLOW_FSYNC_LOG=$log

field_shows() { above "$(lens_brightness "$1")" 0.4; }
# The settings' temporary file is being synced: begun, not ended.
settings_in_flight() { grep -q '^begin .*/\.settings\..*\.tmp$' "$log" && ! grep -q '^end .*/\.settings\..*\.tmp$' "$log"; }
page_in_flight() { grep -q '^begin .*/\.plasmoria-notebook\..*\.tmp$' "$log"; }
muted_kept() { grep -qx 'muted yes' "$player_config/plasmoria/settings" 2>/dev/null; }

LD_PRELOAD=$shim launch_game
wait_for_window
eventually is_position 100,100 || fail "window is at $(position), not 100,100"
xdotool mousemove --window "$wid" 1010 10 click 1 click 1
shot_until "$out/play.png" field_shows || fail "two presses did not reach play"

xdotool key m
eventually settings_in_flight || fail "M began no write of the settings (fsync log: $(cat "$log"))"
# Screenshots for as long as the fsync lasts: only those taken wholly within it count.
# Raw pixels, quick to take on a loaded machine; any byte changed is a frame shown since.
shot() { import -window "$wid" -depth 8 "$out/during_$1.rgb" 2>/dev/null || fail "no screenshot"; }
shot 0
shots=1
moved=0
while settings_in_flight; do
    shot "$shots"
    settings_in_flight || break
    cmp -s "$out/during_$((shots - 1)).rgb" "$out/during_$shots.rgb" || moved=$((moved + 1))
    shots=$((shots + 1))
done
[ "$moved" -ge 2 ] || fail "the picture moved $moved times in $shots screenshots while the settings were being written"
eventually muted_kept || fail "the settings were not kept: $(cat "$player_config/plasmoria/settings" 2>&1)"

# A page in flight at Escape is finished before the game ends.
xdotool key l
xdotool key s
eventually page_in_flight || fail "S began no write of a page (fsync log: $(cat "$log"))"
# The first Escape closes the notebook; the second, with nothing open, quits.
xdotool key Escape Escape
expect_exit_zero "Escape with a page being written"
pages=("$XDG_PICTURES_DIR"/Plasmoria/plasmoria-notebook-*.png)
[ "${#pages[@]}" -eq 1 ] && [ -f "${pages[0]}" ] || fail "the page was not kept: $(ls -A "$XDG_PICTURES_DIR"/Plasmoria 2>&1)"
[ "$(tail -c 12 "${pages[0]}" | od -An -tx1 | tr -d ' \n')" = 0000000049454e44ae426082 ] || fail "the page is not whole"
[ -z "$(find "$home" -name '.*.tmp')" ] || fail "temporary files left: $(find "$home" -name '.*.tmp')"
echo "PASS: the picture moved $moved times in $shots screenshots during a 4 s fsync; a page in flight at Escape was kept whole"
