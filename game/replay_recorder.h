// ReplayRecorder: makes the Replay of the stream being played, from what the core does
// to the world: each operation of the player as the pointer applied it, and each step.
// It reads the world and changes nothing of it.
#pragma once

#include <cstdint>
#include <string>

#include "game/player_operation.h"
#include "game/replay.h"

class World;

class ReplayRecorder {
public:
    bool recording = false;  // between begin and end
    Replay replay;           // the stream so far

    // A stream from `seed` starts, its world just built (cells and targets chosen).
    void begin(unsigned seed, const std::string& gameVersion, const World& world);
    // An operation applied to the world, its pixels in a window of this size.
    void operation(const PlayerOperation& op, int windowWidth, int windowHeight);
    // A world step of gapMs milliseconds of the frame clock, just taken at speedPercent
    // (GameSpeed's percent): a speed other than the last step's is noted before it.
    void step(uint32_t gapMs, int speedPercent, const World& world);
    // The stream ends as the world stands: the replay is complete, and recording stops.
    Replay end(const World& world);

private:
    int windowWidth = 0;  // pixels, the window of the latest dragPixels; 0: none yet
    int windowHeight = 0;
    bool dragged = false;  // a drag was recorded: lastX, lastY hold its world point
    float lastX = 0.0f;    // world units
    float lastY = 0.0f;
    int lastPixelX = 0;  // window pixels of the latest dragPixels
    int lastPixelY = 0;
    bool stepped = false;  // a step was recorded: its speed is speedPercent
    int speedPercent = 0;  // percent, the speed of the latest step
};
