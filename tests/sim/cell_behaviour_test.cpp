// One frame of a cell: growth, shrinking, breeding clock, organelle drift and
// spin, steering with the stream, turning, and the partner search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "draw_replay.h"
#include "sim/cell.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/vector_math.h"
#include "sim/population.h"

namespace {

// A population holding one cell, whose wander point is far away so that a
// frame neither redraws it nor finds a partner.
class LoneCell : public testing::Test {
protected:
    // The seed comes before the cell is built because construction draws from the shared
    // generator. The fields set afterwards replace whatever position and wander point those draws
    // gave.
    void SetUp() override {
        seedRandomForTesting(1);
        population.cells.push_back(std::make_unique<Cell>());
        cell().x = 0.0f;
        cell().y = 30.0f;
        cell().wanderX = 0.0f;
        cell().wanderY = 45.0f;
        // With the heading already on its target, a frame has no turn to make, so tests of other
        // parts of update see no change of heading.
        cell().heading = cell().headingTarget = 360.0f;
    }
    Cell& cell() { return *population.cells.front(); }
    // The four vectors run in parallel: one index stands for one organelle in each of them. Push
    // to all four together, or moveOrganelles would pair an offset with another organelle's angle.
    void addOrganelle(Point2 offset, Point2 target, float angle, float angleTarget) {
        cell().organelleOffsets.push_back(offset);
        cell().organelleOffsetTargets.push_back(target);
        cell().organelleAngles.push_back(angle);
        cell().organelleAngleTargets.push_back(angleTarget);
    }
    Population population;
};

}  // namespace

TEST_F(LoneCell, GrowthAndShrinking) {
    struct Case {
        const char* name;
        float scale, previousScale;
        bool growing, dying;
        float dt;
        float expectedScale, expectedPrevious;
    };
    const Case cases[] = {
        {"grows by half dt", 0.2f, 0.1f, true, false, 0.1f, 0.25f, 0.2f},
        {"last step overshoots", 0.99f, 0.9f, true, false, 0.1f, 1.04f, 0.99f},
        {"grown cell stays", 1.04f, 0.99f, true, false, 0.1f, 1.04f, 0.99f},
        {"exactly 1 is grown", 1.0f, 0.95f, true, false, 0.1f, 1.0f, 0.95f},
        {"dying loses dt", 0.7f, 0.99f, false, true, 0.05f, 0.65f, 0.99f},
        {"dying keeps going below 0", 0.02f, 0.99f, false, true, 0.12f, -0.1f, 0.99f},
        {"growing and dying", 0.5f, 0.4f, true, true, 0.1f, 0.45f, 0.5f},
        {"not growing, not dying", 0.3f, 0.2f, false, false, 0.1f, 0.3f, 0.2f},
    };
    // One cell serves the whole table, so the four fields that the rule reads are set again for
    // each row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell().scale = c.scale;
        cell().previousScale = c.previousScale;
        cell().growing = c.growing;
        cell().dying = c.dying;
        cell().update(c.dt, population);
        EXPECT_FLOAT_EQ(cell().scale, c.expectedScale);
        EXPECT_FLOAT_EQ(cell().previousScale, c.expectedPrevious);
    }
}

TEST_F(LoneCell, GrowthTakesAboutTwoSecondsAndThenStops) {
    int frames = 0;
    while (cell().scale < 1.0f) {
        cell().update(0.01f, population);
        ++frames;
        // Ends the loop if growth stalls, so that a broken rule fails the test and does not hang
        // it.
        ASSERT_LT(frames, 1000);
    }
    // Half of 0.01 is added per frame, so reaching 1 takes 1 / 0.005 = 200 frames. The one frame
    // of tolerance absorbs the rounding that builds up over so many additions.
    EXPECT_NEAR(frames, 200, 1);
    const float grownPrevious = cell().previousScale;
    const float grownScale = cell().scale;
    // previousScale holds the last scale below 1, because a grown cell no longer copies it. It
    // must end above 0.8, since readyToMate compares this field, not scale, with that limit.
    EXPECT_LT(grownPrevious, 1.0f);
    EXPECT_GT(grownPrevious, 0.8f);
    // Another five seconds of large frames must leave both values exactly as they were, hence the
    // exact comparisons.
    for (int i = 0; i < 50; ++i) cell().update(0.1f, population);
    EXPECT_EQ(cell().scale, grownScale);
    EXPECT_EQ(cell().previousScale, grownPrevious);
}

