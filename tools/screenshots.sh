#!/usr/bin/env bash
# Makes the pictures in docs/: docs/screenshot-play.png is the play field of the built game,
# taken once the stream has carried cells into the lens. Run by `make screenshots` on a
# private virtual X server. Usage: tools/screenshots.sh PLASMORIA   (from the repository root)
set -eu
game=$(realpath "$1")
: "${DISPLAY:?needs an X display (make screenshots starts Xvfb)}"
export SDL_AUDIODRIVER=dummy
"$game" >/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wid=""
for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name '^Plasmoria$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.2
done
[ -n "$wid" ] || { echo "screenshots: no game window" >&2; exit 1; }
sleep 3  # the set-up behind the early title
xdotool mousemove --window "$wid" 512 700 click 1
sleep 1
xdotool click 1
sleep 25  # the stream needs this long to fill the lens
import -window "$wid" docs/screenshot-play.png
xdotool key --window "$wid" Escape
wait "$pid"
trap - EXIT
echo "docs/screenshot-play.png: $(identify -format '%wx%h' docs/screenshot-play.png)"
