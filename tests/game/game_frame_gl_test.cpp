// The game's set-up and frames in a real window: GL state, the first cells and the
// specimens, the screens that hold the simulation still, and the play frame.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/game_state.h"
#include "sim/world.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "support/gl_window.h"
#include "render/camera.h"

namespace {

uint32_t fakeNow = 0;
uint32_t fakeElapsed() { return fakeNow; }

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Depth at the window's centre, 0 (near) to 1 (far).
float centreDepth() {
    float depth = 0;
    glReadPixels(512, 384, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// Writes depth 0.5 (z = 0 under identity matrices) over the whole window, colour untouched.
void markDepth() {
    beginViewportSpace();
    glDepthFunc(GL_ALWAYS);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glRectf(-1, -1, 1, 1);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    endViewportSpace();
}

// One process runs the set-up once, like the game, and then walks through the screens.
TEST(GameFrame, SetUpThenScreensThenPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ensureGlWindow();
    Camera::instance().reshape(1024, 768);
    Game::elapsedMs = fakeElapsed;
    fakeNow = 1000;
    Game& game = Game::instance();
    game.setUp();

    // The fixed GL state.
    EXPECT_EQ(integer(GL_SHADE_MODEL), GL_FLAT);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_FRONT_FACE), GL_CCW);
    EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(integer(GL_STENCIL_CLEAR_VALUE), 0);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{1, 1, 1, 1}));

    // What the set-up made.
    EXPECT_TRUE(game.ready);
    EXPECT_EQ(gameState, Title);
    ASSERT_NE(sprites, nullptr);
    EXPECT_GE(sprites->glow, 0);
    EXPECT_EQ(population.size(), 5);
    ASSERT_NE(specimenA, nullptr);
    ASSERT_NE(specimenB, nullptr);
    EXPECT_FLOAT_EQ(specimenA->x, 40);
    EXPECT_FLOAT_EQ(specimenA->y, 60);
    EXPECT_FLOAT_EQ(specimenB->x, 40);
    EXPECT_FLOAT_EQ(specimenB->y, 15);
    EXPECT_FLOAT_EQ(specimenA->scale, 1.2f);
    EXPECT_TRUE(specimenA->matchesTargetA && !specimenA->matchesTargetB);
    EXPECT_TRUE(specimenB->matchesTargetB && !specimenB->matchesTargetA);
    EXPECT_NE(speciesGoals.targetIndexA, speciesGoals.targetIndexB);

    // Hundreds of screen frames: the cells stand still, every push has its pop,
    // and each frame clears the depth buffer.
    const float firstX = population.cellAt(0).x;
    const GLint depth = integer(GL_MODELVIEW_STACK_DEPTH);
    for (GameState screen : {Title, Instructions}) {
        gameState = screen;
        for (int i = 0; i < 150; ++i) {
            fakeNow += 16;
            markDepth();
            game.frame();
            // Without the clear the screen's quad would lose against the marked depth.
            EXPECT_GT(centreDepth(), 0.9f) << "screen " << screen << ", frame " << i;
        }
    }
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_FLOAT_EQ(population.cellAt(0).x, firstX);

    // Play: the simulation runs, and an ordinary frame keeps the depth buffer.
    gameState = Playing;
    fakeNow += 16;
    game.frame();
    EXPECT_NE(population.cellAt(0).x, firstX);
    fakeNow += 16;
    markDepth();
    game.frame();
    EXPECT_NEAR(centreDepth(), 0.5f, 1e-4);
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);

    // A long stall is cut to 0.12 s and clears depth before the frame draws.
    fakeNow += 2000;
    markDepth();
    game.frame();
    EXPECT_DOUBLE_EQ(game.dt(), 0.12);
    EXPECT_GT(centreDepth(), 0.9f);
}

}  // namespace
