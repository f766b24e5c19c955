#!/usr/bin/env bash
# Runs every benchmark in the build folder, then the start-up and idle measurements.
# Needs an X display (make bench starts Xvfb). Usage: run-benchmarks.sh BUILD_DIR
set -u
build=${1:-build}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
status=0
# A build configured without PLASMORIA_BENCH has none of them (make bench turns it on).
if ! compgen -G "$build/bench/*_bench" >/dev/null; then
    echo "no benchmarks in $build/bench: configure with -DPLASMORIA_BENCH=ON (make bench does)" >&2
    exit 1
fi
for b in "$build"/bench/*_bench; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" || status=1
done
# The play frame full screen on a 1920x1080 monitor, drawn with the 2x set of pictures.
if [ -x "$build/bench/frame_bench" ]; then
    echo "== frame_bench 1920 1080"
    "$build/bench/frame_bench" 1920 1080 || status=1
fi
echo "== start-up"
bench/startup/startup_bench.sh "$build" 10 || status=1
echo "== idle"
bench/idle/idle_cpu.sh "$build/plasmoria" 10 || status=1
# The browser build only when it was built (make web) and its test tools are installed.
echo "== web"
if [ -d node_modules/puppeteer-core ]; then
    node bench/web/first_frame.mjs "${BUILD_WEB_DIR:-build-web}" 10 || status=1
    node bench/frames/frame_rate.mjs "$build" "${BUILD_WEB_DIR:-build-web}" 4 5 || status=1
else
    echo "first title frame: skipped, puppeteer-core not installed (make test-web installs it)"
fi
exit $status
