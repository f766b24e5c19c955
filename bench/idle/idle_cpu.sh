#!/usr/bin/env bash
# CPU the game takes on each of its screens: the process's own CPU time (all threads,
# the software renderer's included) over a stretch of seconds, as a share of one core,
# and as a ratio to the title's, the floor measured in the same run. The title redraws
# 15 times a second; play draws every frame; the paused game and the open notebook rest
# (nothing drawn until something changes). The machine's load drifts, so the screens take
# turns, ROUNDS times, each in a game started afresh, and the medians are compared.
# Needs an X display; run from the repository root.
# Usage: idle_cpu.sh PLASMORIA [SECONDS] [ROUNDS]
set -u
game=$1
seconds=${2:-10}
rounds=${3:-3}
: "${DISPLAY:?needs an X display (make bench starts Xvfb)}"
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
# What the game keeps for the player stays here, not in the home of whoever measures.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
trap 'rm -rf "$work"' EXIT
screens=(title instructions play paused notebook)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# until_true SECONDS COMMAND...: runs the command every 0.1 s until it succeeds, for
# SECONDS at the most.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
state_has() { tail -n 1 "$work/state.txt" 2>/dev/null | grep -q -- "$1"; }

# measure SCREEN: prints the CPU ticks the game took over the stretch on that screen.
measure() {
    "$game" --report-state >"$work/state.txt" 2>"$work/stderr.txt" &
    local pid=$! wid=""
    find_window() {
        wid=$(xdotool search --onlyvisible --name '^Plasmoria$' 2>/dev/null | head -n 1)
        [ -n "$wid" ]
    }
    if ! until_true 20 find_window || ! until_true 20 state_has ' streams=1 '; then
        echo "idle: the game did not set up: $(cat "$work/stderr.txt")" >&2
        kill "$pid"
        return 1
    fi
    local keys=()
    case $1 in
        instructions) keys=(Return) ;;
        play) keys=(Return Return) ;;
        paused) keys=(Return Return p) ;;
        notebook) keys=(Return Return l) ;;
    esac
    for key in "${keys[@]}"; do xdotool key --window "$wid" "$key" 2>/dev/null; sleep 0.3; done
    case $1 in
        paused) until_true 10 state_has ' paused=1 ' || { echo "idle: P did not pause" >&2; kill "$pid"; return 1; } ;;
        notebook) until_true 10 state_has ' notebook=1 ' || { echo "idle: L did not open the notebook" >&2; kill "$pid"; return 1; } ;;
    esac
    sleep 1  # the screen's own start (a fade, the first frames) out of the stretch
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo $((after - before))
}

declare -A samples
for round in $(seq "$rounds"); do
    for screen in "${screens[@]}"; do
        used=$(measure "$screen") || exit 1
        samples[$screen]="${samples[$screen]:-} $used"
        awk -v s="$screen" -v d="$used" -v t="$ticks" -v n="$seconds" -v r="$round" \
            'BEGIN {printf "idle round %d %-13s %5.1f %% of a core\n", r, s, 100 * d / t / n}'
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
floor=$(echo "${samples[title]}" | median)
for screen in "${screens[@]}"; do
    m=$(echo "${samples[$screen]}" | median)
    awk -v s="$screen" -v d="$m" -v f="$floor" -v t="$ticks" -v n="$seconds" -v r="$rounds" \
        'BEGIN {printf "idle %-13s %5.1f %% of a core (median of %d, CPU time over %d s), %5.2f x the title\n",
                s, 100 * d / t / n, r, n, (f > 0 ? d / f : 0)}'
done
