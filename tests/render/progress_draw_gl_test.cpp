// Progress drawing read back from a real window: the likeness marks on the plaque,
// the bred counters at the slots' feet and the first child's pulse.
#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"
#include "render/progress_draw.h"
#include "render/renderer.h"
#include "sim/population_fixtures.h"
#include "sim/progress.h"

namespace {

// Window pixels (x from the left, y from the top) of the glass picture's layout.
constexpr int markColumn0 = 906, markStep = 19;
constexpr int markRow[2] = {378, 412};
constexpr int slotRight = 994, slotLeft = 850;
constexpr int slotBottom[2] = {262, 734};

const Rgba black{0, 0, 0, 255};
const Rgba yellow{255, 219, 46, 255};
const Rgba red{255, 92, 82, 255};
const Rgba plaque{19, 26, 31, 255};

Rgba atWindow(int x, int yFromTop) { return readPixel(x, 767 - yFromTop); }

class ProgressDrawTest : public PopulationDrawTest {
protected:
    void SetUp() override {
        PopulationDrawTest::SetUp();
        renderer.glyphs.load();
    }
    Renderer renderer;  // the glyphs and batches the case is drawn with

    void expectAt(int x, int yFromTop, Rgba expected, const std::string& what) {
        const Rgba seen = atWindow(x, yFromTop);
        if (!near(seen, expected, 12)) {
            ADD_FAILURE() << what << " at window (" << x << ", " << yFromTop << "): expected "
                          << describe(expected) << ", got " << describe(seen) << "; picture in "
                          << saveFramebuffer(::testing::UnitTest::GetInstance()->current_test_info()->name());
        }
    }

    // Lit pixels of the target's colour in a window rectangle.
    static int litPixels(int x0, int y0, int x1, int y1, Rgba colour, int* rightmost = nullptr) {
        const auto frame = readFramebuffer();
        int count = 0;
        if (rightmost) *rightmost = -1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (near(pixelAt(frame, x, 767 - y), colour, 90) && !near(pixelAt(frame, x, 767 - y), black, 40)) {
                    ++count;
                    if (rightmost && x > *rightmost) *rightmost = x;
                }
            }
        }
        return count;
    }
};

TEST_F(ProgressDrawTest, PlaqueShowsFilledMarksForCloseTraitsOnlyWhileACellIsSelected) {
    const SpeciesGoals goals = twoGoals();
    Cell cell;
    cell.addOrganelles(2);  // close to both
    cell.red = 0.95f;       // close to the upper target
    cell.green = 0.5f;
    cell.blue = 0.95f;      // close to the lower target
    cell.shape = 1.6f;      // close to both
    const bool closeA[5] = {true, true, false, false, true};
    const bool closeB[5] = {true, false, false, true, true};
    Progress progress;

    drawCase(renderer, progress, nullptr, goals);
    for (int i = 0; i < 5; ++i) {
        expectAt(markColumn0 + markStep * i, markRow[0], black, "no selection: no marks");
    }
    expectStateRestored();

    drawCase(renderer, progress, &cell, goals);
    for (int i = 0; i < 5; ++i) {
        const int x = markColumn0 + markStep * i;
        SCOPED_TRACE("trait " + std::to_string(i));
        expectAt(x, markRow[0], closeA[i] ? yellow : plaque, "upper target's mark");
        expectAt(x, markRow[1], closeB[i] ? red : plaque, "lower target's mark");
        // An open mark still shows its outline.
        expectAt(x - 5, markRow[0], yellow, "upper mark's edge");
        expectAt(x - 5, markRow[1], red, "lower mark's edge");
    }
    expectAt(markColumn0 - 10, 300, black, "the plaque's title is left to the glass");
    expectStateRestored();
}

TEST_F(ProgressDrawTest, SlotCountersShowTheNumberBredRightAligned) {
    const SpeciesGoals goals = twoGoals();
    Progress progress;
    int lastRight = -1;
    int lastLit = 0;
    for (int count : {0, 7, 88, 888}) {
        glClear(GL_COLOR_BUFFER_BIT);
        progress.bred[0] = count;
        progress.bred[1] = 1;
        drawCase(renderer, progress, nullptr, goals);
        int right = -1;
        const int lit = litPixels(slotLeft, slotBottom[0] - 24, slotRight, slotBottom[0], yellow, &right);
        SCOPED_TRACE("count " + std::to_string(count));
        EXPECT_GT(lit, 10) << "digits drawn";
        EXPECT_LE(right, slotRight - 8) << "inside the plate";
        EXPECT_GE(right, slotRight - 22) << "right-aligned";
        if (count >= 88) {
            EXPECT_GT(lit, lastLit) << "more digits, more ink";
        }
        if (lastRight >= 0) {
            EXPECT_NEAR(right, lastRight, 3);
        }
        lastRight = right;
        lastLit = lit;
        EXPECT_GT(litPixels(slotLeft, slotBottom[1] - 24, slotRight, slotBottom[1], red), 5)
            << "the lower slot's own count";
        EXPECT_EQ(litPixels(slotLeft, slotBottom[0] - 60, slotRight, slotBottom[0] - 30, yellow), 0)
            << "nothing above the plate";
    }
    expectStateRestored();
}

TEST_F(ProgressDrawTest, FirstChildPulsesTheSlotFrame) {
    const SpeciesGoals goals = twoGoals();
    Progress progress;
    drawCase(renderer, progress, nullptr, goals);
    expectAt(slotLeft, 140, black, "no pulse: the frame is the glass picture's");

    progress.pulseAge[1] = Progress::pulseSeconds * 0.25f;  // the first beat at its height
    drawCase(renderer, progress, nullptr, goals);
    // At the beat's height (0.75 after its decay) the frame is red at 0.35 + 0.65 x 0.75 over black.
    expectAt(slotLeft + 1, 600, Rgba{214, 77, 69, 255}, "the lower slot's frame lights");
    expectAt(slotLeft + 1, 140, black, "the upper slot stays as it was");
    expectStateRestored();
}

}  // namespace