// With no child bred, the clock stays at exactly 0 however long the frames are. After the first
// child it sums dt, here 0.1 + 0.02 = 0.12, and readyToMate later checks that sum against 5.
TEST_F(LoneCell, BreedingClockRunsOnlyAfterTheFirstChild) {
    for (float dt : {0.0f, 0.016f, 0.12f}) cell().update(dt, population);
    EXPECT_EQ(cell().breedingClock, 0.0f);
    cell().childrenBred = 1;
    cell().update(0.1f, population);
    cell().update(0.02f, population);
    EXPECT_FLOAT_EQ(cell().breedingClock, 0.12f);
}

// Drift: an organelle within 0.1 of its target on both axes (exactly 0.1
// included) gets a new target, x drawn first, and still steps along the
// direction of the old one.
TEST_F(LoneCell, OrganelleDrift) {
    struct Case {
        const char* name;
        Point2 offset, target;
        bool redraws;
        float dirX, dirY;  // expected unit direction of the step
    };
    // The smallest float above 0.1f, which puts the case on the far side of the inclusive limit by
    // a single rounding step.
    const float justPast = std::nextafter(0.1f, 1.0f);
    const Case cases[] = {
        {"arrived", {0.2f, 0.2f}, {0.25f, 0.15f}, true, 0.70710678f, -0.70710678f},
        {"exactly 0.1 away on both axes", {0.0f, 0.0f}, {0.1f, 0.1f}, true, 0.70710678f, 0.70710678f},
        {"just past 0.1 on x", {0.0f, 0.0f}, {justPast, 0.0f}, false, 1.0f, 0.0f},
        {"just past 0.1 on y", {0.0f, 0.3f}, {0.0f, 0.3f - 0.1f - 1e-6f}, false, 0.0f, -1.0f},
        {"far", {0.1f, 0.1f}, {0.4f, 0.5f}, false, 0.6f, 0.8f},
        {"on its target", {0.3f, 0.3f}, {0.3f, 0.3f}, true, 0.0f, 0.0f},
    };
    const float dt = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Results are read at index 0, so the organelle of the previous case has to go from all
        // four vectors first.
        cell().organelleOffsets.clear();
        cell().organelleOffsetTargets.clear();
        cell().organelleAngles.clear();
        cell().organelleAngleTargets.clear();
        // An angle of 0 with its target at 200 ends this frame at 5, far from the target. The spin
        // pass therefore draws nothing, and the draws checked below belong to the drift alone.
        addOrganelle(c.offset, c.target, 0.0f, 200.0f);
        seedRandomForTesting(55);
        cell().moveOrganelles(dt);
        // Takes the value that follows the last draw of moveOrganelles. If the replay, after the
        // expected draws, gives the same value, then the number of draws was right too.
        const int next = takeRandomForTesting();
        const Point2 offset = cell().organelleOffsets[0];
        const Point2 target = cell().organelleOffsetTargets[0];
        // An organelle on its target has a direction of length zero. Dividing by that length would
        // give NaN, which would then stay in the offset, so this case must yield a step of zero.
        EXPECT_FALSE(std::isnan(offset.x) || std::isnan(offset.y));
        // Drift covers 0.2 units per second, so 0.02 in this frame. In the "far" case the
        // direction (0.6, 0.8) takes the offset from (0.1, 0.1) to (0.112, 0.116).
        EXPECT_NEAR(offset.x, c.offset.x + c.dirX * dt * 0.2, 1e-6);
        EXPECT_NEAR(offset.y, c.offset.y + c.dirY * dt * 0.2, 1e-6);
        DrawReplay replay(55);
        if (c.redraws) {
            EXPECT_EQ(target.x, replay.range(0.0f, 0.5f));
            EXPECT_EQ(target.y, replay.range(0.0f, 0.5f));
        } else {
            EXPECT_EQ(target.x, c.target.x);
            EXPECT_EQ(target.y, c.target.y);
        }
        EXPECT_EQ(next, replay.raw()) << "no draws beyond the new target";
    }
}

