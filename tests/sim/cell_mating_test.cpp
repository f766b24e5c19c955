// Readiness, refusal, inheritance with its draw order, and the bookkeeping of
// both parents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "draw_replay.h"
#include "sim/cell.h"
#include "sim/random_draws.h"
#include "support/random_control.h"

namespace {

enum class Mark { None, A, B, Both };

// Both flags are assigned in each call, so a new mark replaces the old one and None clears it.
void applyMark(Cell& cell, Mark mark) {
    cell.matchesTargetA = mark == Mark::A || mark == Mark::Both;
    cell.matchesTargetB = mark == Mark::B || mark == Mark::Both;
}

const char* markName(Mark mark) {
    switch (mark) {
        case Mark::None: return "unmarked";
        case Mark::A: return "A";
        case Mark::B: return "B";
        case Mark::Both: return "A and B";
    }
    return "?";
}

// Two grown parents side by side, each with a partner.
class Parents : public testing::Test {
protected:
    // Some tests call this again inside a loop to get a fresh pair, since mating changes its
    // parents. The values make both cells ready to mate, and the positions put their midpoint at
    // (12, 31.5).
    void SetUp() override {
        seedRandomForTesting(1);
        first = std::make_unique<Cell>();
        second = std::make_unique<Cell>();
        for (Cell* parent : {first.get(), second.get()}) {
            parent->previousScale = 0.99f;
            parent->scale = 1.04f;
            parent->growing = true;
        }
        // These indices only satisfy readyToMate. The pair belongs to no population, and mateWith
        // receives its partner directly.
        first->partnerIndex = 1.0f;
        second->partnerIndex = 0.0f;
        first->x = 10.0f;
        first->y = 30.0f;
        second->x = 14.0f;
        second->y = 33.0f;
    }
    std::unique_ptr<Cell> first, second;
};

}  // namespace

