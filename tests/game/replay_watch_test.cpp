// Watching a replay in the game: its moves and steps at their own pace (or four times it)
// to the world it recorded, the pause and the notebook holding it, the player's pointer
// moving nothing, its end said; and R after a finish watching the run just played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game_core.h"
#include "render/camera.h"
#include "render/key_list.h"
#include "sim/rules_hash.h"
#include "sim/world_digest.h"
#include "support/scripted_player.h"

namespace {

// A replay of about twenty seconds of busy play, with picks, held drags and a pause.
Replay played() {
    ScriptedPlayer player(21);
    player.play(20.0);
    EXPECT_TRUE(player.core.endStream());
    return player.core.endedReplay;
}

uint32_t paceMs(const Replay& replay) {
    uint32_t sum = 0;
    for (const char ms : replay.stepMs) sum += static_cast<uint8_t>(ms) == Replay::cutStep ? 120u : static_cast<uint8_t>(ms);
    return sum;
}

// A game watching a replay on a fake 16 ms clock.
struct Watcher {
    uint32_t now = 1000;  // ms
    GameCore core{[this] { return now; }};
    Camera camera;
    int frames = 0;

    explicit Watcher(const Replay& replay) {
        camera.fit(1024, 768);
        core.setUp();
        std::string why;
        EXPECT_TRUE(core.watch(replay, why)) << why;
    }
    void frame() {
        now += 16;
        core.frame(camera);
        ++frames;
    }
    void key(int code) {
        core.input.key(code);
        frame();
    }
    void toEnd(int limit) {
        while (!core.watchEnded && frames < limit) frame();
    }
};

TEST(ReplayWatch, ItPlaysAtItsOwnPaceToTheWorldItRecorded) {
    const Replay replay = played();
    const int ownPaceFrames = static_cast<int>(paceMs(replay) / 16);
    struct Case {
        const char* what;
        bool fast;
        int frames;  // about this many 16 ms frames to the end
    };
    const Case cases[] = {{"its own pace", false, ownPaceFrames}, {"4x", true, ownPaceFrames / 4}};
    for (const Case& c : cases) {
        Watcher w(replay);
        EXPECT_EQ(w.core.screen, GameState::Playing);
        if (c.fast) w.key(KeyList::arrowRight);
        EXPECT_EQ(w.core.watchFast, c.fast);
        w.toEnd(ownPaceFrames * 2);
        ASSERT_TRUE(w.core.watchEnded) << c.what;
        EXPECT_EQ(w.core.watchProblem, "") << c.what;
        EXPECT_EQ(worldDigest(*w.core.world), replay.digest) << c.what;
        EXPECT_EQ(w.core.world->progress.playSeconds, replay.playSeconds) << c.what;
        EXPECT_NEAR(w.frames, c.frames, c.frames / 20 + 2) << c.what;
        const Overlay shown = w.core.overlay();
        EXPECT_EQ(shown.message, "The replay has ended") << c.what;
        EXPECT_EQ(shown.stream, "Replay: stream " + std::to_string(replay.seed) + (c.fast ? ", 4x" : "")) << c.what;
        EXPECT_FALSE(w.core.endStream()) << c.what << ": a watched replay was kept as a stream";
    }
}

TEST(ReplayWatch, PauseAndNotebookHoldItAndThePointerMovesNothing) {
    const Replay replay = played();
    Watcher w(replay);
    for (int i = 0; i < 120; ++i) w.frame();
    EXPECT_GT(w.core.watching->steps, 100u);
    for (int stopper : {int{' '}, int{'l'}}) {
        w.key(stopper);
        const uint32_t steps = w.core.watching->steps;
        const uint64_t held = worldDigest(*w.core.world);
        for (int i = 0; i < 60; ++i) w.frame();
        EXPECT_EQ(worldDigest(*w.core.world), held) << char(stopper);
        EXPECT_EQ(w.core.watching->steps, steps) << char(stopper);
        w.key(stopper);
    }
    // The player's presses, drags and releases are no moves of the replay's.
    for (int i = 0; i < 30; ++i) {
        w.core.input.press(0, 300 + i * 10, 300);
        w.core.input.move(320 + i * 10, 340);
        w.core.input.release(0, 320 + i * 10, 340);
        w.frame();
    }
    w.toEnd(100000);
    EXPECT_EQ(worldDigest(*w.core.world), replay.digest);
}

TEST(ReplayWatch, TheHandShowsWhereThePlayerHeldACell) {
    const Replay replay = played();
    Watcher w(replay);
    int shownHolding = 0;
    while (!w.core.watchEnded && w.frames < 100000) {
        w.frame();
        const Overlay shown = w.core.overlay();
        if (!w.core.world->population.holding()) continue;
        ASSERT_TRUE(shown.hand);
        EXPECT_EQ(shown.handX, w.core.watching->dragX);
        EXPECT_EQ(shown.handY, w.core.watching->dragY);
        ++shownHolding;
    }
    EXPECT_GT(shownHolding, 30) << "the replay held no cell";
}

TEST(ReplayWatch, AReplayOfOtherRulesOrOtherTargetsIsNotWatched) {
    const Replay replay = played();
    Replay otherRules = replay;
    otherRules.rules ^= 1;
    Replay otherTargets = replay;
    otherTargets.targetA = (otherTargets.targetA + 1) % 10;
    uint32_t now = 1000;
    GameCore core{[&now] { return now; }};
    core.setUp();
    const unsigned seed = core.seed;
    std::string why;
    EXPECT_FALSE(core.watch(otherRules, why));
    EXPECT_EQ(why, "recorded under other rules (plasmoria " + replay.gameVersion + ")");
    EXPECT_FALSE(core.watch(otherTargets, why));
    EXPECT_EQ(why, "its targets are not its seed's");
    EXPECT_FALSE(core.watching);
    EXPECT_EQ(core.seed, seed);
}

// After a finish the banner offers the run just played, and R watches it from its start.
TEST(ReplayWatch, RAfterAFinishWatchesTheRunJustPlayed) {
    ScriptedPlayer player(25, 7);  // a player that breeds both targets within three minutes
    EXPECT_EQ(player.core.overlay().finishOffer, "L: notebook   N: new stream");
    while (player.core.recorder.recording && player.core.world->progress.playSeconds < 180.0) player.play(1.0);
    ASSERT_TRUE(player.core.world->progress.finish.done()) << "no finish; pick another player";
    EXPECT_EQ(player.core.overlay().finishOffer, "R: watch the replay   L: notebook   N: new stream");
    const Replay finished = player.core.endedReplay;
    player.core.input.key('r');
    player.frame();
    ASSERT_TRUE(player.core.watching);
    EXPECT_EQ(player.core.watching->replay.digest, finished.digest);
    EXPECT_LE(player.core.watching->steps, 1u) << "not watched from its start";
    EXPECT_EQ(player.core.overlay().finishOffer, "L: notebook   N: new stream");
    player.core.input.key('n');
    player.frame();
    EXPECT_FALSE(player.core.watching) << "N left the replay running";
}

}  // namespace
