// The game's core without a window: the frame clock, and a whole scripted stream
// (screens, a pick, a held drag, a pause, a new stream) from a fake clock and events.
#include "game/game_core.h"

#include <gtest/gtest.h>

#include "render/camera.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/scripted_stream.h"

namespace {

struct ClockCase {
    uint32_t start;
    uint32_t gapMs;
    double dt;
    bool clears;
};

TEST(GameCoreClock, StepsAreMillisecondsCappedAtAbout0_12WithAClearAsked) {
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
        uint32_t now = c.start;
        GameCore core([&] { return now; });
        EXPECT_EQ(core.lastTick, c.start);
        now = c.start + c.gapMs;
        core.tick();
        EXPECT_DOUBLE_EQ(core.dt(), c.dt);
        EXPECT_EQ(core.nowTick, now);
        EXPECT_EQ(core.lastTick, now);
        EXPECT_EQ(core.asks.clearWindow, c.clears);
    }
}

TEST(GameCoreClock, EachTickMeasuresFromThePreviousOne) {
    uint32_t now = 500;
    GameCore core([&] { return now; });
    now = 600;
    core.tick();
    now = 630;
    core.tick();
    EXPECT_DOUBLE_EQ(core.dt(), 0.03);
    core.tick();
    EXPECT_DOUBLE_EQ(core.dt(), 0.0);
}

// The scripted stream headless. Its hash is the one the whole game gives for the same
// script in a window (GameFrame.AScriptedStreamEndsAsTheCoreAloneEndsIt), pinned here so
// that a change of the core's rules shows without a window.
TEST(GameCoreStream, AScriptedStreamPlaysHeadlessThroughTheScreensToItsHash) {
    seedRandomForTesting(5);
    const uint64_t drawsBefore = randomDrawCountForTesting();
    uint32_t now = 1000;
    GameCore core([&] { return now; });
    Camera camera;
    camera.fit(1024, 768);
    core.setUp();
    int playFrames = 0;
    bool held = false;
    bool paused = false;
    playScriptedStream(core, camera, [&] {
        now += 16;
        core.frame(camera);
        playFrames += core.screen == GameState::Playing;
        held = held || core.world->population.holding();
        paused = paused || core.controls.paused;
    });
    EXPECT_EQ(core.screen, GameState::Playing);
    EXPECT_TRUE(held) << "the press on the first cell took no cell";
    EXPECT_TRUE(paused);
    EXPECT_EQ(core.streams, 2);
    EXPECT_FALSE(core.world->population.holding()) << "the release let nothing go";
    EXPECT_EQ(playFrames, 60 + 2 + 1 + 1 + 20 + 15 + 30 + 20 + 30 + 40);
    EXPECT_EQ(worldHash(core, drawsBefore), 0x52f9d620998eecb8ull) << std::hex << worldHash(core, drawsBefore);
}

}  // namespace
