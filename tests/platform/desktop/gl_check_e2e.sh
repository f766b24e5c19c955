#!/usr/bin/env bash
# A GL that cannot draw the lens says so before the title: with a preloaded GLX whose
# windows have no stencil buffer (tests/tools/no_stencil_shim.cpp), and again with its
# GL_VERSION empty as well, the game prints exactly one line naming the problem and
# LIBGL_ALWAYS_SOFTWARE=1, and ends with status 1 within ten seconds, without a title.
# Runs on a virtual X server of its own (Xvfb).
# Usage: gl_check_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR   (run from the repository root)
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/gl_check
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
export PLASMORIA_SETUP_TIMES=1  # the set-up names its steps: none may follow the window's
shim=$(dirname "$2")/no_stencil_shim.so
[ -f "$shim" ] || { echo "FAIL: no $shim"; exit 1; }
pid=""
wid=""
xpid=""
wmpid=""
failure_shot=none
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT
start_x 1280x1024

# check WHAT LINE_PATTERN [ENVIRONMENT...]: the game under the shim ends with status 1 and
# the one line (set-up timings aside), and no set-up step past the window.
check() {
    local what=$1 pattern=$2
    shift 2
    (export LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$shim" "$@" && exec "$game" >"$out/stdout.txt" 2>"$out/stderr.txt") &
    pid=$!
    await_exit "$what: the game still runs"
    [ "$status" -eq 1 ] || fail "$what: the game ended with status $status"
    grep -v '^plasmoria: set-up ' "$out/stderr.txt" >"$out/lines.txt"
    [ "$(wc -l <"$out/lines.txt")" -eq 1 ] || fail "$what: not exactly one line on stderr: $(cat "$out/lines.txt")"
    grep -Eqx "$pattern" "$out/lines.txt" || fail "$what: the line is '$(cat "$out/lines.txt")'"
    grep -q '^plasmoria: set-up title ' "$out/stderr.txt" && fail "$what: the title was loaded"
    echo "$what: $(cat "$out/lines.txt")"
}

check "no stencil buffer" \
    'plasmoria: the OpenGL window has 0 stencil bits, and the lens needs 8; try LIBGL_ALWAYS_SOFTWARE=1 .*'
check "no stencil and an empty GL_VERSION" \
    'plasmoria: OpenGL gives no version \(GL_VERSION is empty\).*; try LIBGL_ALWAYS_SOFTWARE=1 .*' \
    PLASMORIA_SHIM_EMPTY_VERSION=1
echo "PASS: no stencil buffer and an empty GL_VERSION each end the game with one line and status 1"
