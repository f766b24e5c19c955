#!/usr/bin/env bash
# The game killed (SIGKILL) in the middle of its writes, start after start, until 50
# writes have begun: every start finds no temporary file left in the game's folders and
# every kept file whole, and what is not the game's is left alone. A slow fsync
# (tests/tools/slow_fsync_shim.cpp) holds each write open, so that the kills land while a
# temporary file is there: M writes the settings, S under the notebook a page. A dead
# writer's best times are planted beside the bests, as no test can make the game finish.
# Usage: leftovers_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$1
shim=$(dirname "$2")/slow_fsync_shim.so
out=$3/leftovers-e2e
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
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; stop_all' EXIT
start_x 1280x1024

home=$out/home
player_config=$home/config
player_data=$home/data
export XDG_PICTURES_DIR=$home/pictures
mkdir -p "$player_config" "$player_data/plasmoria" "$XDG_PICTURES_DIR"
log=$out/fsync.txt
touch "$log"
export PLASMORIA_SLOW_FSYNC_UNDER=$home/ PLASMORIA_SLOW_FSYNC_MS=150 PLASMORIA_SLOW_FSYNC_LOG=$log

# The game's temporary files: any hidden .tmp but the old form planted before the mark.
temporaries() { find "$home" -name '.*.tmp' -newer "$out/planted"; }
no_temporaries() { [ -z "$(temporaries)" ]; }
some_temporary() { [ -n "$(temporaries)" ]; }
# Writes begun: each temporary file's fsync.
writes() { awk '/^begin .*\.tmp$/ {n++} END {print n + 0}' "$log"; }
settings_whole() {
    local file=$player_config/plasmoria/settings muted
    [ -e "$file" ] || return 0
    for muted in yes no; do
        printf '%s\n' "# Plasmoria's settings, one \"key value\" a line." "muted $muted" "full-screen no" "speed 100" "calm-motion no" |
            cmp -s - "$file" && return 0
    done
    return 1
}
# A PNG is whole when its last chunk, IEND, is there in full.
pages_whole() {
    local page
    for page in "$XDG_PICTURES_DIR"/Plasmoria/*.png; do
        [ -e "$page" ] || continue
        [ "$(tail -c 12 "$page" | od -An -tx1 | tr -d ' \n')" = 0000000049454e44ae426082 ] || {
            echo "$page"
            return 1
        }
    done
}

# What is not the game's, to stay: a name like the game's in an older form, and another
# file. Then, after the mark, a dead writer's temporary file.
plant() {
    echo left >"$player_data/plasmoria/.bests.$$-1.tmp"
    echo notes >"$player_data/plasmoria/notes.tmp"
    sleep 0.01 &
    local dead=$!
    wait "$dead"
    touch "$out/planted"
    echo "best 1 2 3" >"$player_data/plasmoria/.bests.$dead-0123456789abcdef.tmp"
}
plant

start() {  # [PRELOAD]: the game started, its main loop running, its start's sweep done
    LD_PRELOAD=${1:-} launch_game
    wait_for_window
    eventually is_position 100,100 || fail "window is at $(position), not 100,100"
    eventually no_temporaries || fail "the start left $(temporaries)"
    settings_whole || fail "the settings are not whole: $(cat "$player_config/plasmoria/settings")"
    local broken
    broken=$(pages_whole) || fail "a page is not whole: $broken"
}

round=0
leftovers=0
page_leftovers=0
while [ "$(writes)" -lt 50 ]; do
    round=$((round + 1))
    [ "$round" -le 30 ] || fail "50 writes took more than 30 starts ($(writes) begun)"
    start "$shim"
    xdotool mousemove --window "$wid" 1010 10 click 1 click 1
    key=m
    if [ $((round % 4)) -eq 0 ]; then
        key=s
        xdotool key l
    fi
    # Keys until five writes have begun in this start and one is in flight, a minute at most.
    goal=$(($(writes) + 5))
    deadline=$((SECONDS + 60))
    until [ "$(writes)" -ge "$goal" ] && some_temporary; do
        [ "$SECONDS" -lt "$deadline" ] || fail "round $round: $(writes) writes of $goal began (key $key)"
        xdotool key "$key"
        sleep 0.1
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    if some_temporary; then
        leftovers=$((leftovers + 1))
        [ "$key" = s ] && page_leftovers=$((page_leftovers + 1))
    fi
done
# The kills left files to remove, pages' among them: the starts above had something to do.
[ "$leftovers" -ge $((round / 2)) ] || fail "only $leftovers of $round kills left a temporary file"
[ "$page_leftovers" -ge 1 ] || fail "no kill left a page's temporary file"

start
[ -f "$player_data/plasmoria/.bests.$$-1.tmp" ] || fail "a file of an old form was removed"
[ -f "$player_data/plasmoria/notes.tmp" ] || fail "a file not the game's was removed"
xdotool key Escape
expect_exit_zero "Escape"
echo "PASS: $round starts after kills during $(writes) writes ($leftovers left temporary files) found none left and every kept file whole"
