// The runs of the real game kept in tests/data/replays/, recorded under Xvfb, with what
// playing each again must give: its verdict and its final world digest. When the rules
// change on purpose they are recorded again (tests/platform/desktop/replay_e2e.sh leaves
// one in its artifacts) and these lines with them.
#pragma once

#include <cstdint>

namespace recorded {

struct Run {
    const char* file;     // under tests/data/replays/
    const char* verdict;  // ReplayCheck's line
    uint64_t digest;      // worldDigest at its end
};

constexpr Run runs[] = {
    // Hovers and picks, a held drag across the lens, a pause and the notebook.
    {"held-drag-pause-notebook.plrp", "verified: 1797601176, targets 5 and 6, not finished after 0:38",
     0x7d2bfcf9876c30a7ull},
    // The daily stream of 2026-12-18, started with D on the title and left to drift.
    {"daily-untouched.plrp", "verified: daily 2026-12-18, targets 7 and 3, not finished after 0:17",
     0xd1c710cf9dad7a87ull},
};

}  // namespace recorded
