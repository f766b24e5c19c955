// WaterLayer motion: bubble drift and respawn, streak timing and removal, and the
// order in which construction and update take their random draws.
#include "sim/water_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/random_sequence.h"

namespace {

// Drives WaterLayer through construction and update, and compares its bubbles, streaks and streak
// timer with positions worked by hand or rebuilt from the random stream. The layers draw from the
// generator that seedRandomForTesting seeds, while `replayed`, given the same seed, repeats that
// stream separately, so expected values can be computed without disturbing the layer. Tests that
// study a single effect first park the bubbles, because a stray respawn would take draws and shift
// all the later ones.
WaterLayer makeBackWater() { return WaterLayer(50, -50, 75, 0, -30, 2, 100, 0.3f, false); }
// The -1 stands where the back layer passes its streak interval of 0.3, and this layer spawns no
// streaks.
WaterLayer makeFrontWater() { return WaterLayer(35, -50, 60, 15, -15, 8, 10, -1, true); }

// The replayed sequence, apart from the one the layers draw from.
RandomSequence replayed;

// Replays one randomRange(lo, hi) from the raw generator: lo toward hi in 10,000 steps.
float replayRange(float lo, float hi) {
    // The remainder is at most 9999, so the upper end is not reached: from 0 to 100 the largest
    // value is 99.99. The sum stays in double and is rounded to float once, at the end, so that it
    // can agree with the layer's own value.
    const int r = replayed.next() % 10000;
    return static_cast<float>(lo + r * static_cast<double>(0.0001f) * (static_cast<double>(hi) - lo));
}

struct Draw {
    float x, y;
};

// The bubble positions a layer with these edges draws for `count` respawns, in order.
std::vector<Draw> replayRespawns(unsigned seed, int count, float spawnX, float yBottom, float yTop) {
    replayed.seed(seed);
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i) {
        // x is drawn before y, as the layer does it; swapping the two lines would hand each
        // coordinate the other's random number.
        const float x = static_cast<float>(spawnX + static_cast<double>(replayRange(0, 100)));
        const float y = replayRange(yBottom, yTop);
        draws.push_back({x, y});
    }
    return draws;
}

// Puts every bubble where no update of the test can make it respawn.
void parkBubbles(WaterLayer& layer) {
    // At 30 units a second a parked bubble needs 50 / 30, about 1.67 seconds, to reach the bound
    // at -50. The longest test that parks its bubbles runs for 1.25 seconds.
    for (Point2& b : layer.bubbles) b = {0.0f, 30.0f};
}

// The edges and the bubble count repeat what the factory in `make` passes to the constructor, so
// the two have to be changed together.
struct LayerCase {
    const char* name;
    WaterLayer (*make)();
    float spawnX, yBottom, yTop;
    int bubbleCount;
};

}  // namespace

TEST(WaterLayerConstruction, PlacesEveryBubbleWithTwoDrawsInIndexOrder) {
    const LayerCase cases[] = {
        {"backWater", makeBackWater, 50, 0, 75, 100},
        {"frontWater", makeFrontWater, 35, 15, 60, 10},
    };
    const unsigned seed = 20240611;
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        seedRandomForTesting(seed);
        const WaterLayer layer = c.make();
        // The draw that follows construction shows where the stream stands. Matching positions
        // alone would not reveal an extra draw taken after the last bubble.
        const int nextAfterConstruction = takeRandomForTesting();

        const std::vector<Draw> expected = replayRespawns(seed, c.bubbleCount, c.spawnX, c.yBottom, c.yTop);
        EXPECT_EQ(replayed.next(), nextAfterConstruction) << "construction must take exactly two draws a bubble";

        ASSERT_EQ(layer.bubbles.size(), static_cast<size_t>(c.bubbleCount));
        for (int i = 0; i < c.bubbleCount; ++i) {
            const Point2& b = layer.bubbles[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(b.x, expected[static_cast<size_t>(i)].x) << "bubble " << i;
            EXPECT_FLOAT_EQ(b.y, expected[static_cast<size_t>(i)].y) << "bubble " << i;
            EXPECT_GE(b.x, c.spawnX);
            EXPECT_LT(b.x, c.spawnX + 100);
            EXPECT_GE(b.y, c.yBottom);
            EXPECT_LT(b.y, c.yTop);
        }
        EXPECT_TRUE(layer.streaks.empty());
        EXPECT_EQ(layer.streakTimer, 0.0f);
    }
}

