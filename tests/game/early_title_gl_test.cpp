// The set-up shows the title as soon as its picture is loaded: the same picture the
// first frame draws, and no change to the matrices the frame relies on.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/game_state.h"
#include "render/camera_gl.h"
#include "support/gl_window.h"
#include "render/camera.h"

namespace {

std::vector<float> matrix(GLenum which) {
    std::vector<float> values(16);
    glGetFloatv(which, values.data());
    return values;
}

TEST(EarlyTitle, ShowsTheFirstFramesPictureAndLeavesTheMatricesAlone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ensureGlWindow();
    uint32_t fakeNow = 1000;
    Game game([&] { return fakeNow; });
    CameraGl::reshape(game.renderer.camera, 1024, 768);
    const std::vector<float> projection = matrix(GL_PROJECTION_MATRIX);
    const std::vector<float> modelview = matrix(GL_MODELVIEW_MATRIX);
    game.showTitle();
    game.setUp();
    // The software renderer swaps by copying: the back buffer still holds the early look.
    const std::vector<uint8_t> early = readFramebuffer();
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelview);

    ASSERT_EQ(game.core.screen, GameState::Title);
    fakeNow += 16;
    game.frame();
    const std::vector<uint8_t> first = readFramebuffer();
    ASSERT_EQ(early.size(), first.size());
    // Once set up, the title adds its daily stream's line at its foot (picture rows 730
    // to 767, the framebuffer's first 38 rows): the rest is the early title's.
    constexpr size_t lineRows = 38;
    constexpr size_t rowBytes = 1024 * 4;
    int worst = 0;
    int lineWorst = 0;
    for (size_t i = 0; i < early.size(); ++i) {
        const int difference = std::abs(early[i] - first[i]);
        if (i < lineRows * rowBytes) {
            lineWorst = std::max(lineWorst, difference);
        } else {
            worst = std::max(worst, difference);
        }
    }
    EXPECT_LE(worst, 2) << "the early title differs from the first frame's";
    EXPECT_GT(lineWorst, 40) << "the first frame shows no line at the title's foot";
    if (worst > 2 || lineWorst <= 40) saveFramebuffer("early_title_first_frame");
    // Not a blank window: the title has light and dark parts.
    EXPECT_FALSE(near(pixelAt(first, 512, 600), pixelAt(first, 512, 100), 20));
}

}  // namespace
