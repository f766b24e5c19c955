#!/usr/bin/env bash
# The real program's command line, as a shell sees it: -h is --help, which names the
# metainfo's home page and bug tracker; a failed write of either text or the version
# ends with status 1 and one line; an argument neither the game nor GLUT knows ends with
# status 2 and one line before anything else happens (it runs from an empty folder,
# where the data search would fail with another line, and with a display at hand, where
# a window would open).
# Runs on a virtual X server of its own (Xvfb).
# Usage: command_line_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/command_line
rm -rf "$out"
mkdir -p "$out"
metainfo=packaging/io.github.plasmoria.Plasmoria.metainfo.xml
home_page=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
bug_tracker=$(sed -n 's|.*<url type="bugtracker">\(.*\)</url>.*|\1|p' "$metainfo")
tmp=$(mktemp -d /tmp/plasmoria_command_line_XXXXXX)
pid=""
wid=""
xpid=""
wmpid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
fail() { echo "FAIL: $*"; exit 1; }
trap 'stop_all; rm -rf "$tmp"' EXIT
start_x 1280x1024
cd "$tmp" || exit 1

# run ARGS...: runs the program for at most ten seconds; sets status, with its output in
# $out/stdout.txt and $out/stderr.txt.
run() {
    timeout 10 "$game" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt"
    status=$?
}

run --help
[ "$status" -eq 0 ] || fail "--help ended with status $status"
cp "$out/stdout.txt" "$out/help.txt"
run -h
[ "$status" -eq 0 ] || fail "-h ended with status $status"
cmp -s "$out/stdout.txt" "$out/help.txt" || fail "-h printed something else than --help"
[ -n "$home_page" ] && [ -n "$bug_tracker" ] || fail "the metainfo names no home page or bug tracker"
grep -qxF "Home page: $home_page" "$out/help.txt" || fail "--help does not name the metainfo's home page"
grep -qxF "Report bugs at: $bug_tracker" "$out/help.txt" || fail "--help does not name the metainfo's bug tracker"

for option in --help -h --version; do
    timeout 10 "$game" "$option" >/dev/full 2>"$out/stderr.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "$option into a full disk ended with status $status"
    [ "$(wc -l <"$out/stderr.txt")" -eq 1 ] || fail "$option into a full disk printed $(wc -l <"$out/stderr.txt") lines"
    grep -qx 'plasmoria: write error: No space left on device' "$out/stderr.txt" ||
        fail "$option into a full disk said: $(cat "$out/stderr.txt")"
done

while IFS='|' read -r line args; do
    # shellcheck disable=SC2086
    run $args
    [ "$status" -eq 2 ] || fail "'$args' ended with status $status"
    [ ! -s "$out/stdout.txt" ] || fail "'$args' printed on stdout"
    [ "$(cat "$out/stderr.txt")" = "$line" ] || fail "'$args' said: $(cat "$out/stderr.txt")"
done <<'CASES'
plasmoria: unknown option '--bogus'; see plasmoria --help|--bogus
plasmoria: unknown option '--bogus'; see plasmoria --help|-sync --bogus --help
plasmoria: option '-display' needs an argument; see plasmoria --help|-display
plasmoria: unexpected argument 'now'; see plasmoria --help|-iconic now
CASES

echo "PASS: -h, failed writes, unknown options"
