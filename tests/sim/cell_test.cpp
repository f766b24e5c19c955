// Cell construction: defaults, the wander point with its heading target, and
// the organelles with their draws.
#include "sim/cell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "draw_replay.h"
#include "sim/random_draws.h"
#include "support/random_control.h"

// Seeds the shared random generator, creates or changes a Cell, and compares its fields with
// values that DrawReplay works out from the same seed. Each replay call uses up one number, so the
// order of the expectations is the order in which the cell must draw. To prove how many numbers an
// operation takes, a test reseeds, repeats the operation and checks that both sequences then give
// the same next number. The remaining tests check ranges over many draws and the geometry of the
// heading target, which depends on where the cell stands.
TEST(CellCreation, FreshCellHasTheDefaultsAndAWanderPoint) {
    seedRandomForTesting(17);
    const Cell cell;
    EXPECT_EQ(cell.x, 0.0f);
    EXPECT_EQ(cell.y, 0.0f);
    EXPECT_EQ(cell.heading, 0.0f);
    EXPECT_EQ(cell.red, 1.0f);
    EXPECT_EQ(cell.green, 1.0f);
    EXPECT_EQ(cell.blue, 1.0f);
    EXPECT_EQ(cell.shape, 1.0f);
    EXPECT_EQ(cell.partnerIndex, -1.0f);
    EXPECT_EQ(cell.childrenBred, 0);
    EXPECT_EQ(cell.breedingClock, 0.0f);
    EXPECT_EQ(cell.previousScale, 0.0f);
    EXPECT_EQ(cell.scale, 0.0f);
    EXPECT_TRUE(cell.growing);
    EXPECT_FALSE(cell.dying);
    EXPECT_FALSE(cell.matchesTargetA);
    EXPECT_FALSE(cell.matchesTargetB);
    EXPECT_EQ(cell.organelleCount(), 0);
    EXPECT_TRUE(cell.organelleOffsetTargets.empty());
    EXPECT_TRUE(cell.organelleAngles.empty());
    EXPECT_TRUE(cell.organelleAngleTargets.empty());

    // Exactly two draws: wander x, then wander y.
    DrawReplay replay(17);
    EXPECT_EQ(cell.wanderX, replay.range(-20.0f, 20.0f));
    EXPECT_EQ(cell.wanderY, replay.range(20.0f, 50.0f));
    const int next = replay.raw();
    // The replay has used two numbers, so `next` is the third. Building another cell from the same
    // seed must leave the shared sequence at that number; one draw more or less in the constructor
    // would shift it.
    seedRandomForTesting(17);
    Cell again;
    EXPECT_EQ(takeRandomForTesting(), next);
}

TEST(CellCreation, WanderPointsAndHeadingTargetsStayInTheirRanges) {
    seedRandomForTesting(23);
    for (int i = 0; i < 2000; ++i) {
        const Cell cell;
        // A draw scales a step of 0 to 9999 by 0.0001, so the upper end is never reached: the
        // largest wanderX is about -20 + 0.9999 * 40 = 19.996.
        ASSERT_GE(cell.wanderX, -20.0f);
        ASSERT_LT(cell.wanderX, 20.0f);
        ASSERT_GE(cell.wanderY, 20.0f);
        ASSERT_LT(cell.wanderY, 50.0f);
        // The heading target excludes 0 and includes 360, so a point straight above gives 360.
        ASSERT_GT(cell.headingTarget, 0.0f);
        ASSERT_LE(cell.headingTarget, 360.0f);
    }
}

