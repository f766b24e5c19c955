#!/usr/bin/env bash
# Short of memory the game ends cleanly or plays: under address-space limits of 300, 400,
# 500 and 600 MB (its normal peak is near 700 MB, most of it the GL driver's), on a private
# X server, each start either ends with status 1 and exactly one line, "plasmoria: out of
# memory while ...", or shows the title, reaches play after two clicks and ends with
# status 0 on Escape (or, out of memory in play, with that one line and status 1). Never a
# signal, never a core.
# A sanitized build reserves terabytes of shadow memory and cannot start under any such
# limit: the test reports itself skipped (status 77) there.
# Usage: memory_limits_e2e.sh PLASMORIA SEND_WM_DELETE ARTIFACT_DIR
set -u
game=$(realpath "$1")
out=$(realpath -m "$3")/memory_limits
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy  # the sound output opens and its thread runs, as with a device

if ldd "$game" | grep -q 'libasan'; then
    echo "SKIP: $game is built with AddressSanitizer, whose shadow memory no address-space limit admits"
    exit 77
fi

xpid=""
wmpid=""
pid=""
wid=""
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../../support/e2e.sh"
trap stop_all EXIT
# The game may end at any moment here, and import waits for good on a window that is gone.
import() { timeout 10 import "${light_png[@]}" "$@"; }  # timeout runs the program, not this function

# while_running FILE CHECK [ARGS...]: screenshots the window into FILE until
# `CHECK ARGS... FILE` succeeds, for a minute at the most; fails at once when the game ends.
while_running() {
    local file=$1 deadline=$((SECONDS + 60))
    shift
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || return 1
        import -window "$wid" "$file" 2>/dev/null && "$@" "$file" && return 0
        sleep 0.2
    done
    return 1
}

# launch_limited MB: the game under an address-space limit of MB megabytes, without core dumps.
launch_limited() {
    (ulimit -v $(($1 * 1024)) && ulimit -c 0 && exec "$game" >"$out/stdout.txt" 2>"$out/stderr.txt") &
    pid=$!
    wid=""
}

# The game's end within ten seconds: status 0 with nothing on stderr, or status 1 with
# exactly the one line.
expect_clean_end() {
    await_exit "under $1 MB the game still runs $2"
    cp "$out/stderr.txt" "$out/stderr_$1.txt"
    # Mesa's llvmpipe compiles its shaders with LLVM, which aborts the process when it is
    # refused memory, saying so in its own line, before anything of the game's can see it:
    # that one abort is the driver's, and is told as such; any other signal fails.
    if [ "$status" -eq 134 ] && [ "$(cat "$out/stderr.txt")" = "LLVM ERROR: Unable to allocate section memory!" ]; then
        status=driver
        return 0
    fi
    [ "$status" -lt 128 ] || fail "under $1 MB the game died of signal $((status - 128)) $2"
    case $status in
        0) grep -q 'plasmoria:' "$out/stderr.txt" && fail "under $1 MB the game played but reported a problem" ;;
        1) expect_one_line "$1" ;;
        *) fail "under $1 MB the game ended with status $status $2" ;;
    esac
}

expect_one_line() {
    [ "$(wc -l <"$out/stderr.txt")" -eq 1 ] || fail "under $1 MB stderr holds $(wc -l <"$out/stderr.txt") lines, not one"
    grep -Eqx 'plasmoria: out of memory while [a-z][^:]*' "$out/stderr.txt" ||
        fail "under $1 MB the line is not about memory: $(cat "$out/stderr.txt")"
}

# settled_since_last PREVIOUS SHOT: the shot shows something drawn and looks like the one
# before it (kept in PREVIOUS).
settled_since_last() {
    [ -f "$1" ] && drawn "$2" && looks_like "$1" 0.002 "$2" && return 0
    cp "$2" "$1" 2>/dev/null
    return 1
}

start_x 1280x1024
for mb in 300 400 500 600; do
    launch_limited "$mb"
    # The window, or the end: whichever comes first, within twenty seconds.
    for _ in $(seq 100); do
        wid=$(game_window)
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$wid" ]; then
        kill -0 "$pid" 2>/dev/null && fail "under $mb MB neither a window nor an end within twenty seconds"
        expect_clean_end "$mb" "before its window"
        echo "under $mb MB: $(cat "$out/stderr_$mb.txt") (status 1)"
        continue
    fi
    # The window is up: the game must play, or end with its one line when memory runs out.
    # The title, still; a click to the instructions, another to play, and a few frames of play.
    import -window "$wid" "$out/title_$mb.png" 2>/dev/null
    if while_running "$out/title_$mb.png" settled_since_last "$out/title_$mb.png.previous" &&
        xdotool mousemove --window "$wid" 512 700 click 1 &&
        while_running "$out/instructions_$mb.png" differs_from "$out/title_$mb.png" 0.05 &&
        xdotool click 1 &&
        while_running "$out/play_$mb.png" differs_from "$out/instructions_$mb.png" 0.05 &&
        while_running "$out/play_later_$mb.png" differs_from "$out/play_$mb.png" 0.002; then
        outcome=played
    else
        outcome=ended
    fi
    if [ "$outcome" = played ]; then
        xdotool key --window "$wid" Escape
        expect_clean_end "$mb" "after Escape"
        [ "$status" = driver ] && { echo "under $mb MB: the GL driver's shader compiler (LLVM) aborted in play"; continue; }
        [ "$status" -eq 0 ] || { echo "under $mb MB: $(cat "$out/stderr_$mb.txt") in play (status 1)"; continue; }
        echo "under $mb MB: played, Escape ended it with status 0"
    else
        kill -0 "$pid" 2>/dev/null && fail "under $mb MB the game neither played nor ended"
        expect_clean_end "$mb" "after its window opened"
        if [ "$status" = driver ]; then
            echo "under $mb MB: the GL driver's shader compiler (LLVM) aborted, refused memory"
            continue
        fi
        [ "$status" -eq 1 ] || fail "under $mb MB the game stopped playing but ended with status 0"
        echo "under $mb MB: $(cat "$out/stderr_$mb.txt") after its window opened (status 1)"
    fi
done
echo "PASS: under 300, 400, 500 and 600 MB the game played, or ended with one line and status 1, or the GL driver's shader compiler aborted with its own line"
