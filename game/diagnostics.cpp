// Diagnostics: one line a step or a change, flushed at once, so that a test reading the
// output sees it while the game runs.
#include "game/diagnostics.h"

#include <cmath>
#include <cstdio>

#include "render/say_line.h"

// Starts the clock for the first set-up step. Each setupStep reports the time since the one
// before, and the first endOfFrame closes the series. After that endOfFrame compares the frame's
// state and held cell, as text, with the last lines printed and prints only what changed.
Diagnostics::Diagnostics() : stepStart(std::chrono::steady_clock::now()) {}

void Diagnostics::setupStep(const char* name) {
    if (!setupTimes || firstFrameDone) return;
    const auto now = std::chrono::steady_clock::now();
    sayLine("set-up %s %.1f ms", name,
                 std::chrono::duration<double, std::milli>(now - stepStart).count());
    // Uses the moment taken before printing, so the time spent writing this line counts towards
    // the next step.
    stepStart = now;
}

void Diagnostics::endOfFrame(const FrameSnapshot& frame) {
    if (!firstFrameDone) {
        // Must come before firstFrameDone is set, as setupStep reports nothing once it is.
        setupStep("first-frame");
        firstFrameDone = true;
    }
    if (reportState && frame.ready) {
        // Indexed by frame.stream, so the order of the names must match its values, 0 to 2.
        static constexpr const char* streamStates[] = {"flowing", "dry", "full"};
        const std::string state = "state paused=" + std::to_string(frame.paused) +
                                  " notebook=" + std::to_string(frame.notebook) + " muted=" +
                                  std::to_string(frame.muted) + " full-screen=" + std::to_string(frame.fullScreen) +
                                  " speed=" + std::to_string(frame.speedPercent) +
                                  " calm=" + std::to_string(frame.calmMotion) +
                                  " stream=" + streamStates[frame.stream] + " streams=" + std::to_string(frame.streams) +
                                  " targets=" + std::to_string(frame.targetA) +
                                  "," + std::to_string(frame.targetB) + " bred=" + std::to_string(frame.bredA) + "," +
                                  std::to_string(frame.bredB);
        if (state != lastState) {
            lastState = state;
            std::printf("%s\n", state.c_str());
            std::fflush(stdout);
        }
    }
    if (!reportHold || !frame.playing) return;
    std::string line = "held 0";
    // No cell held leaves the line at "held 0", so putting a cell down is reported once too.
    if (frame.held != 0) {
        // Rounded to whole units, which also limits the output: a move from 12.3 to 12.4 gives the
        // same line and prints nothing.
        line = "held " + std::to_string(frame.held) + " " + std::to_string(std::lround(frame.heldAt.x)) + " " +
               std::to_string(std::lround(frame.heldAt.y));
    }
    if (line == lastHold) return;
    lastHold = line;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
