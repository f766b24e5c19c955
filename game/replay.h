// Replay: a stream as it was played: where it starts (its seed, under which rules and
// which version of the game), each world step and the player's operations before it,
// and how it ended. ReplayRecorder makes one as a stream is played, ReplayFile keeps it
// as compressed bytes, and ReplayCheck plays it again headless.
#pragma once

#include <cstdint>
#include <string>

struct Replay {
    // `moves` is a list of tokens of one byte; the operands some take (ByteWriter's
    // numbers) are kept apart, in order, in `operands`, and each step's milliseconds in
    // `stepMs` (0 .. 120, or 121 for a gap the frame clock cut to 0.12 s): three columns
    // that zlib packs tighter apart than interleaved.
    static constexpr uint8_t cutStep = 121;
    enum Token : uint8_t {
        step = 0xEF,        // a world step, of the next milliseconds in stepMs
        selectNone = 0xF0,  // the selection cleared
        selectCell = 0xF1,  // operand varint: the cell selected, by its index in the population
        release = 0xF2,     // the drag let go
        dragSame = 0xF3,    // a drag at the previous drag's world point
        dragPixels = 0xF4,  // operands, signed varints: window pixels moved since the previous dragPixels
        dragWorld = 0xF5,   // operands, two 32-bit floats: the pointer's world point, when no pixel maps to it
        window = 0xF6,      // operands, varints: the window's width and height, for the pixels that follow
        checkpoint = 0xF7,  // operand, 64 bits: the worldDigest after the steps so far
        speed = 0xF8,       // operand varint: the game's speed from the next step on, percent
    };
    static constexpr uint32_t checkpointSteps = 1800;  // steps between checkpoints: half a minute at 60 a second

    std::string gameVersion;  // the version of the game that recorded it, as --version says
    uint64_t rules = 0;       // rulesHash of the game that recorded it
    unsigned seed = 0;        // the stream's seed
    std::string daily;        // the UTC date of a daily stream (YYYY-MM-DD); empty for a clock seed
    int32_t targetA = 0;      // the stream's targets, as SpeciesGoals numbers them
    int32_t targetB = 0;
    int speedPercent = 100;   // the game's speed at the first step (GameSpeed); `speed` tokens change it
    std::string moves;        // the tokens above, in the order they happened
    std::string operands;     // the tokens' operands, in the same order
    std::string stepMs;       // one byte a step: its milliseconds, 0 .. 120, or cutStep
    uint64_t digest = 0;      // worldDigest at the end
    double playSeconds = 0.0;  // the play clock at the end, seconds
    double finishedAt = -1.0;  // seconds of play when both targets were bred; -1: not finished

    bool finished() const { return finishedAt >= 0.0; }
    uint32_t steps() const { return static_cast<uint32_t>(stepMs.size()); }
};