TEST(WaterLayerUpdate, MovesBubblesAndAddsTheWobbleOncePerUpdateWhateverDt) {
    seedRandomForTesting(1);
    WaterLayer slow = makeBackWater();
    WaterLayer fast = makeBackWater();
    parkBubbles(slow);
    parkBubbles(fast);
    // Both bubbles end the update at x = 7, one after a long step and one after a short one.
    slow.bubbles[0] = {10.0f, 20.0f};
    fast.bubbles[0] = {8.5f, 20.0f};
    slow.update(0.1f);
    fast.update(0.05f);

    EXPECT_FLOAT_EQ(slow.bubbles[0].x, 7.0f);
    EXPECT_FLOAT_EQ(fast.bubbles[0].x, 7.0f);
    // The sine takes x after the move: 10 - 30 * 0.1 and 8.5 - 30 * 0.05 are both 7. Since the
    // wobble has no dt in it, both bubbles end at the same y, about 19.87.
    const float wobbled = static_cast<float>(20.0 + std::sin(static_cast<double>(0.8f) * 7.0) * 0.2f);
    EXPECT_FLOAT_EQ(slow.bubbles[0].y, wobbled);
    EXPECT_FLOAT_EQ(fast.bubbles[0].y, wobbled) << "the wobble must not scale with dt";
    EXPECT_NE(slow.bubbles[0].y, 20.0f);
}

TEST(WaterLayerUpdate, RespawnsABubbleThatLandsExactlyOnTheBoundAndKeepsOneJustRightOfIt) {
    seedRandomForTesting(7);
    WaterLayer layer = makeBackWater();
    parkBubbles(layer);
    // dt 0.125 at speed -30 moves 3.75, exactly representable.
    layer.bubbles[0] = {-46.25f, 10.0f};  // lands on -50
    layer.bubbles[1] = {-46.0f, 10.0f};   // lands on -49.75

    // Seeding again after construction gives the respawn the first two draws of seed 99. The
    // streak timer only reaches 0.125 here, so no streak takes a draw.
    seedRandomForTesting(99);
    layer.update(0.125f);
    const std::vector<Draw> expected = replayRespawns(99, 1, 50, 0, 75);

    EXPECT_FLOAT_EQ(layer.bubbles[0].x, expected[0].x) << "respawned and not moved again";
    EXPECT_FLOAT_EQ(layer.bubbles[0].y, expected[0].y);
    EXPECT_GE(layer.bubbles[0].x, 50.0f);
    EXPECT_FLOAT_EQ(layer.bubbles[1].x, -49.75f);
}

TEST(WaterLayerUpdate, DrawsRespawnsInBubbleOrderThenTheNewStreak) {
    seedRandomForTesting(3);
    WaterLayer layer = makeBackWater();
    parkBubbles(layer);
    // A step of 3.75 takes these two to -51.75 and -50.75, both past the bound, while the parked
    // bubbles draw nothing.
    layer.bubbles[1] = {-48.0f, 5.0f};
    layer.bubbles[3] = {-47.0f, 6.0f};
    layer.streakTimer = 0.2f;  // reaches the interval in this update

    const unsigned seed = 4242;
    seedRandomForTesting(seed);
    layer.update(0.125f);
    const int nextAfterUpdate = takeRandomForTesting();

    replayed.seed(seed);
    // Each respawn takes an x and a y, lower index first, and the streak then takes one draw for
    // its y. Its x is fixed and needs none, which makes five.
    const float x1 = static_cast<float>(50.0 + replayRange(0, 100));
    const float y1 = replayRange(0, 75);
    const float x3 = static_cast<float>(50.0 + replayRange(0, 100));
    const float y3 = replayRange(0, 75);
    const float streakY = replayRange(0, 75);
    EXPECT_EQ(replayed.next(), nextAfterUpdate) << "one update must take exactly five draws here";

    EXPECT_FLOAT_EQ(layer.bubbles[1].x, x1);
    EXPECT_FLOAT_EQ(layer.bubbles[1].y, y1);
    EXPECT_FLOAT_EQ(layer.bubbles[3].x, x3);
    EXPECT_FLOAT_EQ(layer.bubbles[3].y, y3);
    ASSERT_EQ(layer.streaks.size(), 1u);
    EXPECT_FLOAT_EQ(layer.streaks[0].x, 65.0f) << "a new streak enters at spawnX + 15, unmoved";
    EXPECT_FLOAT_EQ(layer.streaks[0].y, streakY);
}

