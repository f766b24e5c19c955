// A seeded stream of cells, stepped for thousands of frames through update,
// readiness and mating, must come out bit for bit the same every time: the
// game plays the same for the same seed. The stored hash holds on every
// platform: the draws use the project's own generator.
#include <gtest/gtest.h>

#include "determinism_run.h"

using determinism::runStream;
using determinism::StreamRun;

TEST(CellDeterminism, SeededStreamGivesTheStoredHashEveryRun) {
    const StreamRun first = runStream(determinismSeed, determinismFrames);
    const StreamRun second = runStream(determinismSeed, determinismFrames);
    // The run must have exercised breeding, refusal and removal.
    EXPECT_GT(first.births, 20);
    EXPECT_GT(first.refusals, 0);
    EXPECT_GT(first.removed, 40);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.births, second.births);
    EXPECT_EQ(first.hash, storedDeterminismHash) << std::hex << first.hash << std::dec << " births " << first.births
                                << " refusals " << first.refusals << " removed " << first.removed
                                << " final " << first.finalCount;
}
