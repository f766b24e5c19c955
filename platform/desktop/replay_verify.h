// ReplayVerify: what --verify does: reads a replay file and plays it again headless
// (ReplayCheck), before any window or sound device is opened, and prints its one line;
// and the reading of a replay file that --replay watches.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "game/replay.h"

class ReplayVerify {
public:
    // Refused unread beyond this: a replay takes about 2 KB a minute of play.
    static constexpr size_t maxBytes = 16u << 20;

    // The verdict's line on out; 0 when the replay verifies, 1 when it does not or the
    // file cannot be read ("does not verify: cannot read ...").
    static int run(const std::string& path, std::FILE* out);
    // The replay in a file, to watch (--replay FILE); nullopt with why ("there is no file
    // ...", "damaged", ...) when it cannot be read as one.
    static std::optional<Replay> load(const std::string& path, std::string& why);
};