// The unit direction is rounded to 32 bits before the step uses it. Here the
// rounding moves the result by one unit in the last place, so an optimiser that
// keeps the direction in double precision shows up as a different offset.
TEST_F(LoneCell, DriftStepsAlongTheDirectionRoundedToFloat) {
    // Builds a float from its exact bit pattern, so the inputs do not depend on how a decimal
    // literal is rounded.
    const auto bits = [](uint32_t word) {
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    };
    addOrganelle({bits(0x3ec634c2u), bits(0x3e6c804au)}, {bits(0x3eae83e4u), bits(0x3ddc28f5u)}, 0.0f, 200.0f);
    cell().moveOrganelles(bits(0x3c888889u));
    // The result is compared as an integer because EXPECT_FLOAT_EQ accepts values a few units in
    // the last place apart and would hide the single unit this test is about.
    uint32_t driftedX;
    std::memcpy(&driftedX, &cell().organelleOffsets[0].x, sizeof driftedX);
    EXPECT_EQ(driftedX, 0x3ec59b6du) << std::hex << driftedX << " (0x3ec59b6c: the direction kept in double)";
}

// Spin: the angle moves first, then a target within 0.1 (strictly) is redrawn.
TEST_F(LoneCell, OrganelleSpin) {
    struct Case {
        float angle, target, dt;
        float expectedAngle;
        bool redraws;
    };
    // The angle turns 50 degrees per second toward the numerically larger or smaller side. From
    // 100 with target 100.05, a dt of 0.1 moves 5 degrees to 105, now 4.95 away, so the target
    // stays. A dt of 0.001 moves 0.05, lands on the target and causes the redraw.
    const Case cases[] = {
        {100.0f, 100.05f, 0.1f, 105.0f, false},   // was close, moved away first
        {100.0f, 100.05f, 0.001f, 100.05f, true}, // lands on it
        {100.0f, 100.0f, 0.1f, 95.0f, false},     // equal steps down
        {100.0f, 95.05f, 0.1f, 95.0f, true},      // lands within 0.1 from above
        {100.0f, 400.0f, 0.12f, 106.0f, false},   // never wrapped
        {10.0f, -300.0f, 0.1f, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " toward " << c.target << " dt " << c.dt);
        cell().organelleOffsets.clear();
        cell().organelleOffsetTargets.clear();
        cell().organelleAngles.clear();
        cell().organelleAngleTargets.clear();
        // The offset target lies 0.5 away on both axes, so the drift pass draws nothing and the
        // first value after the seed can only go to the angle target.
        addOrganelle({0.0f, 0.0f}, {0.5f, 0.5f}, c.angle, c.target);
        seedRandomForTesting(66);
        cell().moveOrganelles(c.dt);
        EXPECT_FLOAT_EQ(cell().organelleAngles[0], c.expectedAngle);
        DrawReplay replay(66);
        // The replay draws only when a redraw is expected; otherwise the target must be exactly
        // the one that was set.
        EXPECT_EQ(cell().organelleAngleTargets[0], c.redraws ? replay.range(0.0f, 360.0f) : c.target);
    }
}

TEST_F(LoneCell, AllOrganellesDriftBeforeAnySpins) {
    // Both organelles redraw their offset target and their angle target: the
    // drift pass draws first for both, then the spin pass.
    addOrganelle({0.2f, 0.2f}, {0.2f, 0.2f}, 10.0f, 10.0f - 5.0f);
    // At dt 0.1 the spin is 5 degrees, so both angles land on their targets, 5 and 15, and both
    // are redrawn. Handling one organelle completely before the next would give the third value of
    // the sequence to the first angle and fail the comparisons below.
    addOrganelle({0.1f, 0.1f}, {0.15f, 0.1f}, 20.0f, 20.0f - 5.0f);
    seedRandomForTesting(88);
    cell().moveOrganelles(0.1f);
    DrawReplay replay(88);
    EXPECT_EQ(cell().organelleOffsetTargets[0].x, replay.range(0.0f, 0.5f));
    EXPECT_EQ(cell().organelleOffsetTargets[0].y, replay.range(0.0f, 0.5f));
    EXPECT_EQ(cell().organelleOffsetTargets[1].x, replay.range(0.0f, 0.5f));
    EXPECT_EQ(cell().organelleOffsetTargets[1].y, replay.range(0.0f, 0.5f));
    EXPECT_EQ(cell().organelleAngleTargets[0], replay.range(0.0f, 360.0f));
    EXPECT_EQ(cell().organelleAngleTargets[1], replay.range(0.0f, 360.0f));
}

