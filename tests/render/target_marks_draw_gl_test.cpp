// Glowing cells in the real play frame carry their target's symbol beside them: a
// yellow ring for the upper target, a red cross for the lower, and none without a glow.
#include <gtest/gtest.h>

#include <string>

#include "sim/target_marks.h"
#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"

namespace {

constexpr float pixelsPerUnit = 10.24f;

// Window pixel of a world point, y from the bottom as GL reads it.
int pixelX(float x) { return static_cast<int>((x + 50.0f) * pixelsPerUnit); }
int pixelY(float y) { return static_cast<int>(y * pixelsPerUnit); }

bool yellowish(const Rgba& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool reddish(const Rgba& c) { return c.r > 200 && c.g < 170 && c.b < 170 && c.r - c.g > 60; }

Cell& addCell(Population& population, float x, float y, float heading, float shape, bool a, bool b) {
    population.spawnRandomCell();
    Cell& cell = *population.cells.back();
    cell.x = x;
    cell.y = y;
    cell.heading = heading;
    cell.shape = shape;
    cell.scale = 1.0f;
    cell.red = 0.3f;  // a blue body, so that neither symbol's colour comes from the cell
    cell.green = 0.5f;
    cell.blue = 0.9f;
    cell.matchesTargetA = a;
    cell.matchesTargetB = b;
    return cell;
}

TEST(TargetMarksDraw, EachGlowingCellShowsItsTargetsSymbolBesideIt) {
    ensureGlWindow();
    PlayScene scene;
    ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
    scene.populate(0, 5);
    // Inside the lens, apart from one another; headings and shapes of every kind.
    addCell(scene.world().population, -30.0f, 50.0f, 0.0f, 1.0f, true, false);
    addCell(scene.world().population, -10.0f, 50.0f, 70.0f, 1.5f, true, false);
    addCell(scene.world().population, 10.0f, 50.0f, 200.0f, 0.8f, true, false);
    addCell(scene.world().population, -30.0f, 25.0f, 30.0f, 1.2f, false, true);
    addCell(scene.world().population, -10.0f, 25.0f, 135.0f, 0.8f, false, true);
    addCell(scene.world().population, 10.0f, 25.0f, 300.0f, 1.5f, false, true);
    Cell& plain = addCell(scene.world().population, -20.0f, 37.5f, 45.0f, 1.0f, false, false);
    scene.drawFrame();
    const auto frame = readFramebuffer();
    const std::string picture = saveFramebuffer("glow_symbols");

    for (const auto& cell : scene.world().population.cells) {
        TargetMarks::Mark mark;
        if (!TargetMarks::markOf(*cell, mark)) continue;
        SCOPED_TRACE(testing::Message() << "cell at (" << cell->x << ", " << cell->y << "), target " << mark.target
                                        << "; picture " << picture);
        // Half-way through the ring's band, straight below its centre; the cross's
        // arms pass through the centre instead and leave that point alone.
        const float band = TargetMarks::symbolRadius - TargetMarks::symbolStroke * 0.5f;
        const Rgba ring = pixelAt(frame, pixelX(mark.x), pixelY(mark.y - band));
        const Rgba middle = pixelAt(frame, pixelX(mark.x), pixelY(mark.y));
        if (mark.target == 0) {
            EXPECT_TRUE(yellowish(ring)) << "ring: " << describe(ring);
            EXPECT_FALSE(yellowish(middle)) << "the ring is open: " << describe(middle);
        } else {
            EXPECT_TRUE(reddish(middle)) << "cross: " << describe(middle);
            EXPECT_FALSE(reddish(ring)) << "no ring: " << describe(ring);
        }
    }

    // The cell without a glow has nothing where a mark would be.
    plain.matchesTargetA = true;
    TargetMarks::Mark would;
    ASSERT_TRUE(TargetMarks::markOf(plain, would));
    plain.matchesTargetA = false;
    const float band = TargetMarks::symbolRadius - TargetMarks::symbolStroke * 0.5f;
    EXPECT_FALSE(yellowish(pixelAt(frame, pixelX(would.x), pixelY(would.y - band))));
    EXPECT_FALSE(reddish(pixelAt(frame, pixelX(would.x), pixelY(would.y))));
}

}  // namespace