TEST(WaterLayerUpdate, SpawnsTheFirstStreakInTheUpdateWhereTheTimeReachesTheInterval) {
    struct Case {
        float dt;
        int spawningUpdate;  // 1-based
    };
    // 0.1 + 0.1 + 0.1 reaches 0.3 exactly in 32-bit arithmetic.
    const Case cases[] = {{0.1f, 3}, {0.15f, 2}, {0.12f, 3}, {0.3f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        seedRandomForTesting(11);
        WaterLayer layer = makeBackWater();
        parkBubbles(layer);
        for (int update = 1; update < c.spawningUpdate; ++update) {
            layer.update(c.dt);
            EXPECT_TRUE(layer.streaks.empty()) << "update " << update;
        }
        layer.update(c.dt);
        ASSERT_EQ(layer.streaks.size(), 1u);
        // The timer restarts at 0 instead of keeping the excess: with dt 0.12 the third update
        // reaches 0.36, and the 0.06 is dropped.
        EXPECT_EQ(layer.streakTimer, 0.0f);
        EXPECT_FLOAT_EQ(layer.streaks[0].x, 65.0f);
        EXPECT_GE(layer.streaks[0].y, 0.0f);
        EXPECT_LT(layer.streaks[0].y, 75.0f);
    }
}

TEST(WaterLayerUpdate, ALongUpdateSpawnsOneStreakAndDropsTheSpareTime) {
    seedRandomForTesting(5);
    WaterLayer layer = makeBackWater();
    parkBubbles(layer);
    layer.update(1.0f);  // more than three intervals at once
    ASSERT_EQ(layer.streaks.size(), 1u);
    EXPECT_EQ(layer.streakTimer, 0.0f);

    // Had the first update carried over the 0.1 left after three intervals, 0.1 + 0.25 would pass
    // 0.3 and spawn a second streak here.
    layer.update(0.25f);  // still short of the interval when counted from 0
    EXPECT_EQ(layer.streaks.size(), 1u);
    EXPECT_FLOAT_EQ(layer.streakTimer, 0.25f);
}

TEST(WaterLayerUpdate, RemovesStreaksThatCrossTheLineAndMovesEverySurvivorOnce) {
    seedRandomForTesting(8);
    WaterLayer layer = makeBackWater();
    parkBubbles(layer);
    // dt 0.125 moves a streak by 18.75; the removal line is -50 - 15 = -65.
    layer.streaks = {
        {-46.25f, 1.0f},  // lands exactly on -65: removed
        {0.0f, 2.0f},
        {-50.0f, 3.0f},   // lands on -68.75: removed
        {-46.0f, 4.0f},   // lands on -64.75: stays
        {20.0f, 5.0f},
    };
    layer.update(0.125f);

    // Survivors close the gaps in their old order. The streak from 20 ends at 1.25; a second move
    // in the same update, easy to cause when erasing inside the loop, would leave it at -17.5.
    const std::vector<Point2> expected = {{-18.75f, 2.0f}, {-64.75f, 4.0f}, {1.25f, 5.0f}};
    ASSERT_EQ(layer.streaks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(layer.streaks[i].x, expected[i].x) << "streak " << i;
        EXPECT_EQ(layer.streaks[i].y, expected[i].y) << "streak " << i << " keeps its y and its place";
    }
}

TEST(WaterLayerUpdate, FrontWaterNeverSpawnsAStreak) {
    seedRandomForTesting(9);
    WaterLayer layer = makeFrontWater();
    // These updates add up to 60 seconds, or 900 units at 15 units a second. A bubble has at most
    // 185 units to go from its spawn point to the bound, so each one respawns several times.
    for (int i = 0; i < 500; ++i) layer.update(0.12f);
    layer.update(10.0f);
    EXPECT_TRUE(layer.streaks.empty());
    EXPECT_EQ(layer.bubbles.size(), 10u);
    for (const Point2& b : layer.bubbles) EXPECT_GT(b.x, -50.0f) << "every bubble past the bound respawned";
}