TEST_F(LoneCell, SwimsTowardItsWanderPointWhileTheStreamCarriesBothLeft) {
    cell().x = 3.0f;
    cell().y = 30.0f;
    cell().wanderX = 3.0f;
    cell().wanderY = 40.0f;
    // Swimming covers 5 units per second and the stream carries 8 per second to the left. At dt
    // 0.125 that is 0.625 up and 1 to the left, and the wander point moves by the same 1, so the
    // stream does not change the direction to it.
    cell().update(0.125f, population);
    EXPECT_FLOAT_EQ(cell().y, 30.625f);
    EXPECT_FLOAT_EQ(cell().x, 2.0f);
    EXPECT_FLOAT_EQ(cell().wanderX, 2.0f);
    EXPECT_FLOAT_EQ(cell().wanderY, 40.0f);

    cell().x = 0.0f;
    cell().y = 0.0f;
    cell().wanderX = -3.0f;
    cell().wanderY = 4.0f;
    cell().update(0.1f, population);
    // The way to (-3, 4) has length 5 and so the direction (-0.6, 0.8). Swimming 0.5 along it
    // gives (-0.3, 0.4), and the stream takes x a further 0.8 left, to -1.1.
    EXPECT_FLOAT_EQ(cell().x, -0.6f * 0.5f - 0.8f);
    EXPECT_FLOAT_EQ(cell().y, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(cell().wanderX, -3.8f);
}

TEST_F(LoneCell, ArrivingAtTheWanderPointDrawsANewOneAndStandsStill) {
    struct Case {
        float dx, dy;  // wander point minus cell
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.1f, -0.1f}, {-0.05f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        cell().x = 0.0f;
        cell().y = 0.0f;
        cell().wanderX = c.dx;
        cell().wanderY = c.dy;
        seedRandomForTesting(44);
        cell().update(0.1f, population);
        // In a frame of arrival neither swimming nor the stream is applied: the position stays
        // exactly 0, and the fresh wander point is stored as drawn, without the shift of 0.8.
        EXPECT_EQ(cell().x, 0.0f);
        EXPECT_EQ(cell().y, 0.0f);
        DrawReplay replay(44);
        EXPECT_EQ(cell().wanderX, replay.range(-20.0f, 20.0f));
        EXPECT_EQ(cell().wanderY, replay.range(20.0f, 50.0f));
    }
    // Just past 0.1 on one axis the cell swims and drifts as usual.
    cell().x = 0.0f;
    cell().y = 0.0f;
    cell().wanderX = 0.0f;
    cell().wanderY = std::nextafter(0.1f, 1.0f);
    cell().update(0.1f, population);
    EXPECT_FLOAT_EQ(cell().x, -0.8f);
    // The step is not cut short at the target: the point was about 0.1 away, yet the cell moves
    // its full 0.5 and passes it.
    EXPECT_FLOAT_EQ(cell().y, 0.5f);
    EXPECT_FLOAT_EQ(cell().wanderX, -0.8f);
}

// Turning covers 180 degrees per second toward the numerically larger or smaller side, so 10
// toward 350 goes up by 18 to 28. A dt of 0.015625 gives exactly 2.8125 degrees, a value floats
// hold without rounding, which lets the edge cases land on exactly 0 or 360.
TEST_F(LoneCell, TurnsByNumericOrderAndWrapsOnlyWhenItMoved) {
    struct Case {
        float heading, target, dt;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 350.0f, 0.1f, 28.0f},            // up, not down through 0
        {350.0f, 10.0f, 0.1f, 332.0f},
        {359.1875f, 360.0f, 0.015625f, 2.0f},    // 362 wraps to 2
        {357.1875f, 360.0f, 0.015625f, 360.0f},  // exactly 360 wraps to 0, then to 360
        {2.8125f, 1.0f, 0.015625f, 360.0f},      // exactly 0 becomes 360
        {99.0f, 100.0f, 0.1f, 117.0f},           // overshoots
        {100.0f, 100.1f, 0.1f, 100.0f},          // close enough
        {0.0f, 0.1f, 0.1f, 0.0f},                // did not move, so no wrap
        {400.0f, 380.0f, 0.1f, 22.0f},           // moved: the wrap applies once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " toward " << c.target);
        cell().heading = c.heading;
        cell().headingTarget = c.target;
        // The rows add up to about 0.65 seconds, or some 3.2 units of swimming, so the cell does
        // not reach its wander point 15 units away and draws no new one halfway through the table.
        cell().update(c.dt, population);
        EXPECT_FLOAT_EQ(cell().heading, c.expected);
    }
}