// A cell is ready when previousScale is above 0.8, partnerIndex is not -1 and, once it has bred,
// its clock is past 5. Both limits are strict. A first child needs no pause, so a clock of 0
// passes there, and dying does not count against readiness.
TEST(Readiness, NeedsGrowthAPartnerAndAPauseAfterAChild) {
    struct Case {
        const char* name;
        float previousScale, partnerIndex;
        int32_t childrenBred;
        float breedingClock;
        bool dying;
        bool ready;
    };
    const float justAbove = std::nextafter(0.8f, 1.0f);
    const Case cases[] = {
        {"grown with partner", 0.99f, 3.0f, 0, 0.0f, false, true},
        {"previous scale exactly 0.8", 0.8f, 3.0f, 0, 0.0f, false, false},
        {"previous scale just above 0.8", justAbove, 3.0f, 0, 0.0f, false, true},
        {"no partner", 0.99f, -1.0f, 0, 0.0f, false, false},
        {"partner at index 0", 0.99f, 0.0f, 0, 0.0f, false, true},
        {"one child, clock exactly 5", 0.99f, 3.0f, 1, 5.0f, false, false},
        {"one child, clock past 5", 0.99f, 3.0f, 1, 5.001f, false, true},
        {"two children, clock past 5", 0.99f, 3.0f, 2, 6.0f, false, true},
        {"dying but otherwise ready", 0.99f, 3.0f, 0, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedRandomForTesting(2);
        Cell cell;
        cell.previousScale = c.previousScale;
        cell.partnerIndex = c.partnerIndex;
        cell.childrenBred = c.childrenBred;
        cell.breedingClock = c.breedingClock;
        cell.dying = c.dying;
        cell.scale = 0.0f;  // not looked at
        EXPECT_EQ(cell.readyToMate(), c.ready);
    }
}

// A cell marked B breeds only with a marked cell; the refusal costs the
// called cell its life and changes nothing else.
TEST_F(Parents, RefusalTableInBothCallOrders) {
    const Mark marks[] = {Mark::None, Mark::A, Mark::B, Mark::Both};
    for (Mark mine : marks) {
        for (Mark theirs : marks) {
            SCOPED_TRACE(testing::Message() << markName(mine) << " with " << markName(theirs));
            // What matters is the B flag against a cell with no mark at all. Both with None is
            // refused, while A with None breeds, so 4 of the 16 pairs are refused.
            const bool refused = (mine == Mark::B && theirs == Mark::None) ||
                                 (mine == Mark::None && theirs == Mark::B) ||
                                 (mine == Mark::Both && theirs == Mark::None) ||
                                 (mine == Mark::None && theirs == Mark::Both);
            // A fresh pair for each combination; otherwise the dying flag or child count left by
            // the previous mating would spoil the checks.
            SetUp();
            applyMark(*first, mine);
            applyMark(*second, theirs);
            // Seeding follows SetUp because building the parents draws numbers as well.
            seedRandomForTesting(5);
            std::unique_ptr<Cell> child = first->mateWith(*second);
            const int next = takeRandomForTesting();
            EXPECT_EQ(child == nullptr, refused);
            if (!refused) continue;
            // The caller pays whichever of the two carries the mark: with None calling B, it is
            // still first that dies.
            EXPECT_TRUE(first->dying);
            // A refusal leaves growing set, unlike the fading after a second child, which clears
            // it.
            EXPECT_TRUE(first->growing);
            EXPECT_EQ(first->childrenBred, 0);
            EXPECT_FALSE(second->dying);
            EXPECT_EQ(second->childrenBred, 0);
            EXPECT_EQ(second->breedingClock, 0.0f);
            DrawReplay replay(5);
            EXPECT_EQ(next, replay.raw()) << "a refused mating draws nothing";
        }
    }
}

TEST_F(Parents, ChildDrawsInTheOrderOfInheritance) {
    // The parents differ in all their genes, so taking one from the wrong field or from only one
    // parent shows up in the result.
    first->red = 0.9f;
    first->green = 0.2f;
    first->blue = 0.5f;
    first->shape = 1.3f;
    second->red = 0.1f;
    second->green = 0.6f;
    second->blue = 0.45f;
    second->shape = 0.7f;
    first->addOrganelles(3);
    second->addOrganelles(4);
    // The organelles of the parents are added before this seed, which keeps their draws out of the
    // sequence being replayed.
    seedRandomForTesting(123);
    const std::unique_ptr<Cell> child = first->mateWith(*second);
    const int next = takeRandomForTesting();
    ASSERT_NE(child, nullptr);

    DrawReplay replay(123);
    replay.skip(2);  // the construction's first wander point, replaced below
    const auto colour = [&](float a, float b) {
        // Colours are averaged as complements: 0.5 and 0.45 give 0.5 and 0.55, mean 0.525, and the
        // child lies around 1 - 0.525 = 0.475. The centre equals the plain mean, but the random
        // offset counts with the opposite sign, so a direct average would not match. The mean is
        // narrowed to float before the draw, as in the lambda below.
        return static_cast<float>(1.0 - replay.around(static_cast<float>(((1.0 - a) + (1.0 - b)) * 0.5), 0.25f));
    };
    const auto mean = [&](float a, float b) {
        return replay.around(static_cast<float>((static_cast<double>(a) + b) * 0.5), 0.25f);
    };
    // The order of these lines is part of the test, because each comparison consumes the next
    // draw: blue, green, red, shape, then y before x.
    EXPECT_EQ(child->blue, colour(0.5f, 0.45f));
    EXPECT_EQ(child->green, colour(0.2f, 0.6f));
    EXPECT_EQ(child->red, colour(0.9f, 0.1f));
    EXPECT_EQ(child->shape, mean(1.3f, 0.7f));
    EXPECT_EQ(child->y, mean(30.0f, 33.0f));
    EXPECT_EQ(child->x, mean(10.0f, 14.0f));
    EXPECT_EQ(child->wanderX, replay.range(-20.0f, 20.0f));
    EXPECT_EQ(child->wanderY, replay.range(20.0f, 50.0f));
    EXPECT_EQ(child->heading, replay.range(0.0f, 360.0f));
    // The mean of 3 and 4 organelles is cut to 3 before the jitter.
    const int32_t count = replay.jitter(3, 1);
    // Stops the test on a mismatch, since the loop below indexes the child's vectors up to count.
    ASSERT_EQ(child->organelleCount(), count);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // New organelles draw y before x, the reverse of the order moveOrganelles uses when it
        // replaces a target.
        EXPECT_EQ(child->organelleOffsets[i].y, replay.range(0.0f, 0.5f));
        EXPECT_EQ(child->organelleOffsets[i].x, replay.range(0.0f, 0.5f));
        EXPECT_EQ(child->organelleOffsetTargets[i].y, replay.range(0.0f, 0.5f));
        EXPECT_EQ(child->organelleOffsetTargets[i].x, replay.range(0.0f, 0.5f));
        EXPECT_EQ(child->organelleAngles[i], replay.range(0.0f, 360.0f));
        EXPECT_EQ(child->organelleAngleTargets[i], replay.range(0.0f, 360.0f));
    }
    EXPECT_EQ(replay.raw(), next) << "no draws beyond the organelles";
}

