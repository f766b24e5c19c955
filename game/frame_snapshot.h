// FrameSnapshot: what a frame left on screen, in the picture's pixels (origin top left),
// for the diagnostics and the page's tests, which see the game only from outside.
#pragma once

#include <cstdint>
#include <vector>

struct FrameSnapshot {
    struct CellMiddle {
        uint64_t serial = 0;
        double x = 0;  // picture pixels
        double y = 0;
    };
    bool ready = false;     // the set-up is done
    bool playing = false;   // play has begun
    uint64_t held = 0;      // serial of the cell a drag holds, 0 when none
    uint64_t selected = 0;  // serial of the picked cell, 0 when none
    CellMiddle heldAt;      // the held cell's middle, when one is held
    // Where the drag puts the held cell (each frame it is put there, then swims a step).
    bool anchored = false;
    double anchorX = 0;  // picture pixels
    double anchorY = 0;
    std::vector<CellMiddle> cells;  // every cell's middle, when asked for

    // The controls and the stream, for --report-state and the page's tests.
    bool paused = false;
    bool notebook = false;     // the lab notebook lies open
    bool muted = false;
    bool fullScreen = false;   // as the game last asked for it
    int speedPercent = 100;    // the game's speed: 100, 75 or 50
    bool calmMotion = false;   // the drawing's own motion stilled
    int stream = 0;            // 0 flowing, 1 run dry, 2 full
    int streams = 0;           // streams begun in this run, the first one included
    int targetA = -1;          // rows of the targets' table, -1 before they are chosen
    int targetB = -1;
    int bredA = 0;             // children close to each target, as counted
    int bredB = 0;
};