namespace {

// The partner search as a sorted list: pairs (d², k) ordered from largest to
// smallest d², equal values keeping list order, and the last pair taken.
float sortedListPartner(const Cell& cell, const Population& population) {
    // Mirrors the rule that fewer than two cells keep the old partner. It also ensures that pairs
    // has an entry when back() is called.
    if (population.size() < 2) return cell.partnerIndex;
    std::vector<std::pair<float, int32_t>> pairs;
    for (int32_t k = 0; k < population.size(); ++k) {
        const Cell& other = population.cellAt(k);
        // The searcher is recognised by its address, not its position, so another cell on the same
        // spot still counts, at distance 0.
        if (&other == &cell) continue;
        // Distances are compared after rounding to 32 bits. Two that differ only in double
        // precision therefore become a tie, which changes the winner.
        pairs.emplace_back(static_cast<float>(distanceSquared(cell.x, cell.y, other.x, other.y)), k);
    }
    // Stability decides ties. For squares 25, 25 and 36 at indices 1, 2 and 3 the order becomes 3,
    // 1, 2, and the last pair names index 2, the later of the two nearest.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto& last = pairs.back();
    return last.first < 50.0f ? static_cast<float>(last.second) : -1.0f;
}

// Cells are appended, so the order of calls gives the indices that partnerIndex is compared with.
// Construction draws random numbers, which is why callers seed first.
void addCellAt(Population& population, float x, float y) {
    population.cells.push_back(std::make_unique<Cell>());
    population.cells.back()->x = x;
    population.cells.back()->y = y;
}

}  // namespace

TEST(PartnerSearch, NearestWithinReachWinsTiesGoToTheLaterCell) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> cells;  // cell 0 searches
        float expected;
    };
    const float justInside = std::sqrt(49.9f);
    const std::vector<Case> cases = {
        {"49.9 is in reach", {{0, 0}, {justInside, 0}}, 1.0f},
        {"exactly 50 is out", {{0, 0}, {5, 5}}, -1.0f},
        {"exactly 50 and 49", {{0, 0}, {1, 7}, {7, 0}}, 2.0f},
        {"tie goes to the later", {{0, 0}, {3, 4}, {-5, 0}, {0, 6}}, 2.0f},
        {"nearest beats a later one", {{0, 0}, {1, 1}, {2, 2}}, 1.0f},
        {"on the same spot", {{0, 0}, {1, 0}, {0, 0}}, 2.0f},
        {"everyone far", {{0, 0}, {10, 0}, {0, -10}}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedRandomForTesting(3);
        Population population;
        for (const auto& [x, y] : c.cells) addCellAt(population, x, y);
        Cell& searcher = population.cellAt(0);
        // A value no case expects, so a search that left the field untouched would fail.
        searcher.partnerIndex = 9.0f;
        searcher.findPartner(population);
        EXPECT_EQ(searcher.partnerIndex, c.expected);
    }
}

TEST(PartnerSearch, TiesOnBothSidesOfTheSearcherGoToTheLaterCell) {
    seedRandomForTesting(3);
    Population population;
    addCellAt(population, 2, 0);
    addCellAt(population, 0, 0);
    addCellAt(population, -2, 0);
    addCellAt(population, 0, 5);
    // The searcher sits at index 1, between two cells at squared distance 4. Index 2 must win over
    // index 0, so the rule has to hold across the place where the searcher itself is skipped.
    population.cellAt(1).findPartner(population);
    EXPECT_EQ(population.cellAt(1).partnerIndex, 2.0f);
}

