#!/usr/bin/env bash
# Data files that could hang the game or fill the terminal: with stderr closed (2>&-) and
# a damaged picture the game still answers Escape; a FIFO in place of the music, the
# chime or a picture, and a folder in place of the music, are each refused in one line
# without blocking, and the game reaches its title and ends with status 0 on Escape.
# Usage: bad_files_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/bad_files
rm -rf "$out"
mkdir -p "$out"
: "${DISPLAY:?the end-to-end test needs an X display (make test starts Xvfb)}"
export SDL_AUDIODRIVER=dummy  # the sound output opens, so the music and the chime are read
corpus=$PWD/tests/data/png_corpus
[ -f "$corpus/truncated.png" ] || { echo "FAIL: $corpus/truncated.png is missing"; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pid=""
wid=""
game_dir=$data
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"

fresh_data() {
    rm -rf "$data/images" "$data/audio"
    cp -r images "$data/images"
    cp -r audio "$data/audio"
}

# The title is on screen: not one flat colour.
expect_title() {
    import -window "$wid" "$out/title.png" || fail "$1: no screenshot"
    local spread
    spread=$(convert "$out/title.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN {exit !(s > 0.02)}' || fail "$1: no title on screen (spread $spread)"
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
    "fifo:audio/backgroundmusic.mp3:cannot play ./audio/backgroundmusic.mp3: not a regular file (a FIFO)"
    "fifo:audio/chime.wav:cannot load ./audio/chime.wav: not a regular file (a FIFO)"
    "fifo:images/bubble.png:cannot load images/bubble.png: not a regular file (a FIFO)"
    "folder:audio/backgroundmusic.mp3:cannot play ./audio/backgroundmusic.mp3: not a regular file (a folder)"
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

echo "PASS: Escape answered with stderr closed; a FIFO as music, chime or picture and a folder as music each refused in one line"