// The next wander point is known in advance by replaying the two draws; the
// cell is placed relative to it so that the direction is exact.
TEST(CellCreation, HeadingTargetFacesTheWanderPoint) {
    // Angles run counterclockwise from straight up. For "right" the cell stands 5 to the left of
    // the wander point, so it must turn 270 degrees to face it.
    struct Case {
        const char* where;  // wander point seen from the cell
        float fromX, fromY; // cell position minus wander point
        float expected;
    };
    const Case cases[] = {
        {"above", 0.0f, -5.0f, 360.0f},
        {"right", -5.0f, 0.0f, 270.0f},
        {"left", 5.0f, 0.0f, 90.0f},
        {"below", 0.0f, 5.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        seedRandomForTesting(101);
        // The constructor draws a wander point of its own, so the cell has to exist before the
        // reseed with 202; otherwise chooseWanderTarget would get the third and fourth numbers.
        Cell cell;
        DrawReplay replay(202);
        const float wanderX = replay.range(-20.0f, 20.0f);
        const float wanderY = replay.range(20.0f, 50.0f);
        cell.x = wanderX + c.fromX;
        cell.y = wanderY + c.fromY;
        // A value unlike any expected target shows that choosing a target leaves the current
        // heading alone.
        cell.heading = 33.0f;
        seedRandomForTesting(202);
        cell.chooseWanderTarget();
        EXPECT_EQ(cell.wanderX, wanderX);
        EXPECT_EQ(cell.wanderY, wanderY);
        EXPECT_EQ(cell.headingTarget, c.expected);
        EXPECT_EQ(cell.heading, 33.0f);
    }
}

TEST(CellCreation, HeadingTargetTurnsTheStretchedAxisTowardTheWanderPoint) {
    seedRandomForTesting(5);
    for (int i = 0; i < 200; ++i) {
        Cell cell;
        // These ranges reach beyond the wander area on all sides, so the targets point in many
        // directions.
        cell.x = randomRange(-60.0f, 60.0f);
        cell.y = randomRange(-10.0f, 80.0f);
        cell.chooseWanderTarget();
        // The local +y axis turned by the heading target.
        const double radians = cell.headingTarget * M_PI / 180.0;
        // Turning (0, 1) counterclockwise gives (-sin, cos); 90 degrees gives (-1, 0), which is
        // left, as in the exact cases. Comparing unit vectors avoids trouble where 360 meets 0.
        const double axisX = -std::sin(radians), axisY = std::cos(radians);
        const double dx = cell.wanderX - cell.x, dy = cell.wanderY - cell.y;
        const double length = std::hypot(dx, dy);
        EXPECT_NEAR(axisX, dx / length, 1e-5);
        EXPECT_NEAR(axisY, dy / length, 1e-5);
        EXPECT_GT(cell.headingTarget, 0.0f);
        EXPECT_LE(cell.headingTarget, 360.0f);
    }
}

TEST(CellCreation, EachOrganelleDrawsSixNumbersYBeforeX) {
    seedRandomForTesting(9);
    Cell cell;
    // Reseeding after construction makes the first organelle start at the first number of seed 31.
    seedRandomForTesting(31);
    cell.addOrganelles(2);
    ASSERT_EQ(cell.organelleCount(), 2);
    ASSERT_EQ(cell.organelleOffsetTargets.size(), 2u);
    ASSERT_EQ(cell.organelleAngles.size(), 2u);
    ASSERT_EQ(cell.organelleAngleTargets.size(), 2u);
    DrawReplay replay(31);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The six numbers of one organelle are drawn together, so the second organelle starts at
        // the seventh number. Reordering these lines would compare fields with the wrong draws.
        EXPECT_EQ(cell.organelleOffsets[i].y, replay.range(0.0f, 0.5f));
        EXPECT_EQ(cell.organelleOffsets[i].x, replay.range(0.0f, 0.5f));
        EXPECT_EQ(cell.organelleOffsetTargets[i].y, replay.range(0.0f, 0.5f));
        EXPECT_EQ(cell.organelleOffsetTargets[i].x, replay.range(0.0f, 0.5f));
        EXPECT_EQ(cell.organelleAngles[i], replay.range(0.0f, 360.0f));
        EXPECT_EQ(cell.organelleAngleTargets[i], replay.range(0.0f, 360.0f));
    }
    const int next = replay.raw();
    seedRandomForTesting(31);
    // The cell already holds two organelles, but only the count of draws matters here: twelve are
    // used and the thirteenth must equal `next`.
    cell.addOrganelles(2);
    EXPECT_EQ(takeRandomForTesting(), next);
}

TEST(CellCreation, AddOrganellesOnlyAppends) {
    struct Case {
        int32_t first, second;
        int32_t expected;
    };
    // A negative count acts like zero: -4 adds nothing to an empty cell, and 3 then -1 keeps all
    // three.
    const Case cases[] = {{0, 0, 0}, {-4, 0, 0}, {2, 3, 5}, {3, -1, 3}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        seedRandomForTesting(12);
        Cell cell;
        cell.addOrganelles(c.first);
        const std::vector<Point2> before = cell.organelleOffsets;
        // This is the number that follows the constructor's draws and the first batch.
        const int next = takeRandomForTesting();
        seedRandomForTesting(12);
        Cell again;
        again.addOrganelles(c.first);
        again.addOrganelles(c.second);
        EXPECT_EQ(again.organelleCount(), c.expected);
        EXPECT_EQ(again.organelleAngleTargets.size(), static_cast<size_t>(c.expected));
        // The second batch must leave the offsets of the first in place and unchanged.
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(again.organelleOffsets[i].x, before[i].x);
            EXPECT_EQ(again.organelleOffsets[i].y, before[i].y);
        }
        // A count below 1 draws nothing.
        if (c.second < 1) {
            // For 3 then -1, both runs use 2 + 3 * 6 = 20 numbers, so both must give the 21st
            // here.
            EXPECT_EQ(takeRandomForTesting(), next);
        }
    }
}

TEST(CellCreation, OrganellesStartInsideTheirSquareAndCircle) {
    seedRandomForTesting(77);
    Cell cell;
    // One large batch gives 18000 draws, enough to come close to the ends of each range.
    cell.addOrganelles(3000);
    for (int i = 0; i < cell.organelleCount(); ++i) {
        for (const Point2& p : {cell.organelleOffsets[i], cell.organelleOffsetTargets[i]}) {
            ASSERT_GE(p.x, 0.0f);
            ASSERT_LT(p.x, 0.5f);
            ASSERT_GE(p.y, 0.0f);
            ASSERT_LT(p.y, 0.5f);
        }
        ASSERT_GE(cell.organelleAngles[i], 0.0f);
        ASSERT_LT(cell.organelleAngles[i], 360.0f);
        ASSERT_GE(cell.organelleAngleTargets[i], 0.0f);
        ASSERT_LT(cell.organelleAngleTargets[i], 360.0f);
    }
}
