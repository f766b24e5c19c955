// Game: the frame clock, the one-time set-up, and the order of one frame.
#pragma once

#include <cstdint>

class Game {
public:
    // Reads the shell's elapsed time in milliseconds; tests replace it to drive the clock.
    using ElapsedMs = uint32_t (*)();
    static ElapsedMs elapsedMs;

    uint32_t lastTick;         // ms, elapsed time at the previous tick
    uint32_t nowTick = 0;      // ms, elapsed time at the latest tick
    bool ready = false;        // true once setUp has finished

    static Game& instance();   // the first call creates the Game and takes the first reading
    static void release();     // destroys the Game; the next instance() makes a new one

    void tick();
    double dt() const { return dtSeconds; }  // seconds, 0 .. 0.12

    // The GL state every drawing step relies on; the set-up's first step.
    static void setGlState();
    // The GL state and the title picture on screen ahead of the rest of the set-up, which
    // begins with it. A web page shows a frame only once the code returns to the browser:
    // the web's shell calls this, returns, and sets up in its first frame (the title is
    // loaded once and shown again).
    void showTitle();
    void setUp();
    void update();
    void frame();

private:
    Game();
    void drawPlayPlainly();
    void drawPlayBatched();
    double dtSeconds = 0.0;
    int framesSinceMaskProbe = 0;  // frames since the view mask was last looked at
};
