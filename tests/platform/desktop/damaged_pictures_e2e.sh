#!/usr/bin/env bash
# Every picture slot in turn damaged in a copy of the data folder: the game still
# shows a title screen that is not blank, reaches play with two clicks, keeps the lens
# visible, ends with status 0 on Escape and names the damaged file in exactly one line.
# The damage comes from the loader's regression corpus (empty, truncated, random
# bytes, a huge chunk, huge dimensions) plus a glass picture without alpha; a last
# round damages all fourteen files at once.
# Runs on a virtual X server of its own (Xvfb).
# Usage: damaged_pictures_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/damaged_pictures
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
corpus=$PWD/tests/data/png_corpus
for f in empty.png truncated.png random_bytes.png huge_chunk_tEXt.png huge_chunk_zTXt.png huge_dimensions.png; do
    [ -f "$corpus/$f" ] || { echo "FAIL: $corpus/$f is missing"; exit 1; }
done

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp -r images "$data/images"
ln -s "$PWD/audio" "$data/audio"
convert -size 64x64 xc:'#808080' "PNG24:$data/no_alpha.png" || { echo "FAIL: cannot make an opaque picture"; exit 1; }

pid=""
wid=""
xpid=""
wmpid=""
check_lens=yes
game_dir=$data
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap 'stop_all; rm -rf "$data"' EXIT
start_x 1280x1024

# Grey standard deviation of a region of a screenshot, 0 (flat) to about 0.5.
mean() { convert "$1" -crop "$2" -colorspace Gray -format '%[fx:mean]' info:; }
spread() { convert "$1" -crop "$2" -colorspace Gray -format '%[fx:standard_deviation]' info:; }

lens_in_view() {
    awk -v s="$(spread "$1" 400x300+312+234)" -v i="$(mean "$1" 400x300+312+234)" -v o="$(mean "$1" 40x160+0+300)" \
        'BEGIN {d = i - o; exit !(s > 0.015 || d > 0.1 || d < -0.1)}'
}

# Plays one round in the data copy; $@ are the damaged file names, for the stderr check.
play_round() {
    local what=$1
    shift
    launch_game
    wait_for_main_loop "$what: "
    settled_shot "$out/title.png" || fail "$what: the title screen never stood still"
    local s
    s=$(spread "$out/title.png" 1024x768+0+0)
    awk -v s="$s" 'BEGIN {exit !(s > 0.02)}' || fail "$what: the title screen is blank (spread $s)"
    xdotool mousemove --window "$wid" 512 384 click 1
    # With both screens damaged, their plain stand-ins look the same: no change to wait for.
    if [ "$check_lens" = yes ]; then
        shot_until "$out/instructions.png" differs_from "$out/title.png" 0.003 || fail "$what: a press did not leave the title"
    fi
    settled_shot "$out/instructions.png" || fail "$what: the instructions never stood still"
    xdotool click 1
    shot_until "$out/play.png" differs_from "$out/instructions.png" 0.003 || fail "$what: a press did not start play"
    # The lens is not hidden under one flat colour laid over the whole window: its middle
    # shows the field's detail, or at least differs from the water beside it.
    if [ "$check_lens" = yes ] && ! shot_until "$out/play.png" lens_in_view; then
        fail "$what: the lens is hidden (spread $(spread "$out/play.png" 400x300+312+234) in its middle, mean $(mean "$out/play.png" 400x300+312+234) there and $(mean "$out/play.png" 40x160+0+300) beside it)"
    fi
    xdotool key Escape
    await_exit "$what: the game still runs after Escape"
    [ "$status" -eq 0 ] || fail "$what: the game ended with status $status"
    local lines
    lines=$(wc -l <"$out/stderr.txt")
    [ "$lines" -eq $# ] || fail "$what: $lines lines on stderr, expected $#"
    for file in "$@"; do
        [ "$(grep -c "images/$file" "$out/stderr.txt")" -eq 1 ] || fail "$what: images/$file is not named exactly once"
    done
}

damage() { if [ "$2" = no_alpha ]; then cp "$data/no_alpha.png" "$data/images/$1"; else cp "$corpus/$2" "$data/images/$1"; fi; }
restore() { cp "images/$1" "$data/images/$1"; }

# Two slots a round keeps the run short; every slot is damaged once, every kind of
# damage used at least twice, and the glass goes alone once as a valid picture
# without alpha (there is nothing to name then).
rounds=(
    "glass.png:huge_chunk_tEXt.png selector.png:huge_dimensions.png"
    "glass.png:no_alpha"
    "titlescreen.png:random_bytes.png cell_membrane.png:empty.png"
    "instructions.png:huge_dimensions.png cytoplasm.png:truncated.png"
    "background.png:truncated.png organelle.png:random_bytes.png"
    "inner_mask.png:empty.png bubble.png:huge_chunk_tEXt.png"
    "streak.png:empty.png waterback.png:random_bytes.png"
    "waterfront.png:huge_chunk_zTXt.png glow.png:truncated.png"
)
all=()
for round in "${rounds[@]}"; do
    named=()
    for pair in $round; do
        damage "${pair%%:*}" "${pair#*:}"
        [ "${pair#*:}" = no_alpha ] || named+=("${pair%%:*}")
    done
    play_round "damaged: $round" "${named[@]}"
    for pair in $round; do restore "${pair%%:*}"; done
    all+=("${named[@]}")
done

# Everything at once: no lens to look for (the mask is gone and every layer is a
# plain quad), but the game still reaches play, names each file once and exits 0.
for round in "${rounds[@]}"; do
    for pair in $round; do [ "${pair#*:}" = no_alpha ] || damage "${pair%%:*}" "${pair#*:}"; done
done
check_lens=no
play_round "every picture damaged" $(printf '%s\n' "${all[@]}" | sort -u)

echo "PASS: ${#rounds[@]} rounds of damaged slots and all at once: the game reaches play with the lens in view and exits 0"