TEST_F(Parents, ChildStartsAsANewbornNearTheMidpointWithItsOwnHeadingTarget) {
    // A with Both is a pair that breeds, and with two marked parents the checks below show that a
    // child does not inherit the marks.
    applyMark(*first, Mark::A);
    applyMark(*second, Mark::Both);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        seedRandomForTesting(seed);
        const std::unique_ptr<Cell> child = first->mateWith(*second);
        // Sets the count back so that 40 matings in a row do not count as 40 children of the same
        // parents.
        first->childrenBred = second->childrenBred = 0;
        ASSERT_NE(child, nullptr);
        EXPECT_GE(child->x, 12.0f - 0.25f);
        EXPECT_LT(child->x, 12.0f + 0.25f);
        EXPECT_GE(child->y, 31.5f - 0.25f);
        EXPECT_LT(child->y, 31.5f + 0.25f);
        EXPECT_EQ(child->scale, 0.0f);
        EXPECT_EQ(child->previousScale, 0.0f);
        EXPECT_TRUE(child->growing);
        EXPECT_FALSE(child->dying);
        EXPECT_EQ(child->partnerIndex, -1.0f);
        EXPECT_EQ(child->childrenBred, 0);
        EXPECT_EQ(child->breedingClock, 0.0f);
        EXPECT_FALSE(child->matchesTargetA);
        EXPECT_FALSE(child->matchesTargetB);
        // The wander point is drawn after the eight draws of construction
        // and genes, and the heading target faces it from the child's place.
        Cell probe;
        probe.x = child->x;
        probe.y = child->y;
        seedRandomForTesting(seed);
        // Skips two draws of construction and six for blue, green, red, shape, y and x. The probe
        // was built before the seed, so its own construction does not shift the sequence, and it
        // takes the child's position because the heading target depends on it.
        for (int i = 0; i < 8; ++i) takeRandomForTesting();
        probe.chooseWanderTarget();
        EXPECT_EQ(probe.wanderX, child->wanderX);
        EXPECT_EQ(probe.headingTarget, child->headingTarget);
    }
}

TEST_F(Parents, ColourGenesAreNotClampedIntoZeroToOne) {
    first->red = second->red = 1.0f;
    first->blue = second->blue = 0.0f;
    std::set<bool> redAboveOne;
    std::set<bool> blueBelowZero;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        seedRandomForTesting(seed);
        const std::unique_ptr<Cell> child = first->mateWith(*second);
        first->childrenBred = second->childrenBred = 0;
        // The lower bound is open and the upper one closed because the colour is 1 minus a draw.
        // For red the draw lies in [-0.25, 0.25), which turns into (0.75, 1.25].
        EXPECT_GT(child->red, 0.75f);
        EXPECT_LE(child->red, 1.25f);
        EXPECT_GT(child->blue, -0.25f);
        EXPECT_LE(child->blue, 0.25f);
        redAboveOne.insert(child->red > 1.0f);
        blueBelowZero.insert(child->blue < 0.0f);
    }
    // Two entries mean that both true and false occurred, so values beyond the range and within it
    // were seen.
    EXPECT_EQ(redAboveOne.size(), 2u);
    EXPECT_EQ(blueBelowZero.size(), 2u);
}

