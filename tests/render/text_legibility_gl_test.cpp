// Every text of the play field read back from the real frame at 1024x768: at least
// 4.5:1 contrast (WCAG relative luminance) against what lies behind it, and capitals
// at least 10 pixels high. Covers the glass picture's labels and the game's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"
#include "support/text_measure.h"

namespace {

void expectLegible(const std::vector<uint8_t>& frame, const TextBox& box, const std::string& picture) {
    const Measure m = measure(frame, box);
    std::printf("  %-22s contrast %5.2f:1", box.text, m.contrast);
    if (box.capitals) std::printf(", capitals %d px", m.height);
    std::printf("\n");
    EXPECT_GE(m.contrast, 4.5) << box.text << "; picture " << picture;
    if (box.capitals) {
        EXPECT_GE(m.height, 10) << box.text << "; picture " << picture;
    }
}

class TextLegibility : public ::testing::Test {
protected:
    PlayScene scene;

    void SetUp() override {
        ensureGlWindow();
        ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
        scene.populate(1, 3);
        // The selected cell in the middle of the lens, clear of every text.
        scene.world().population.cells.front()->x = -10.0f;
        scene.world().population.cells.front()->y = 40.0f;
        scene.world().progress.bred[0] = 38;
        scene.world().progress.bred[1] = 38;
    }
};

// Present whether or not a cell is selected.
const TextBox alwaysShown[] = {
    {"UPPER TARGET", 874, 29, 984, 46, true},
    {"LOWER TARGET", 872, 501, 986, 518, true},
    {"BRED (upper)", 858, 239, 906, 257, true},
    {"BRED (lower)", 858, 711, 906, 729, true},
    {"count 38 (upper)", 950, 239, 986, 257, true},
    {"count 38 (lower)", 950, 711, 986, 729, true},
    {"SPECIMENS", 878, 287, 982, 305, true},
    {"50 um", 414, 718, 466, 737, false},
};

TEST_F(TextLegibility, LikenessPanelAndSlotsWhileACellIsSelected) {
    scene.drawFrame();
    const auto frame = readFramebuffer();
    const std::string picture = saveFramebuffer("likeness_panel");
    const TextBox panel[] = {
        {"LIKENESS", 892, 315, 968, 330, true},
        {"R G B S", 915, 337, 990, 353, true},
        {"3 OF 5 FILLED", 864, 435, 990, 451, true},
        {"MEANS NEAR", 864, 452, 990, 467, true},
    };
    for (const TextBox& box : alwaysShown) expectLegible(frame, box, picture);
    for (const TextBox& box : panel) expectLegible(frame, box, picture);
}

TEST_F(TextLegibility, PlaqueLegendWithNothingSelected) {
    scene.world().population.selected = nullptr;
    scene.drawFrame();
    const auto frame = readFramebuffer();
    const std::string picture = saveFramebuffer("plaque_legend");
    const TextBox legend[] = {
        {"Breed cells", 890, 318, 970, 334, false},   {"like these two.", 878, 334, 984, 350, false},
        {"yellow glow:", 878, 356, 990, 372, false},  {"near the upper", 878, 372, 990, 388, false},
        {"red glow:", 878, 392, 990, 408, false},     {"near the lower", 878, 408, 990, 424, false},
        {"Point at a cell", 880, 438, 980, 454, false}, {"to see its likeness.", 864, 454, 996, 470, false},
    };
    for (const TextBox& box : alwaysShown) expectLegible(frame, box, picture);
    for (const TextBox& box : legend) expectLegible(frame, box, picture);
}

}  // namespace
