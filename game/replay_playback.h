// ReplayPlayback: a replay's moves applied to a world of its seed, up to each step in
// turn, every length and index checked before it is used: the one reading of the moves,
// for the headless check (ReplayCheck) and for watching a replay in the window. It owns
// a copy of the replay and where it stands in it; the world is the caller's.
#pragma once

#include <cstdint>
#include <string>

#include "game/byte_reader.h"
#include "game/game_speed.h"
#include "game/replay.h"
#include "render/camera.h"

class World;

class ReplayPlayback {
public:
    enum class Next {
        Step,     // a step is due: its milliseconds in stepMs; stepped() once the world took it
        End,      // every move applied
        Refused,  // damaged, or a checkpoint the world does not match: why says so
    };
    Replay replay;
    uint8_t stepMs = 0;    // the due step's milliseconds, 0 .. 120, or Replay::cutStep
    GameSpeed speed;       // the game's speed for the due step: the step is stepMs's, scaled by it
    uint32_t steps = 0;    // steps taken so far
    std::string why;       // for Refused: "damaged (...)" or "the world differs at step N"
    bool dragged = false;  // a drag was applied: dragX, dragY hold its world point
    float dragX = 0.0f;    // world units
    float dragY = 0.0f;

    explicit ReplayPlayback(Replay replay);
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    // Applies the moves before the next step to the world's population; checkpoints are
    // compared with the world as it stands.
    Next next(World& world);
    // The due step was taken.
    void stepped() { ++steps; }
    // Whether every step and operand was used once the moves ran out.
    bool complete() const { return steps == replay.steps() && args.atEnd(); }

private:
    ByteReader in;
    ByteReader args;
    Camera camera;  // the window of the pixels that follow a window move
    bool windowKnown = false;
    int lastPixelX = 0;
    int lastPixelY = 0;

    Next damaged(const char* what);
};
