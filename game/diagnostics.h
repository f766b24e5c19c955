// Diagnostics: what the game tells about itself when asked on the command line, for the
// end-to-end tests and the start-up benchmark: the set-up's steps with their times
// (--setup-times, on stderr), the cell a drag holds (--report-hold, on stdout) and the
// controls' and the stream's state (--report-state, on stdout). It only reads: the
// set-up names its steps, and every frame hands over its snapshot.
#pragma once

#include <chrono>
#include <string>

#include "game/frame_snapshot.h"

class Diagnostics {
public:
    bool setupTimes = false;  // "plasmoria: set-up STEP MS ms" for every step, up to the first frame
    bool reportHold = false;  // "held SERIAL X Y" or "held 0" whenever the hold changes
    // "state paused=0 notebook=0 muted=0 full-screen=0 stream=flowing streams=1 targets=A,B bred=X,Y" whenever it changes
    bool reportState = false;

    // Whether a frame's snapshot is read at all.
    bool readsFrames() const { return reportHold || reportState; }

    Diagnostics();  // the first step starts now

    // Ends the set-up step that ran since the previous one.
    void setupStep(const char* name);
    // Once at the end of every frame. The first ends the set-up's timing.
    void endOfFrame(const FrameSnapshot& frame);

private:
    std::chrono::steady_clock::time_point stepStart;
    bool firstFrameDone = false;
    std::string lastHold = "held 0";  // the hold line written last
    std::string lastState;            // the state line written last, "" before the first
};
