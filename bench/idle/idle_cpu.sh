#!/usr/bin/env bash
# CPU a resting game takes on its title and instructions screens: the process's own
# CPU time (all threads, the software renderer's included) over a stretch of seconds,
# as a share of one core. Needs an X display; run from the repository root.
# Usage: idle_cpu.sh PLASMORIA [SECONDS]
set -u
game=$1
seconds=${2:-10}
: "${DISPLAY:?needs an X display (make bench starts Xvfb)}"
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # $1: screen name, $2: clicks to reach it
    "$game" >/dev/null 2>&1 &
    local pid=$! wid=""
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Plasmoria$' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    if [ -z "$wid" ]; then echo "idle: no window"; kill "$pid"; return 1; fi
    sleep 1
    for _ in $(seq "$2"); do xdotool mousemove --window "$wid" 500 400 click 1; sleep 0.3; done
    sleep 1
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null
    awk -v s="$1" -v d=$((after - before)) -v t="$ticks" -v n="$seconds" \
        'BEGIN {printf "idle %-13s %5.1f %% of a core (CPU time over %d s)\n", s, 100 * d / t / n, n}'
}

measure title 0
measure instructions 1
