// The shared generator: seeding once, what each draw consumes, and the ranges.
#include "sim/random_draws.h"
#include "support/random_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "draw_replay.h"

namespace {

// Draws numbers through the shared generator and checks each result against a separate replay of
// the same seed. A table pairs kinds of draw with the count of numbers they take, and a helper
// decides whether the generator stands where that count says it should. The generator outlives
// each test, so every test sows or forgets a seed before the draws it checks. Seeds picked for
// their first step then pin down both ends of the float ranges.
struct DrawCase {
    std::string name;
    std::function<void()> draw;
    int consumed;  // numbers the draw takes from the generator
};

// A bound or spread of zero or less takes no number, while an empty float range such as 3 to 3
// still takes one although its result is fixed. A changed count here shifts every later draw of a
// seeded run.
std::vector<DrawCase> everyKindOfDraw() {
    return {
        {"randomIndex(0)", [] { randomIndex(0); }, 0},
        {"randomIndex(-3)", [] { randomIndex(-3); }, 0},
        {"randomIndex(7)", [] { randomIndex(7); }, 1},
        {"randomJitter(5, 0)", [] { randomJitter(5, 0); }, 0},
        {"randomJitter(5, -2)", [] { randomJitter(5, -2); }, 0},
        {"randomJitter(5, 1)", [] { randomJitter(5, 1); }, 1},
        {"randomRange(0, 1)", [] { randomRange(0.0f, 1.0f); }, 1},
        {"randomRange(3, 3)", [] { randomRange(3.0f, 3.0f); }, 1},
        {"randomAround(1, 0.25)", [] { randomAround(1.0f, 0.25f); }, 1},
    };
}

// True when the generator continues as if seeded with `seed` and then
// advanced by `consumed` numbers: the next number is compared.
bool continuesFrom(unsigned seed, int consumed, int next) {
    DrawReplay replay(seed);
    replay.skip(consumed);
    // The caller must take `next` straight after its draws: with 1 consumed, it has to be the
    // seed's second number.
    return replay.raw() == next;
}

}  // namespace

TEST(RandomDraws, WhicheverDrawComesFirstSeedsFromTheClockOnce) {
    for (const DrawCase& c : everyKindOfDraw()) {
        SCOPED_TRACE(c.name);
        // Seed 1 is sown first so that a draw which fails to reseed carries on that sequence,
        // which the last comparison with seed 1 would catch.
        seedRandomForTesting(1);  // must be overridden by the clock seed
        forgetRandomSeedForTesting();
        ASSERT_TRUE(randomSeedPending());
        const std::time_t before = std::time(nullptr);
        c.draw();
        const int next = takeRandomForTesting();
        const std::time_t after = std::time(nullptr);
        EXPECT_FALSE(randomSeedPending());
        bool clockSeeded = false;
        // The clock may tick between the two readings, so every second from `before` to `after` is
        // tried as the seed.
        for (std::time_t t = before; t <= after; ++t) {
            clockSeeded = clockSeeded || continuesFrom(static_cast<unsigned>(t), c.consumed, next);
        }
        EXPECT_TRUE(clockSeeded);
        EXPECT_FALSE(continuesFrom(1, c.consumed, next));
        // The seed the clock chose is known, so the stream it starts can be played again.
        EXPECT_TRUE(continuesFrom(randomSeed(), c.consumed, next)) << "seed read back " << randomSeed();
        // Taking `next` for the comparison is not counted as a draw, so the count equals what the
        // draw itself consumed.
        EXPECT_EQ(randomDrawsSinceSeed(), static_cast<uint64_t>(c.consumed));
    }
}

// A stream's own seed: sown in the middle of a sequence, the draws start that seed's
// sequence from its first number, count from the sowing, and the seed reads back.
TEST(RandomDraws, ASeedSownLaterStartsItsOwnSequenceAfresh) {
    seedRandomForTesting(3);
    // Ten draws move the sequence and both counts off their start, so a sowing that failed to
    // restart them would show.
    for (int i = 0; i < 10; ++i) randomIndex(100);
    const uint64_t drawsBefore = randomDrawCountForTesting();
    seedRandom(4242);
    EXPECT_EQ(randomSeed(), 4242u);
    EXPECT_FALSE(randomSeedPending());
    EXPECT_EQ(randomDrawsSinceSeed(), 0u);
    randomIndex(7);
    randomRange(0.0f, 1.0f);
    EXPECT_EQ(randomDrawsSinceSeed(), 2u);
    EXPECT_EQ(randomDrawCountForTesting(), drawsBefore + 2) << "the whole count goes on";
    EXPECT_TRUE(continuesFrom(4242, 2, takeRandomForTesting()));
}

TEST(RandomDraws, LaterDrawsNeverReseed) {
    forgetRandomSeedForTesting();
    // This draw takes no number but settles the pending clock seed, so the draws after 777 is sown
    // have no reason to seed again.
    randomIndex(0);
    seedRandomForTesting(777);
    int consumed = 0;
    for (const DrawCase& c : everyKindOfDraw()) {
        c.draw();
        consumed += c.consumed;
    }
    // The table adds up to 5 numbers, so the next one must be the sixth of seed 777; a reseed at
    // any draw would break that.
    EXPECT_TRUE(continuesFrom(777, consumed, takeRandomForTesting()));
}

