// ReplayCheck: plays a replay again headless, from its seed, step by step, and says in
// one line whether it gives the world it recorded: "verified: ..." or "does not verify:
// ...". It sows the shared random draws with the replay's seed, so it runs alone.
#pragma once

#include <string>

#include "game/replay.h"

class ReplayCheck {
public:
    struct Verdict {
        bool verified = false;
        std::string line;  // one line, without its line break
    };
    // The bytes of a replay file.
    static Verdict check(const std::string& bytes);
    static Verdict check(const Replay& replay);
};
