// ReplayFile: a Replay as the bytes of a file, the same on every platform: a magic word,
// the format's number, the rules' hash, the game's version, the seed, the targets, the
// game's speed at the first step and the end (digest, play time, finish time), then the three columns (steps, moves,
// operands) each as its length and its zlib stream, then a CRC-32 of everything before
// it. Reading checks every length and number and never reads past the bytes it is given.
#pragma once

#include <string>

#include "game/replay.h"

class ReplayFile {
public:
    // 2 added the game's speed; a file of format 1 was played at 100 % throughout.
    static constexpr unsigned format = 2;
    static constexpr unsigned firstFormat = 1;  // the oldest format still read
    // Refused beyond this when inflated: no real stream comes near it.
    static constexpr size_t maxInflated = 64u << 20;

    static std::string write(const Replay& replay);
    // True with `replay` filled in; otherwise false with `why` saying what is wrong in a
    // few words ("damaged", "not a replay", ...).
    static bool read(const std::string& bytes, Replay& replay, std::string& why);
};
