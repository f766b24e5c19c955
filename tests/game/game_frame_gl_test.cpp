// The game's set-up and frames in a real window: GL state, the first cells and the
// specimens, the screens that hold the simulation still, and the play frame.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/game_state.h"
#include "render/camera_gl.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/world.h"
#include "support/cell_hash.h"
#include "support/gl_window.h"
#include "support/scripted_stream.h"

namespace {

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
    uint32_t fakeNow = 1000;
    Game game([&] { return fakeNow; });
    CameraGl::reshape(game.renderer.camera, 1024, 768);
    game.showTitle();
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
    EXPECT_TRUE(game.core.ready);
    EXPECT_EQ(game.core.screen, GameState::Title);
    ASSERT_NE(game.renderer.sprites, nullptr);
    EXPECT_GE(game.renderer.sprites->glow, 0);
    ASSERT_NE(game.core.world, nullptr);
    Population& population = game.core.world->population;
    const std::unique_ptr<Cell>& specimenA = game.core.world->glassCase.specimenA;
    const std::unique_ptr<Cell>& specimenB = game.core.world->glassCase.specimenB;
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
    EXPECT_NE(game.core.world->goals.targetIndexA, game.core.world->goals.targetIndexB);

    // Hundreds of screen frames: the cells stand still, every push has its pop,
    // and each frame clears the depth buffer.
    const float firstX = population.cellAt(0).x;
    const GLint depth = integer(GL_MODELVIEW_STACK_DEPTH);
    for (GameState screen : {GameState::Title, GameState::Instructions}) {
        game.core.screen = screen;
        for (int i = 0; i < 150; ++i) {
            fakeNow += 16;
            markDepth();
            game.frame();
            // Without the clear the screen's quad would lose against the marked depth.
            EXPECT_GT(centreDepth(), 0.9f) << "screen " << static_cast<int>(screen) << ", frame " << i;
        }
    }
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_FLOAT_EQ(population.cellAt(0).x, firstX);

    // Play: the simulation runs, and an ordinary frame keeps the depth buffer.
    game.core.screen = GameState::Playing;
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
    EXPECT_DOUBLE_EQ(game.core.dt(), 0.12);
    EXPECT_GT(centreDepth(), 0.9f);
}

// What a run of a game shows and holds: a hash of every frame's picture and of the
// world after it.
struct RunHashes {
    std::vector<uint64_t> pictures;
    std::vector<uint64_t> worlds;
};

// A game made afresh, set up from seed 42 and played with one script of input: two
// presses through the screens, then the pointer wanders, presses, drags and lets go.
RunHashes playScript() {
    seedRandomForTesting(42);
    uint32_t now = 1000;
    Game game([&] { return now; });
    CameraGl::reshape(game.renderer.camera, 1024, 768);
    game.showTitle();
    game.setUp();
    RunHashes run;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 2 || frame == 4) game.core.input.press(0, 500, 400);
        if (frame == 3 || frame == 5) game.core.input.release(0, 500, 400);
        if (frame >= 6) {
            const int x = 200 + (frame * 7) % 500;
            const int y = 150 + (frame * 13) % 450;
            game.core.input.move(x, y);
            if (frame % 40 == 10) game.core.input.press(0, x, y);
            if (frame % 40 == 30) game.core.input.release(0, x, y);
        }
        now += 16 + frame % 5;
        game.frame();
        uint64_t picture = 1469598103934665603ull;
        for (uint8_t sample : readFramebuffer()) mix(picture, sample);
        run.pictures.push_back(picture);
        uint64_t world = 1469598103934665603ull;
        for (const auto& cell : game.core.world->population.cells) mixCell(world, *cell);
        run.worlds.push_back(world);
    }
    EXPECT_EQ(game.core.screen, GameState::Playing);
    return run;
}

// Nothing of a game outlives it: a second game in the same process, from the same seed
// and input, shows and holds frame for frame what the first did.
TEST(GameFrame, ASecondGameInTheSameProcessPlaysLikeTheFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ensureGlWindow();
    const RunHashes first = playScript();
    const RunHashes second = playScript();
    ASSERT_EQ(first.pictures.size(), second.pictures.size());
    for (size_t frame = 0; frame < first.pictures.size(); ++frame) {
        ASSERT_EQ(first.worlds[frame], second.worlds[frame]) << "the worlds part at frame " << frame;
        ASSERT_EQ(first.pictures[frame], second.pictures[frame]) << "the pictures part at frame " << frame;
    }
    // The script did play: the world changed over the run.
    EXPECT_NE(first.worlds.front(), first.worlds.back());
}

}  // namespace

namespace {

// The scripted stream through the whole game, drawn in the window, ends with the world
// the core alone ends it with (GameCoreStream in the unit tests, with no window): the
// drawing and the set-up's loading change nothing of the rules.
TEST(GameFrame, AScriptedStreamEndsAsTheCoreAloneEndsIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ensureGlWindow();
    seedRandomForTesting(5);
    uint64_t drawsBefore = randomDrawCountForTesting();
    uint32_t now = 1000;
    Game game([&] { return now; });
    CameraGl::reshape(game.renderer.camera, 1024, 768);
    game.showTitle();
    game.setUp();
    playScriptedStream(game.core, game.renderer.camera, [&] {
        now += 16;
        game.frame();
    });
    const uint64_t whole = worldHash(game.core, drawsBefore);

    seedRandomForTesting(5);
    drawsBefore = randomDrawCountForTesting();
    now = 1000;
    GameCore core([&] { return now; });
    Camera camera;
    camera.fit(1024, 768);
    core.setUp();
    playScriptedStream(core, camera, [&] {
        now += 16;
        core.frame(camera);
    });
    const uint64_t alone = worldHash(core, drawsBefore);
    EXPECT_EQ(whole, alone) << std::hex << whole << " through the game, " << alone << " alone";
    EXPECT_EQ(whole, 0x8fc0f55e10803347ull) << std::hex << whole;
}

}  // namespace
