// Calm motion in the real play frame: the selector over a selected cell is drawn the
// same whatever its swing has come to, so two frames half a second of play apart show it
// unchanged; without calm motion they differ there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"

namespace {

// Pixels that differ by more than the tolerance in any channel, between two frames.
int changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int changed = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 8) {
                ++changed;
                break;
            }
        }
    }
    return changed;
}

TEST(CalmMotionDraw, TheSelectorStaysStillHalfASecondLater) {
    ensureGlWindow();
    PlayScene scene;
    ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
    for (const bool calm : {true, false}) {
        SCOPED_TRACE(calm ? "calm motion" : "ordinary motion");
        scene.populate(12, 5);  // the first cell selected
        Population& population = scene.world().population;
        ASSERT_NE(population.selected, nullptr);
        population.selected->x = -7.0f;  // the lens's middle
        population.selected->y = 37.5f;
        scene.game.core.memory.settings.calmMotion = calm;
        population.selectorAngle = 10.0f;
        population.selectorScale = 14.5f;
        scene.drawFrame();
        const std::vector<uint8_t> first = readFramebuffer();
        // Where the selector's swing is half a second of play later; nothing else moves
        // (the scene's frames hold the simulation).
        population.selectorAngle = 100.0f;
        population.selectorScale = 16.25f;
        scene.drawFrame();
        const std::vector<uint8_t> later = readFramebuffer();
        const int changed = changedPixels(first, later);
        if (calm) {
            EXPECT_EQ(changed, 0) << "picture " << saveFramebuffer("calm_selector_later");
        } else {
            EXPECT_GT(changed, 200) << "the check could not tell a turned selector; picture "
                                    << saveFramebuffer("selector_later");
        }
    }
}

}  // namespace