// The mean is cut to a whole number, and the jitter gives it or one less: 7 and 0 give 3, so 2 or
// 3. At a mean of 0 the other outcome is 1, not a negative count.
TEST_F(Parents, OrganelleCountIsTheTruncatedMeanOrOneLess) {
    struct Case {
        int32_t first, second;
        std::set<int32_t> counts;
    };
    const Case cases[] = {
        {3, 4, {2, 3}},
        {0, 1, {0, 1}},
        {0, 0, {0, 1}},
        {5, 5, {4, 5}},
        {1, 2, {0, 1}},
        {7, 0, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        // New parents keep the organelles of the previous case out of the mean.
        SetUp();
        first->addOrganelles(c.first);
        second->addOrganelles(c.second);
        std::set<int32_t> seen;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            seedRandomForTesting(seed);
            const std::unique_ptr<Cell> child = first->mateWith(*second);
            first->childrenBred = second->childrenBred = 0;
            seen.insert(child->organelleCount());
            EXPECT_EQ(child->organelleAngleTargets.size(), static_cast<size_t>(child->organelleCount()));
        }
        // Comparing whole sets demands that both counts turn up within the 40 seeds and that no
        // other does.
        EXPECT_EQ(seen, c.counts);
    }
}

TEST_F(Parents, ASecondChildMakesAParentFade) {
    seedRandomForTesting(9);
    second->childrenBred = 1;
    second->breedingClock = 7.5f;
    first->breedingClock = 0.0f;
    // Mating adds a child to both parents and sets both clocks to 0. The parent that reaches two
    // starts dying and stops growing, while the one with a single child carries on.
    ASSERT_NE(first->mateWith(*second), nullptr);
    EXPECT_EQ(first->childrenBred, 1);
    EXPECT_EQ(first->breedingClock, 0.0f);
    EXPECT_FALSE(first->dying);
    EXPECT_TRUE(first->growing);
    EXPECT_EQ(second->childrenBred, 2);
    EXPECT_EQ(second->breedingClock, 0.0f);
    EXPECT_TRUE(second->dying);
    EXPECT_FALSE(second->growing);

    first->breedingClock = 5.5f;
    ASSERT_TRUE(first->readyToMate());
    // The caller is already dying, has two children and a clock of 0, yet the mating succeeds.
    // mateWith does not check readiness itself, so that question has to be put to readyToMate
    // first.
    ASSERT_NE(second->mateWith(*first), nullptr);
    EXPECT_EQ(first->childrenBred, 2);
    EXPECT_TRUE(first->dying);
    EXPECT_FALSE(first->growing);
    EXPECT_EQ(second->childrenBred, 3);
}

TEST_F(Parents, ARefusedCellCanStillBreedWhileItFades) {
    applyMark(*first, Mark::B);
    seedRandomForTesting(4);
    EXPECT_EQ(first->mateWith(*second), nullptr);
    EXPECT_TRUE(first->dying);
    // The refusal added no child, so the pause of five seconds does not apply and the cell is
    // ready again at once.
    ASSERT_TRUE(first->readyToMate());
    Cell marked;
    applyMark(marked, Mark::A);
    EXPECT_NE(first->mateWith(marked), nullptr);
    EXPECT_EQ(first->childrenBred, 1);
    // A first child does not clear the flag that the refusal set, so the cell goes on fading.
    EXPECT_TRUE(first->dying);
    EXPECT_EQ(marked.childrenBred, 1);
}
