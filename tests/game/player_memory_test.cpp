// PlayerMemory: a finish's best kept as the platform kept it: merged with what another
// game kept meanwhile, and the finish banner's line saying only what is true of the file.
#include "game/player_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each case merges the same two in-memory bests with a different file text and compares the whole
// resulting text, so the header, the order of the pairs and the unit count as well as the times.
// The smaller time wins for each pair, and a pair found on only one side is carried over.
TEST(PlayerMemoryBests, MergedPerPairTheShorterTimeWinning) {
    Bests ours;
    // Times are offered in seconds but written in milliseconds, so 50.0 becomes 50000 in the
    // merged text.
    ours.offer(1, 2, 50.0);
    ours.offer(3, 4, 70.0);
    struct Case {
        const char* what;
        std::optional<std::string> kept;
        std::string merged;
    };
    const std::string head = "# Plasmoria's best finish times: best <upper target's row> <lower target's row> <milliseconds>\n";
    const Case cases[] = {
        {"nothing kept yet", std::nullopt, head + "best 1 2 50000\nbest 3 4 70000\n"},
        {"another pair kept by another game", head + "best 5 6 30000\n",
         head + "best 1 2 50000\nbest 3 4 70000\nbest 5 6 30000\n"},
        {"a better time of ours", head + "best 1 2 60000\n", head + "best 1 2 50000\nbest 3 4 70000\n"},
        {"a better time of the other game's", head + "best 3 4 65000\n", head + "best 1 2 50000\nbest 3 4 65000\n"},
        {"a damaged table is replaced", std::string("best 1 1 5\n"), head + "best 1 2 50000\nbest 3 4 70000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerMemory::mergedBests(c.kept, ours), c.merged) << c.what;
}

// A finish is announced in two steps: noteFinish reports a new best with an empty line, then
// keptBests takes the file's resulting text, or no text and a reason, and returns the banner's
// line.
TEST(PlayerMemoryBests, TheBannerSaysNewBestOnlyWhenTheTimeIsKept) {
    const std::string head = "# Plasmoria's best finish times\n";
    struct Case {
        const char* what;
        std::optional<std::string> kept;
        std::string reason;
        std::string line;
        std::optional<double> bestAfter;  // seconds, the pair's best in memory after
    };
    // The file's time decides the line: 59500 ms beats our 61.0 s, so memory drops to 59.5 and the
    // banner shows 0:59, cutting the half second. When keeping fails, 61.0 still stays in memory.
    const Case cases[] = {
        {"kept", head + "best 3 7 61000\n", "", "New best!", 61.0},
        {"another game kept a better one first", head + "best 3 7 59500\n", "", "Best 0:59", 59.5},
        {"another game kept a worse one", head + "best 3 7 75000\n", "", "New best!", 61.0},
        {"not kept", std::nullopt, "no space left on device", "Best time not kept: no space left on device", 61.0},
    };
    for (const Case& c : cases) {
        // A fresh memory for each case, since a best learned from one would change whether 61.0 is
        // new in the next.
        PlayerMemory memory;
        const PlayerMemory::Noted noted = memory.noteFinish(3, 7, 61.0);
        EXPECT_TRUE(noted.newBest) << c.what;
        EXPECT_EQ(noted.line, "") << c.what << ": said before it is kept";
        EXPECT_EQ(memory.keptBests(c.kept, c.reason), c.line) << c.what;
        EXPECT_EQ(memory.bests.best(3, 7), c.bestAfter) << c.what;
        EXPECT_FALSE(memory.awaited) << c.what;
    }
    // Another game's pairs kept in the file are known from then on.
    PlayerMemory memory;
    memory.noteFinish(3, 7, 61.0);
    memory.keptBests(head + "best 3 7 61000\nbest 0 9 12000\n", "");
    EXPECT_EQ(memory.bests.best(0, 9), 12.0);
    // 20.0 s is slower than the 12.0 s learned from the file, so the line comes back at once
    // instead of waiting for keptBests.
    EXPECT_EQ(memory.noteFinish(0, 9, 20.0).line, "Best 0:12");
}

}  // namespace
