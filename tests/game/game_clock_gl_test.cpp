// The frame clock: dt from GLUT's elapsed time, capped at 0.12 s, with a clear on capped frames.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "support/gl_window.h"

namespace {

class GameClock : public ::testing::Test {
protected:
    void SetUp() override { ensureGlWindow(); }

    // A fresh Game whose first reading is `start`.
    Game& gameStartingAt(uint32_t start) {
        fakeNow = start;
        game = std::make_unique<Game>([this] { return fakeNow; });
        return *game;
    }

    uint32_t fakeNow = 0;  // ms, what the game's clock reads
    std::unique_ptr<Game> game;

    // Paints the back buffer red with white as the clear colour, so a clear shows.
    static void paintRed() {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
    }
};

struct ClockCase {
    uint32_t start;
    uint32_t gapMs;
    double dt;
    bool clears;
};

TEST_F(GameClock, StepsAreMillisecondsCappedAtATenthAndAFifthWithAClear) {
    const ClockCase cases[] = {
        {1000, 0, 0.0, false},
        {1000, 119, 0.119, false},
        {1000, 120, 0.12, false},  // 120 * 0.001 is exactly 0.12 in doubles: not capped
        {1000, 121, 0.12, true},
        {1000, 5000, 0.12, true},
        {0xFFFFFFF0u, 0x30, 0.048, false},  // the counter wraps around 2^32 ms
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", gap " << c.gapMs << " ms");
        Game& game = gameStartingAt(c.start);
        EXPECT_EQ(game.lastTick, c.start);
        paintRed();
        fakeNow = c.start + c.gapMs;
        game.tick();
        EXPECT_DOUBLE_EQ(game.dt(), c.dt);
        EXPECT_EQ(game.nowTick, fakeNow);
        EXPECT_EQ(game.lastTick, fakeNow);
        const Rgba pixel = readPixel(512, 384);
        const Rgba expected = c.clears ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 0, 255};
        EXPECT_TRUE(near(pixel, expected)) << describe(pixel) << ", saved " << saveFramebuffer("game_clock");
    }
}

TEST_F(GameClock, EachTickMeasuresFromThePreviousOne) {
    Game& game = gameStartingAt(500);
    fakeNow = 600;
    game.tick();
    fakeNow = 630;
    game.tick();
    EXPECT_DOUBLE_EQ(game.dt(), 0.03);
    game.tick();
    EXPECT_DOUBLE_EQ(game.dt(), 0.0);
}

}  // namespace
