#!/usr/bin/env bash
# Start-up: time from exec to the first frame on screen, the game beside a bare GLUT
# program that opens the same window and shows one 1024x1024 picture, taken in turns
# in the same run. Prints both medians and their ratio, then the game's own timing of
# each set-up step (median over the runs). Needs an X display; run from the repository
# root. Usage: startup_bench.sh BUILD_DIR [RUNS]
# With BASELINE=/path/to/another/plasmoria, that binary is timed in the same turns.
set -u
build=$1
runs=${2:-10}
: "${DISPLAY:?needs an X display (make bench starts Xvfb)}"
export SDL_AUDIODRIVER=dummy
probe=$build/bench/first_frame_probe
steps=$(mktemp)
trap 'rm -f "$steps"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

bare=()
game=()
base=()
for _ in $(seq "$runs"); do
    bare+=("$("$probe" "$build/bench/bare_window" images/titlescreen.png)") || exit 1
    game+=("$("$probe" "$build/plasmoria" 2>/dev/null)") || exit 1
    if [ -n "${BASELINE:-}" ]; then base+=("$("$probe" "$BASELINE" 2>/dev/null)") || exit 1; fi
done
bare_median=$(printf '%s\n' "${bare[@]}" | median)
game_median=$(printf '%s\n' "${game[@]}" | median)
echo "start-up, exec to first frame, median of $runs (ms):"
printf '  bare GLUT window  %7.1f   (%s)\n' "$bare_median" "$(printf '%s ' "${bare[@]}")"
printf '  game title        %7.1f   (%s)\n' "$game_median" "$(printf '%s ' "${game[@]}")"
awk -v g="$game_median" -v b="$bare_median" 'BEGIN {printf "  ratio game/bare   %7.2f   (target 1.20 or less)\n", g / b}'
if [ -n "${BASELINE:-}" ]; then
    base_median=$(printf '%s\n' "${base[@]}" | median)
    printf '  baseline game     %7.1f   (%s)\n' "$base_median" "$(printf '%s ' "${base[@]}")"
    awk -v g="$base_median" -v b="$bare_median" 'BEGIN {printf "  ratio base/bare   %7.2f\n", g / b}'
fi
# The whole set-up runs on past the first picture: time its steps in runs of their own,
# each ended once the first frame of the game has been drawn.
for _ in $(seq "$runs"); do
    log=$(mktemp)
    "$build/plasmoria" --setup-times >/dev/null 2>"$log" &
    pid=$!
    for _ in $(seq 300); do grep -q first-frame "$log" && break; sleep 0.02; done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log" >>"$steps"
    rm -f "$log"
done
echo "set-up steps inside the game, median of $runs (ms):"
awk '/^plasmoria: set-up / {print $3, $4}' "$steps" |
    awk '{v[$1] = v[$1] " " $2; if (!($1 in order)) {order[$1] = ++n; name[n] = $1}}
         END {for (i = 1; i <= n; ++i) print name[i] v[name[i]]}' |
    while read -r name values; do
        printf '  %-16s %7.1f\n' "$name" "$(printf '%s\n' $values | median)"
    done