TEST(RandomDraws, EachDrawConsumesExactlyWhatItNeeds) {
    for (const DrawCase& c : everyKindOfDraw()) {
        SCOPED_TRACE(c.name);
        // Sowing afresh for each case keeps a wrong count in one kind of draw from upsetting the
        // next.
        seedRandomForTesting(42);
        c.draw();
        EXPECT_TRUE(continuesFrom(42, c.consumed, takeRandomForTesting()));
    }
}

TEST(RandomDraws, DrawsWithoutAnythingToDrawReturnTheLowEnd) {
    seedRandomForTesting(3);
    EXPECT_EQ(randomIndex(0), 0);
    EXPECT_EQ(randomIndex(-3), 0);
    EXPECT_EQ(randomIndex(1), 0);
    EXPECT_EQ(randomJitter(5, 0), 5);
    // The low end is centre minus spread, so a spread of -2 gives 5 + 2 = 7.
    EXPECT_EQ(randomJitter(5, -2), 7);
    EXPECT_EQ(randomRange(3.0f, 3.0f), 3.0f);
}

TEST(RandomDraws, IntegerDrawsCoverTheirHalfOpenRanges) {
    seedRandomForTesting(11);
    std::set<int32_t> jitters;
    std::set<int32_t> indices;
    for (int i = 0; i < 2000; ++i) {
        jitters.insert(randomJitter(5, 1));
        indices.insert(randomIndex(6));
    }
    // The upper end is left out: 5 with spread 1 covers 4 up to but not including 6.
    EXPECT_EQ(jitters, (std::set<int32_t>{4, 5}));
    EXPECT_EQ(indices, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(RandomDraws, IntegerDrawsUseTheRemainderOfOneRand) {
    seedRandomForTesting(5);
    const int32_t index = randomIndex(1000);
    const int32_t jitter = randomJitter(100, 3);
    DrawReplay replay(5);
    EXPECT_EQ(index, replay.raw() % 1000);
    // The low end is 100 - 3 = 97 and the width 2 * 3 = 6, giving 97 to 102. The replay must read
    // in the order of the draws, index first.
    EXPECT_EQ(jitter, 97 + replay.raw() % 6);
}

TEST(RandomDraws, RangeRunsFromLowTowardHighInTenThousandSteps) {
    const unsigned first = seedForFirstStep(0);
    const unsigned last = seedForFirstStep(9999);
    const unsigned middle = seedForFirstStep(1234);
    ASSERT_NE(first, 0u);
    ASSERT_NE(last, 0u);
    ASSERT_NE(middle, 0u);
    struct Case {
        unsigned seed;
        float lo, hi;
        float expected;
    };
    // The value is lo + (hi - lo) * step / 10000, so step 1234 of 0 to 100 gives 12.34, and the
    // last step from 10 down to 0 gives 10 - 9.999 = 0.001.
    const Case cases[] = {
        {first, 0.0f, 100.0f, 0.0f},
        {last, 0.0f, 100.0f, 99.99f},
        {middle, 0.0f, 100.0f, 12.34f},
        {first, 10.0f, 0.0f, 10.0f},
        {last, 10.0f, 0.0f, 0.001f},
        {last, -20.0f, 20.0f, 19.996f},
        {last, 3.0f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.lo << " .. " << c.hi << " seed " << c.seed);
        seedRandomForTesting(c.seed);
        const float value = randomRange(c.lo, c.hi);
        EXPECT_NEAR(value, c.expected, 2e-5);
        // The high end is never reached, whichever way the range runs; with equal ends the value
        // is that end, so neither strict check applies.
        if (c.lo < c.hi) {
            EXPECT_LT(value, c.hi);
        }
        if (c.lo > c.hi) {
            EXPECT_GT(value, c.hi);
        }
    }
}

TEST(RandomDraws, AroundIsTheRangeFromCentreMinusToCentrePlusSpread) {
    const unsigned first = seedForFirstStep(0);
    const unsigned last = seedForFirstStep(9999);
    ASSERT_NE(first, 0u);
    ASSERT_NE(last, 0u);
    seedRandomForTesting(first);
    EXPECT_FLOAT_EQ(randomAround(1.0f, 0.25f), 0.75f);
    seedRandomForTesting(last);
    const float top = randomAround(1.0f, 0.25f);
    // The last step gives 0.75 + 0.5 * 0.9999 = 1.24995, just short of 1.25.
    EXPECT_NEAR(top, 1.24995f, 1e-6);
    EXPECT_LT(top, 1.25f);
    for (unsigned seed : {1u, 2u, 99u, 12345u}) {
        seedRandomForTesting(seed);
        const float around = randomAround(0.3f, 0.25f);
        // The same seed is sown again so that both calls use the same number and can be compared
        // exactly.
        seedRandomForTesting(seed);
        EXPECT_EQ(around, randomRange(0.3f - 0.25f, 0.3f + 0.25f)) << "seed " << seed;
    }
}

TEST(RandomDraws, RangeStepsAreHundredthsOfAHundred) {
    seedRandomForTesting(8);
    for (int i = 0; i < 500; ++i) {
        const double value = randomRange(0.0f, 100.0f);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 100.0);
        // A step is 100 / 10000 = 0.01, so a hundred times the value is whole but for float
        // rounding.
        EXPECT_NEAR(value * 100.0, std::round(value * 100.0), 1e-2) << value;
    }
}
