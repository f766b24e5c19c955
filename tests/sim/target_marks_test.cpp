// Where a glowing cell's target symbol sits: beside the body, never on it, at any
// heading and shape, following the cell, and only on cells that glow.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/target_marks.h"

namespace {

// Checks the mark that TargetMarks::markOf fills in for a cell: whether there is one, which target
// it names, where it sits and how opaque it is. The tests build their cells with this helper,
// which sets the two match flags and puts the cell at (10, 30) with scale 1, and then change only
// the fields they study. markOf returns false for a cell with neither flag, so the tests assert
// its result before they read the mark.
Cell glowing(bool a, bool b) {
    Cell cell;
    cell.matchesTargetA = a;
    cell.matchesTargetB = b;
    cell.x = 10.0f;
    cell.y = 30.0f;
    cell.scale = 1.0f;
    return cell;
}

TEST(TargetMarks, OnlyGlowingCellsCarryTheirTargetsSymbol) {
    TargetMarks::Mark mark;
    EXPECT_FALSE(TargetMarks::markOf(glowing(false, false), mark));
    ASSERT_TRUE(TargetMarks::markOf(glowing(true, false), mark));
    EXPECT_EQ(mark.target, 0) << "yellow glow: the upper target's ring";
    ASSERT_TRUE(TargetMarks::markOf(glowing(false, true), mark));
    EXPECT_EQ(mark.target, 1) << "red glow: the lower target's cross";
    ASSERT_TRUE(TargetMarks::markOf(glowing(true, true), mark));
    EXPECT_EQ(mark.target, 1) << "both flags draw the red glow, so the cross";
}

TEST(TargetMarks, SymbolSitsJustOutsideTheBodyAtAnyHeadingAndShape) {
    constexpr double bodyRadius = 3.76;  // the cytoplasm's disc at scale 1
    const double pi = std::acos(-1.0);
    for (float shape : {0.8f, 1.0f, 1.5f}) {
        for (float scale : {0.3f, 1.0f, 1.2f}) {
            for (float heading = 0.0f; heading < 360.0f; heading += 15.0f) {
                Cell cell = glowing(true, false);
                cell.shape = shape;
                cell.scale = scale;
                cell.heading = heading;
                TargetMarks::Mark mark;
                ASSERT_TRUE(TargetMarks::markOf(cell, mark));
                SCOPED_TRACE(testing::Message() << "shape " << shape << " scale " << scale << " heading " << heading);
                // The symbol's nearest point to the cell, in the body's own frame.
                const double dx = mark.x - cell.x, dy = mark.y - cell.y;
                const double distance = std::hypot(dx, dy);
                const double near = distance - TargetMarks::symbolRadius;
                // Turning the offset by minus the heading undoes the cell's rotation, so the body
                // can be tested as an upright ellipse with half-axes a and b. At heading 90 an
                // offset of (0, 1) becomes (1, 0).
                const double turn = -heading * pi / 180.0;
                const double nx = near / distance * (dx * std::cos(turn) - dy * std::sin(turn));
                const double ny = near / distance * (dx * std::sin(turn) + dy * std::cos(turn));
                const double a = bodyRadius * scale, b = a * shape;
                // This is 1 on the ellipse's outline and smaller inside it. The limit of 0.8 lets
                // the symbol's edge reach a little inward, to sqrt(0.8), about 0.89 of the way
                // from centre to outline.
                const double inside = (nx * nx) / (a * a) + (ny * ny) / (b * b);
                EXPECT_GT(inside, 0.8) << "the coloured symbol keeps off the body";
                EXPECT_LT(near, std::max(a, b) + 1.0) << "but stays at its edge";
                EXPECT_GT(dx, 0.0);
                EXPECT_GT(dy, 0.0);
            }
        }
    }
}

TEST(TargetMarks, FollowsTheCellAndFadesWithIt) {
    Cell cell = glowing(false, true);
    TargetMarks::Mark before, after;
    ASSERT_TRUE(TargetMarks::markOf(cell, before));
    cell.x -= 7.5f;
    cell.y += 2.25f;
    ASSERT_TRUE(TargetMarks::markOf(cell, after));
    EXPECT_NEAR(after.x - before.x, -7.5f, 1e-4);
    EXPECT_NEAR(after.y - before.y, 2.25f, 1e-4);
    EXPECT_FLOAT_EQ(after.alpha, 1.0f);

    // Alpha is the size of the scale, capped at 1: 1.2 gives 1 and -0.5 gives 0.5. At scale 0
    // markOf still returns true, with a fully transparent mark.
    const struct {
        float scale, alpha;
    } fades[] = {{0.0f, 0.0f}, {0.4f, 0.4f}, {1.2f, 1.0f}, {-0.5f, 0.5f}};
    for (const auto& f : fades) {
        cell.scale = f.scale;
        TargetMarks::Mark mark;
        ASSERT_TRUE(TargetMarks::markOf(cell, mark));
        EXPECT_FLOAT_EQ(mark.alpha, f.alpha) << "scale " << f.scale;
    }
}

}  // namespace
