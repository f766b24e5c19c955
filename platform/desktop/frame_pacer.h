// FramePacer: decides when the idle handler asks for the next frame, so that a game
// with nothing to catch up on sleeps instead of redrawing as fast as it can.
#pragma once

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::microseconds;

    // Play runs at 60 frames a second unless the buffer swaps wait for the display.
    static constexpr Duration playInterval{16667};
    // The title and instructions never move: 15 frames a second keep the window fresh
    // at a quarter of the cost of 60, and stay well inside the clock's 0.12 s cap, so
    // the first frame of play still measures a short, uncapped step.
    static constexpr Duration screenInterval{66667};

    // True when every swap waits for the display's refresh (swap_control.h); play
    // frames then follow one another without a pause of our own.
    void setSwapsFollowDisplay(bool follow) { swapsFollowDisplay = follow; }

    // How long to wait before asking for the next frame; zero means ask now, and the
    // frame is then counted as started. staticScreen is true on the title and
    // instructions screens.
    Duration waitBeforeFrame(Clock::time_point now, bool staticScreen);

private:
    bool swapsFollowDisplay = false;
    bool started = false;
    Clock::time_point nextFrame;  // when the next frame is due
};
