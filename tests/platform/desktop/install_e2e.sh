#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts it from another folder: the files
# land where the desktop looks for them and validate, --version and --help answer without
# a display, the game, started in a folder with empty images/ and audio/, passes that
# folder over, finds its own pictures and music and shows its title, Escape ends it
# with status 0 after play; a copy of the program with no data anywhere says so in one line and
# fails at once. That copy is built without a compiled-in data path (plasmoria_no_installed_data),
# so the answer is the same whether or not the game is installed on this machine.
# Runs on a virtual X server of its own (Xvfb).
# Usage: install_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR
set -u
game=$1
out=$3/install
build_dir=$(cd "$(dirname "$game")" && pwd)
app_id=io.github.plasmoria.Plasmoria

rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d /tmp/plasmoria_install_XXXXXX)
pid=""
wid=""
xpid=""
wmpid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
cleanup() {
    stop_all
    rm -rf "$tmp"
}
trap cleanup EXIT
start_x 1280x1024
# Every log in the artifact folder, not only the game's stderr.
fail() {
    echo "FAIL: $*"
    for f in "$out"/*.txt; do [ -f "$f" ] && { echo "--- $f:"; cat "$f"; }; done
    exit 1
}

prefix=$tmp/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$out/install.txt" 2>&1 || fail "cmake --install failed"

for f in bin/plasmoria share/plasmoria/images/titlescreen.png share/plasmoria/images/icon.png \
         share/plasmoria/audio/backgroundmusic.mp3 share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/man/man6/plasmoria.6; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/plasmoria" ] || fail "the installed program is not executable"
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has another size"
done
desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" >"$out/desktop-file-validate.txt" 2>&1 || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$out/appstreamcli.txt" 2>&1 ||
    fail "the metainfo does not validate"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"

# --version and --help answer before GLUT starts: no display needed.
elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || fail "cannot enter $elsewhere"
version=$(env -u DISPLAY "$prefix/bin/plasmoria" --version 2>"$out/version-stderr.txt") || fail "--version failed"
version=${version%%$'\n'*}
echo "$version" | grep -Eqx 'plasmoria [0-9]+\.[0-9]+\.[0-9]+' || fail "--version printed '$version' first"
grep -q "<release version=\"${version#plasmoria }\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo has no release entry for $version"
env -u DISPLAY "$prefix/bin/plasmoria" --help >"$out/help.txt" 2>&1 || fail "--help failed"
head -n 1 "$out/help.txt" | grep -q '^Usage: plasmoria' || fail "--help printed no usage line"

# The installed game, started from a folder with empty images/ and audio/ folders (a
# stranger's, not the game's data), with the music written to a file.
mkdir -p "$elsewhere/images" "$elsewhere/audio"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$tmp/music.raw launch_game "$prefix/bin/plasmoria"
wait_for_window "the installed game"
settled_shot "$out/title.png" || fail "the title never stood still (see $out/title.png)"
read -r mean spread < <(convert "$out/title.png" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:)
awk -v m="$mean" -v s="$spread" 'BEGIN {exit !(m < 0.8 && s > 0.02)}' ||
    fail "the title screen is not shown (grey mean $mean, spread $spread)"
xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "the window class is not $wm_class: $(xprop -id "$wid" WM_CLASS)"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64x64 icon"
[ -s "$tmp/music.raw" ] || fail "no sound was written"
[ "$(tr -d '\0' <"$tmp/music.raw" | head -c 1 | wc -c)" -eq 1 ] || fail "the sound written is silence"

# Two presses: the instructions, then the play field.
xdotool mousemove --window "$wid" 512 700 click 1
shot_until "$out/instructions.png" differs_from "$out/title.png" 0.05 || fail "a press did not leave the title"
settled_shot "$out/instructions.png" || fail "the instructions never stood still"
xdotool click 1
shot_until "$out/play.png" differs_from "$out/instructions.png" 0.05 ||
    fail "the play field did not follow the instructions (difference $(difference "$out/instructions.png" "$out/play.png"))"

xdotool key --window "$wid" Escape
await_exit "the game still runs after Escape"
[ "$status" -eq 0 ] || fail "the installed game ended with status $status"
grep -q 'plasmoria:' "$out/stderr.txt" && fail "the installed game reported a problem"

# The program alone, with no data beside it or in its prefix; built without the compiled-in
# path, which a game installed on this machine would answer.
lonely_program=$(dirname "$2")/plasmoria_no_installed_data
[ -x "$lonely_program" ] || fail "no $lonely_program"
mkdir -p "$tmp/lonely/bin" "$tmp/empty"
cp "$lonely_program" "$tmp/lonely/bin/plasmoria"
cd "$tmp/empty" || fail "cannot enter $tmp/empty"
timeout 10 "$tmp/lonely/bin/plasmoria" >"$out/lonely-stdout.txt" 2>"$out/lonely-stderr.txt"
status=$?
[ "$status" -ne 124 ] || fail "the program ran without data beside it"
[ "$status" -ne 0 ] || fail "the program without data ended with status 0"
[ "$(wc -l <"$out/lonely-stderr.txt")" -eq 1 ] || fail "the program without data did not print exactly one line"
grep -qx "plasmoria: .*$tmp/empty (no images/titlescreen.png, .*), $tmp/lonely/bin (no images/.*) or $tmp/lonely/share/plasmoria (no such folder)" \
    "$out/lonely-stderr.txt" || fail "the line does not name where it looked and what each place lacked"
[ ! -s "$out/lonely-stdout.txt" ] || fail "the program without data printed on stdout"

echo "PASS: installed files valid, --version and --help, game from a folder with empty images/ and audio/ with its own pictures and music, one line without data"