TEST(PartnerSearch, FewerThanTwoCellsKeepsTheOldPartner) {
    seedRandomForTesting(3);
    Population population;
    Cell outsider;
    outsider.partnerIndex = 4.0f;
    // The searcher need not belong to the population; here the population is still empty.
    outsider.findPartner(population);
    EXPECT_EQ(outsider.partnerIndex, 4.0f);
    addCellAt(population, 0, 0);
    Cell& alone = population.cellAt(0);
    alone.partnerIndex = 2.0f;
    alone.update(0.1f, population);
    EXPECT_EQ(alone.partnerIndex, 2.0f);
}

TEST(PartnerSearch, UpdateEndsWithTheSearchFromTheNewPosition) {
    seedRandomForTesting(3);
    Population population;
    addCellAt(population, 0, 30);
    addCellAt(population, -7.3f, 30);  // out of reach before the move
    Cell& mover = population.cellAt(0);
    mover.wanderX = 40.0f;
    mover.wanderY = 30.0f;
    // The gap shrinks from 7.3 (square 53.29, out of reach) to 6.94 (about 48.2, in reach). A
    // search made before the move would have found nobody.
    mover.update(0.12f, population);  // +0.6 swimming, -0.96 with the stream
    EXPECT_FLOAT_EQ(mover.x, -0.36f);
    EXPECT_EQ(mover.partnerIndex, 1.0f);
}

// Random populations on a coarse grid, so that exact ties and exact 50s are
// common, and far from the origin, where distinct distances round to the same
// 32-bit value. The single pass must pick what the sorted list picks.
TEST(PartnerSearch, AgreesWithTheSortedListOnRandomPopulations) {
    seedRandomForTesting(3);
    // Layouts come from a generator of their own, so the draws made while constructing cells
    // cannot change them.
    std::mt19937 generator(2024);
    int ties = 0, exactFifties = 0, found = 0, none = 0;
    for (int round = 0; round < 3000; ++round) {
        Population population;
        const int count = 1 + static_cast<int>(generator() % 12);
        const bool far = round % 3 == 2;
        const float base = far ? 3000.0f : 0.0f;
        // Far positions are multiples of 3/1024 around 3000, which floats there hold exactly. The
        // positions stay distinct and only their squared distances get rounded. On the near grid
        // of whole numbers the squares are exact, and 1 + 49 or 25 + 25 gives a true 50.
        const float step = far ? 0.0009765625f * 3 : 1.0f;
        const int span = far ? 2500 : 9;
        for (int i = 0; i < count; ++i) {
            const int gx = static_cast<int>(generator() % (2 * span + 1)) - span;
            const int gy = static_cast<int>(generator() % (2 * span + 1)) - span;
            addCellAt(population, base + gx * step, base + gy * step);
        }
        for (int i = 0; i < count; ++i) {
            Cell& cell = population.cellAt(i);
            cell.partnerIndex = static_cast<float>(generator() % 5) - 1.0f;
            // Must run before findPartner: for a lone cell the expected value is the old
            // partnerIndex, which would otherwise be read after the call under test.
            const float expected = sortedListPartner(cell, population);
            cell.findPartner(population);
            ASSERT_EQ(cell.partnerIndex, expected) << "round " << round << " cell " << i;
            if (expected == -1.0f) ++none; else ++found;

            std::vector<float> squares;
            for (int k = 0; k < count; ++k) {
                if (k == i) continue;
                const Cell& other = population.cellAt(k);
                squares.push_back(static_cast<float>(distanceSquared(cell.x, cell.y, other.x, other.y)));
            }
            // A lone cell has no distances, and min_element on an empty range would return an
            // iterator that must not be dereferenced.
            if (squares.empty()) continue;
            const float nearest = *std::min_element(squares.begin(), squares.end());
            if (std::count(squares.begin(), squares.end(), nearest) > 1) ++ties;
            if (nearest == 50.0f) ++exactFifties;
        }
    }
    // The populations must actually have exercised the hard cases.
    EXPECT_GT(ties, 100);
    EXPECT_GT(exactFifties, 10);
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 100);
}
