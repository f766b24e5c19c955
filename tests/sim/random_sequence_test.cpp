// The project's generator against glibc's rand(): the same numbers for every seed.
#include "sim/random_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// Known values of rand() after srand(1) (and with no srand at all) on glibc: they hold
// wherever this test runs, whatever its C library.
TEST(RandomSequence, FirstNumbersOfSeedOneAreGlibcs) {
    const int32_t expected[] = {1804289383, 846930886, 1681692777, 1714636915, 1957747793};
    RandomSequence seeded(1);
    RandomSequence unseeded;
    RandomSequence zero(0);  // 0 counts as 1
    for (int32_t value : expected) {
        EXPECT_EQ(seeded.next(), value);
        EXPECT_EQ(unseeded.next(), value);
        EXPECT_EQ(zero.next(), value);
    }
}

TEST(RandomSequence, ReseedingRestartsTheSequence) {
    RandomSequence sequence(99);
    const int32_t first = sequence.next();
    for (int i = 0; i < 1000; ++i) sequence.next();
    sequence.seed(99);
    EXPECT_EQ(sequence.next(), first);
}

#ifdef __GLIBC__
// A million numbers each, for seeds that reach the edge cases of the seeding: 0, seeds
// with the top bit set (negative as a signed word), the largest, and ordinary ones.
TEST(RandomSequence, MatchesGlibcRandForAMillionNumbers) {
    const unsigned seeds[] = {0u, 1u, 2u, 42u, 20240601u, 127773u, 2147483647u, 2147483648u, 0xdeadbeefu,
                              0xffffffffu};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::srand(seed);
        RandomSequence sequence(seed);
        int firstMismatch = -1;
        for (int i = 0; i < 1000000 && firstMismatch < 0; ++i) {
            if (sequence.next() != std::rand()) firstMismatch = i;
        }
        EXPECT_EQ(firstMismatch, -1);
    }
}
#endif
