// SetupTimer: steady-clock spans between the named start-up steps.
#include "game/setup_timer.h"

#include <cstdio>
#include <cstdlib>

SetupTimer::SetupTimer()
    : enabled(std::getenv("PLASMORIA_SETUP_TIMES") != nullptr), last(std::chrono::steady_clock::now()) {}

SetupTimer& SetupTimer::instance() {
    static SetupTimer timer;
    return timer;
}

void SetupTimer::step(const char* name) {
    if (!enabled || done) return;
    const auto now = std::chrono::steady_clock::now();
    std::fprintf(stderr, "plasmoria: set-up %s %.1f ms\n", name,
                 std::chrono::duration<double, std::milli>(now - last).count());
    // Uses the time read before the print, so the cost of printing falls into the next step.
    last = now;
}

void SetupTimer::firstFrameShown() {
    // Must precede setting done, because step returns at once when done is set and the last span
    // would go unreported.
    step("first-frame");
    done = true;
}
