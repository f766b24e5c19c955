#!/usr/bin/env bash
# Data files that could hang the game or fill the terminal: with stderr closed (2>&-) and
# a damaged picture the game still answers Escape; a FIFO in place of the chime or a
# picture is refused in one line without blocking, and the game reaches its title and
# ends with status 0 on Escape; a FIFO or a folder in place of the music makes the folder
# no data folder, and the game plays from its own.
# Runs on a virtual X server of its own (Xvfb).
# Usage: bad_files_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/bad_files
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # the sound output opens, so the music and the chime are read
corpus=$PWD/tests/data/png_corpus
[ -f "$corpus/truncated.png" ] || { echo "FAIL: $corpus/truncated.png is missing"; exit 1; }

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

fresh_data() {
    rm -rf "$data/images" "$data/audio"
    cp -r images "$data/images"
    cp -r audio "$data/audio"
}

# The title comes on screen, once drawn: not one flat colour.
title_shows() { above "$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)" 0.02; }
expect_title() {
    shot_until "$out/title.png" title_shows ||
        fail "$1: no title on screen (spread $(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:))"
}

# Ends a round: Escape, status 0 and exactly the expected line on stderr.
escape_and_expect_line() {
    local what=$1 line=$2
    xdotool key --window "$wid" Escape
    await_exit "$what: the game still runs after Escape"
    [ "$status" -eq 0 ] || fail "$what: the game ended with status $status"
    [ "$(wc -l <"$out/stderr.txt")" -eq 1 ] || fail "$what: not exactly one line on stderr"
    grep -qxF "$line" "$out/stderr.txt" || fail "$what: expected the line '$line'"
}

# stderr closed: the damaged picture's line has nowhere to go, and must not go into the
# X connection (which would take fd 2 when nothing holds it).
fresh_data
cp "$corpus/truncated.png" "$data/images/bubble.png"
(cd "$data" && exec "$game" >"$out/stdout.txt" 2>&-) &
pid=$!
wid=""
wait_for_main_loop "stderr closed: "
xdotool key --window "$wid" Escape
await_exit "stderr closed: the game does not answer Escape"
[ "$status" -eq 0 ] || fail "stderr closed: the game ended with status $status"

rounds=(
    "fifo:audio/chime.wav:cannot load ./audio/chime.wav: not a regular file (a FIFO)"
    "fifo:images/bubble.png:cannot load images/bubble.png: not a regular file (a FIFO)"
)
for round in "${rounds[@]}"; do
    IFS=: read -r kind file line <<<"$round"
    fresh_data
    rm -f "$data/$file"
    if [ "$kind" = fifo ]; then mkfifo "$data/$file"; else mkdir "$data/$file"; fi
    launch_game
    wait_for_main_loop "a $kind as $file: "
    expect_title "a $kind as $file"
    escape_and_expect_line "a $kind as $file" "plasmoria: $line"
done

# The music is one of the files a data folder must hold: with a FIFO or a folder in its
# place the folder is passed over without waiting, and the game plays from its own folder
# (the build folder links the checkout's data there), saying nothing.
for kind in fifo folder; do
    fresh_data
    rm -f "$data/audio/backgroundmusic.mp3"
    if [ "$kind" = fifo ]; then mkfifo "$data/audio/backgroundmusic.mp3"; else mkdir "$data/audio/backgroundmusic.mp3"; fi
    launch_game
    wait_for_main_loop "a $kind as the music: "
    expect_title "a $kind as the music"
    [ "$(readlink "/proc/$pid/cwd")" = "$(dirname "$game")" ] ||
        fail "a $kind as the music: the game reads its data in $(readlink "/proc/$pid/cwd"), not beside itself"
    xdotool key --window "$wid" Escape
    expect_exit_zero "a $kind as the music"
    [ -s "$out/stderr.txt" ] && fail "a $kind as the music: the game printed $(cat "$out/stderr.txt")"
done

echo "PASS: Escape answered with stderr closed; a FIFO as chime or picture refused in one line; a FIFO or folder as music passes the folder over"
