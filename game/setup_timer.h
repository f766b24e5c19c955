// SetupTimer: with PLASMORIA_SETUP_TIMES set in the environment, names every start-up
// step on stderr with the milliseconds it took, for the start-up benchmark.
#pragma once

#include <chrono>

class SetupTimer {
public:
    static SetupTimer& instance();  // the first call starts the first step

    // Ends the step that ran since the previous call (or the first instance()).
    void step(const char* name);
    // The first frame on screen ends the timing; later calls do nothing.
    void firstFrameShown();

private:
    SetupTimer();
    bool enabled;
    bool done = false;
    std::chrono::steady_clock::time_point last;
};
