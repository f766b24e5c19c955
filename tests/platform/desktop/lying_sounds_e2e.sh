#!/usr/bin/env bash
# Sound files that lie cost the game nothing: in a copy of the data folder, a 2,044-byte
# chime claiming 1 Hz and a byte rate of 0xFFFFFFFF (once 8 s of start-up and 817 MB),
# and then a 1 GiB sparse backgroundmusic.mp3 (once 7 s and 1.2 GB), are each refused in
# one line; the set-up step that loads the sounds takes under a second, the game's peak
# resident memory stays under 300 MB, and it reaches its title and ends with status 0.
# Runs on a virtual X server of its own (Xvfb).
# Usage: lying_sounds_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/lying_sounds
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # the sound output opens, so the music and the chime are read

data=$(mktemp -d)
pid=""
wid=""
xpid=""
wmpid=""
game_dir=$data
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap 'stop_all; rm -rf "$data"' EXIT
start_x 1280x1024
game_args=(--setup-times)  # the set-up names its steps with their times

fresh_data() {
    rm -rf "$data/images" "$data/audio"
    cp -r images "$data/images"
    cp -r audio "$data/audio"
}

# le VALUE BYTES: VALUE as BYTES little-endian bytes on stdout.
le() {
    local i escapes=""
    for ((i = 0; i < $2; i++)); do escapes+=$(printf '\\x%02x' $((($1 >> (8 * i)) & 255))); done
    printf '%b' "$escapes"
}

# PCM, mono, 1 frame a second, 0xFFFFFFFF bytes a second, 1-byte frames of 8 bits, and
# 2,000 bytes of data: 2,044 bytes in all.
lying_chime() {
    {
        printf 'RIFF'; le 2036 4; printf 'WAVEfmt '; le 16 4
        le 1 2; le 1 2; le 1 4; le 4294967295 4; le 1 2; le 8 2
        printf 'data'; le 2000 4
        head -c 2000 /dev/zero | tr '\0' '\200'
    } >"$1"
}

# The title is on screen, once drawn: not one flat colour.
title_shows() { above "$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)" 0.02; }

# round WHAT LINE: starts the game on the data folder as it is now and checks the one
# line, the sounds' set-up step, the peak memory, the title and Escape.
round() {
    local what=$1 line=$2 peak_kb step_ms
    launch_game
    wait_for_main_loop "$what: "
    # The peak so far, set-up and the first frames included; read while the game runs.
    peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    [ -n "$peak_kb" ] || fail "$what: no VmHWM for the game"
    shot_until "$out/title.png" title_shows ||
        fail "$what: no title on screen (spread $(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:))"
    xdotool key --window "$wid" Escape
    expect_exit_zero "$what"
    grep -v '^plasmoria: set-up ' "$out/stderr.txt" >"$out/lines.txt"
    [ "$(wc -l <"$out/lines.txt")" -eq 1 ] || fail "$what: not exactly one line on stderr"
    grep -qxF "$line" "$out/lines.txt" || fail "$what: expected the line '$line', not '$(cat "$out/lines.txt")'"
    # The step that opens the music and loads both chimes.
    step_ms=$(awk '/^plasmoria: set-up music-play / {print $4}' "$out/stderr.txt")
    [ -n "$step_ms" ] || fail "$what: the set-up did not time the sounds' step"
    awk -v t="$step_ms" 'BEGIN {exit !(t < 1000)}' || fail "$what: loading the sounds took $step_ms ms"
    [ "$peak_kb" -lt $((300 * 1024)) ] || fail "$what: the game's peak resident memory was $peak_kb kB"
    echo "$what: refused in one line; the sounds' step $step_ms ms, peak resident memory $((peak_kb / 1024)) MB"
}

fresh_data
lying_chime "$data/audio/chime.wav"
[ "$(stat -c %s "$data/audio/chime.wav")" -eq 2044 ] || fail "the lying chime is not 2,044 bytes"
round "a 1 Hz chime claiming 0xFFFFFFFF bytes a second" \
    "plasmoria: cannot load ./audio/chime.wav: a sample rate of 1 Hz (8000 to 192000 Hz are played)"

fresh_data
rm "$data/audio/backgroundmusic.mp3"
truncate -s 1G "$data/audio/backgroundmusic.mp3"
round "a 1 GiB sparse music file" \
    "plasmoria: cannot play ./audio/backgroundmusic.mp3: too large (1073741824 bytes; the music may have at most 33554432)"

echo "PASS: the lying chime and the 1 GiB music each refused in one line, quickly and without the memory they claimed"
