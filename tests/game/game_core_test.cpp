// The game's core without a window: the frame clock, a whole scripted stream (screens, a
// pick, a held drag, a pause, a new stream) from a fake clock and events, the rest a
// still game takes in place of frames, and play without a held button (clicks, keys).
#include "game/game_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "render/camera.h"
#include "render/key_list.h"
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

Input::Event keyEvent(int key) { return {Input::Event::Kind::Key, 0, 0, 0, key}; }
Input::Event pressEvent(int button) { return {Input::Event::Kind::Press, button, 500, 400, 0}; }
Input::Event releaseEvent(int button) { return {Input::Event::Kind::Release, button, 500, 400, 0}; }

struct ScreenCase {
    const char* what;
    GameState from;
    Input::Event event;
    GameState to;
    bool clears;  // the window is cleared: play begins
};

// The one place the screen changes: Enter, Space and any press move on from the title
// and the instructions, and nothing moves on from play.
TEST(GameCoreScreens, EnterSpaceAndPressesMoveOnAndNothingElseDoes) {
    const ScreenCase cases[] = {
        {"Enter on the title", GameState::Title, keyEvent('\r'), GameState::Instructions, false},
        {"a line feed on the instructions", GameState::Instructions, keyEvent('\n'), GameState::Playing, true},
        {"Space on the title", GameState::Title, keyEvent(' '), GameState::Instructions, false},
        {"a right press on the title", GameState::Title, pressEvent(2), GameState::Instructions, false},
        {"a left press on the instructions", GameState::Instructions, pressEvent(0), GameState::Playing, true},
        {"a wheel step on the title", GameState::Title, pressEvent(3), GameState::Instructions, false},
        {"an unknown button on the instructions", GameState::Instructions, pressEvent(-1), GameState::Playing, true},
        {"a release on the title", GameState::Title, releaseEvent(0), GameState::Title, false},
        {"another key on the title", GameState::Title, keyEvent('a'), GameState::Title, false},
        {"Tab on the instructions", GameState::Instructions, keyEvent('\t'), GameState::Instructions, false},
        {"Enter in play", GameState::Playing, keyEvent('\r'), GameState::Playing, false},
        {"a middle press in play", GameState::Playing, pressEvent(1), GameState::Playing, false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t now = 1000;
        GameCore core([&] { return now; });
        Camera camera;
        core.setUp();
        core.screen = c.from;
        switch (c.event.kind) {
            case Input::Event::Kind::Key:
                core.input.key(c.event.key);
                break;
            case Input::Event::Kind::Press:
                core.input.press(c.event.button, c.event.x, c.event.y);
                break;
            default:
                core.input.release(c.event.button, c.event.x, c.event.y);
                break;
        }
        EXPECT_EQ(core.screen, c.from) << "the event waits for the next frame";
        core.frame(camera);
        EXPECT_EQ(core.screen, c.to);
        EXPECT_EQ(core.asks.clearWindow, c.clears);
    }
}

// The scripted stream headless. Its hash is the one the whole game gives for the same
// script in a window (GameFrame.AScriptedStreamEndsAsTheCoreAloneEndsIt), pinned here so
// that a change of the core's rules shows without a window. Its last 40 frames are a new
// stream from seed 6: a stream of its own since streams carry their seeds.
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
    EXPECT_EQ(worldHash(core, drawsBefore), 0x8fc0f55e10803347ull) << std::hex << worldHash(core, drawsBefore);
}

// A game in play on a fake clock, 16 ms a frame, with the keys of the tests below.
struct PlayingCore {
    uint32_t now = 1000;  // ms
    GameCore core{[this] { return now; }};
    Camera camera;

    PlayingCore() {
        seedRandomForTesting(7);
        camera.fit(1024, 768);
        core.setUp();
        key('\r');
        key('\r');
        frames(10);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            core.frame(camera);
        }
    }
    void key(int character) {
        core.input.key(character);
        frames(1);
    }
};

TEST(GameCoreRest, StillOnlyWhilePlayStopsWithNothingThatChangesOverIt) {
    struct Case {
        const char* what;
        std::function<void(PlayingCore&)> reach;
        bool still;
    };
    const Case cases[] = {
        {"play moves", [](PlayingCore&) {}, false},
        {"paused", [](PlayingCore& t) { t.key('p'); }, true},
        {"paused, a motion not yet taken", [](PlayingCore& t) { t.key('p'); t.core.input.move(10, 10); }, false},
        {"paused, a key not yet taken", [](PlayingCore& t) { t.key('p'); t.core.input.key('m'); }, false},
        {"paused, muted since", [](PlayingCore& t) { t.key('p'); t.key('m'); }, true},
        {"paused, the keys listed", [](PlayingCore& t) { t.key('p'); t.key(Input::keyF1); }, true},
        {"paused, N asking again: it lapses", [](PlayingCore& t) {
             t.core.world->progress.bred[0] = 1;  // something to lose: N asks first
             t.key('p');
             t.key('n');
         }, false},
        {"paused, the question lapsed", [](PlayingCore& t) {
             t.core.world->progress.bred[0] = 1;
             t.key('p');
             t.key('n');
             t.frames(static_cast<int>(NewStreamConfirm::windowSeconds / 0.016) + 2);
         }, true},
        {"the notebook open", [](PlayingCore& t) { t.key('l'); }, true},
        {"the notebook, S not yet drawn", [](PlayingCore& t) { t.key('l'); t.core.notebook.saveDue = true; }, false},
        {"the notebook closed again", [](PlayingCore& t) { t.key('l'); t.key('l'); }, false},
        {"played on after the pause", [](PlayingCore& t) { t.key('p'); t.key('p'); }, false},
    };
    for (const Case& c : cases) {
        PlayingCore fresh;
        ASSERT_EQ(fresh.core.screen, GameState::Playing);
        c.reach(fresh);
        EXPECT_EQ(fresh.core.still(), c.still) << c.what;
    }
    // The title and the instructions are paced by the platform, not rested.
    uint32_t at = 0;
    GameCore title([&] { return at; });
    Camera camera;
    camera.fit(1024, 768);
    title.setUp();
    EXPECT_FALSE(title.still()) << "the title";
    title.input.key('\r');
    title.frame(camera);
    ASSERT_EQ(title.screen, GameState::Instructions);
    EXPECT_FALSE(title.still()) << "the instructions";
}

// Resting ticks the frame clock as frames would: the first step after a rest of seconds
// is as short as the gap since the last rest, and asks no clear; a gap during the rest
// (a stalled process) asks the clear of the next frame drawn, as a frame would have.
TEST(GameCoreRest, TheFirstStepAfterARestIsOrdinaryAndAGapStillAsksAClear) {
    struct Case {
        const char* what;
        uint32_t stallMs;  // one gap between two rests
        bool clears;
    };
    const Case cases[] = {{"rests 10 ms apart", 0, false}, {"a 500 ms stall among them", 500, true}};
    for (const Case& c : cases) {
        PlayingCore fresh;
        GameCore& core = fresh.core;
        fresh.key('p');
        const double playBefore = core.world->progress.playSeconds;
        for (int i = 0; i < 500; ++i) {  // five seconds
            ASSERT_TRUE(core.still()) << c.what;
            fresh.now += i == 250 ? c.stallMs : 10;
            core.rest();
        }
        EXPECT_EQ(core.world->progress.playSeconds, playBefore) << c.what << ": play counted the rest";
        core.input.key('p');
        fresh.frames(1);
        EXPECT_FALSE(core.controls.paused) << c.what;
        EXPECT_DOUBLE_EQ(core.dt(), 0.016) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(core.world->progress.playSeconds - playBefore), 0.016f) << c.what;
        EXPECT_EQ(core.asks.clearWindow, c.clears) << c.what;
        fresh.frames(1);
        EXPECT_FALSE(core.asks.clearWindow) << c.what << ": the clear is owed once";
    }
}

// The scripted stream again, a rest in place of every frame the game could rest through:
// the same world, to the bit, as the stream drawn frame by frame.
TEST(GameCoreStream, RestingThroughThePauseEndsAtTheSameHash) {
    seedRandomForTesting(5);
    const uint64_t drawsBefore = randomDrawCountForTesting();
    uint32_t now = 1000;
    GameCore core([&] { return now; });
    Camera camera;
    camera.fit(1024, 768);
    core.setUp();
    int rests = 0;
    playScriptedStream(core, camera, [&] {
        now += 16;
        if (core.still()) {
            core.rest();
            ++rests;
        } else {
            core.frame(camera);
        }
    });
    EXPECT_EQ(rests, 19) << "the pause's frames after the one that draws it";
    EXPECT_EQ(core.streams, 2);
    EXPECT_EQ(worldHash(core, drawsBefore), 0x8fc0f55e10803347ull) << std::hex << worldHash(core, drawsBefore);
}

// A finish's new best: the banner's line waits for what the platform kept, and word that
// comes once a new stream has begun leaves the new stream's banner alone.
TEST(GameCoreBests, TheFinishLineFollowsWhatThePlatformKept) {
    const std::string kept = "# Plasmoria's best finish times\nbest 3 7 61000\n";
    struct Case {
        const char* what;
        bool newStreamFirst;
        std::optional<std::string> kept;
        std::string line;
    };
    const Case cases[] = {
        {"kept", false, kept, "New best!"},
        {"not kept", false, std::nullopt, "Best time not kept: permission denied"},
        {"kept once a new stream began", true, kept, ""},
    };
    for (const Case& c : cases) {
        PlayingCore t;
        World& world = *t.core.world;
        world.goals.targetIndexA = 3;
        world.goals.targetIndexB = 7;
        world.progress.bred[0] = world.progress.bred[1] = 1;
        world.progress.finish.check(world.progress.bred, 61.0);
        t.frames(1);
        ASSERT_TRUE(t.core.asks.keepBests) << c.what;
        EXPECT_EQ(t.core.best, "") << c.what << ": nothing said before it is kept";
        if (c.newStreamFirst) {
            t.key('n');
            t.key('n');
            ASSERT_EQ(t.core.streams, 2) << c.what;
        }
        t.core.bestsKept(c.kept, "permission denied");
        EXPECT_EQ(t.core.best, c.line) << c.what;
    }
}

}  // namespace

namespace {

// A core in play (PlayingCore), its world's hash taken from its draws since then.
class GameCoreInPlay : public ::testing::Test, protected PlayingCore {
protected:
    uint64_t drawsBefore = randomDrawCountForTesting();

    uint64_t world() const { return worldHash(core, drawsBefore); }
};

TEST_F(GameCoreInPlay, APauseHoldsTheWorldAndSilencesTheMusicUntilAPress) {
    key('p');
    ASSERT_TRUE(core.controls.paused);
    const uint64_t held = world();
    frames(60);
    EXPECT_EQ(world(), held) << "the world moved while paused";
    EXPECT_FALSE(core.asks.musicAudible);
    core.input.press(Input::leftButton, 600, 700);
    frames(1);
    EXPECT_FALSE(core.controls.paused);
    EXPECT_TRUE(core.asks.musicAudible);
    EXPECT_FALSE(core.world->population.holding()) << "the press that plays on takes no cell";
    frames(5);
    EXPECT_NE(world(), held);
}

TEST_F(GameCoreInPlay, MuteAndFullScreenAreAskedOfThePlatformOnEveryScreen) {
    for (GameState shown : {GameState::Title, GameState::Instructions, GameState::Playing}) {
        SCOPED_TRACE(static_cast<int>(shown));
        core.screen = shown;
        const bool muted = core.memory.settings.muted;
        key('M');
        EXPECT_NE(core.memory.settings.muted, muted);
        EXPECT_TRUE(core.asks.keepSettings);
        EXPECT_EQ(core.asks.musicAudible, muted);
        frames(1);
        EXPECT_FALSE(core.asks.keepSettings) << "asked once, by the frame that took the key";
        // Two F11s in one frame ask once: each is toggled from where the window is.
        core.input.key(Input::keyF11);
        core.input.key(Input::keyF11);
        frames(1);
        EXPECT_TRUE(core.asks.toggleFullScreen);
        frames(1);
        EXPECT_FALSE(core.asks.toggleFullScreen);
    }
}

TEST_F(GameCoreInPlay, TheNotebookHoldsTheWorldAndAsksForThePageOnS) {
    key('l');
    ASSERT_TRUE(core.notebook.open);
    const uint64_t held = world();
    core.input.move(300, 300);  // under the page the pointer picks nothing
    key('s');
    EXPECT_TRUE(core.asks.savePage);
    frames(30);
    EXPECT_FALSE(core.asks.savePage) << "asked once";
    EXPECT_EQ(core.world->population.selected, nullptr);
    EXPECT_EQ(world(), held) << "the world moved under the page";
    core.input.key('s');
    core.input.key('L');  // closed in the same frame: nothing is kept
    frames(1);
    EXPECT_FALSE(core.notebook.open);
    EXPECT_FALSE(core.asks.savePage);
    EXPECT_NE(world(), held) << "play goes on with the frame that closed the page";
    key('l');
    core.input.press(Input::leftButton, 300, 300);
    frames(1);
    EXPECT_FALSE(core.notebook.open) << "a press closes the page";
    EXPECT_FALSE(core.world->population.holding()) << "and takes no cell";
}

TEST_F(GameCoreInPlay, NReplacesAStreamWithNothingBredAndAsksForAClear) {
    key('p');
    const World* before = core.world.get();
    key('n');
    EXPECT_NE(core.world.get(), before);
    EXPECT_EQ(core.streams, 2);
    EXPECT_TRUE(core.asks.clearWindow);
    EXPECT_FALSE(core.controls.paused) << "a new stream starts unpaused";
    EXPECT_NEAR(core.world->progress.playSeconds, 0.016, 1e-6) << "the new stream's clock counts from its first step";
}

// Escape closes the topmost thing open, one a press: the keys list, the notebook, the
// second N's question; with nothing open the desktop asks to quit and a page pauses.
TEST(GameCoreEscape, ClosesWhatIsOpenInOrderAndOtherwiseQuitsOrPauses) {
    struct Step {
        bool keysShown, notebookOpen, asking, paused, quit;
    };
    struct Case {
        const char* what;
        bool escapePauses;
        std::function<void(PlayingCore&)> reach;
        std::vector<Step> afterEachEscape;
    };
    const auto asking = [](PlayingCore& t) {
        t.core.world->progress.bred[0] = 1;  // something to lose: N asks first
        t.key('n');
    };
    const Case cases[] = {
        {"nothing open, the desktop", false, [](PlayingCore&) {}, {{false, false, false, false, true}}},
        {"nothing open, a page", true, [](PlayingCore&) {}, {{false, false, false, true, false}}},
        {"paused, a page: stays paused", true, [](PlayingCore& t) { t.key('p'); }, {{false, false, false, true, false}}},
        {"the keys, then nothing", false, [](PlayingCore& t) { t.key(Input::keyF1); },
         {{false, false, false, false, false}, {false, false, false, false, true}}},
        {"the notebook, then nothing", true, [](PlayingCore& t) { t.key('l'); },
         {{false, false, false, false, false}, {false, false, false, true, false}}},
        {"the keys over the notebook", false, [](PlayingCore& t) { t.key(Input::keyF1); t.key('l'); },
         {{false, true, false, false, false}, {false, false, false, false, false}, {false, false, false, false, true}}},
        {"the question", true, asking, {{false, false, false, false, false}, {false, false, false, true, false}}},
        {"the keys with the question", false, [&](PlayingCore& t) { asking(t); t.key('?'); },
         {{false, false, true, false, false}, {false, false, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayingCore t;
        t.core.escapePauses = c.escapePauses;
        c.reach(t);
        const World* stream = t.core.world.get();
        for (size_t i = 0; i < c.afterEachEscape.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "Escape " << i + 1);
            const Step& want = c.afterEachEscape[i];
            t.key(KeyList::escape);
            EXPECT_EQ(t.core.controls.keysShown, want.keysShown);
            EXPECT_EQ(t.core.notebook.open, want.notebookOpen);
            EXPECT_EQ(t.core.controls.confirm.asking(t.core.clockSeconds), want.asking);
            EXPECT_EQ(t.core.controls.paused, want.paused);
            EXPECT_EQ(t.core.asks.quit, want.quit);
            EXPECT_EQ(t.core.somethingOpen(), want.keysShown || want.notebookOpen || want.asking);
        }
        EXPECT_EQ(t.core.world.get(), stream) << "Escape never replaces the stream";
    }
}

TEST(GameCoreEscape, OnTheScreensItQuitsTheDesktopAndLeavesAPageAsItIs) {
    for (bool escapePauses : {false, true}) {
        SCOPED_TRACE(escapePauses ? "a page" : "the desktop");
        uint32_t now = 1000;
        GameCore core([&] { return now; });
        core.escapePauses = escapePauses;
        seedRandomForTesting(7);
        core.setUp();
        Camera camera;
        camera.fit(1024, 768);
        core.input.key(KeyList::escape);
        core.frame(camera);
        EXPECT_EQ(core.asks.quit, !escapePauses);
        EXPECT_EQ(core.screen, GameState::Title);
        EXPECT_FALSE(core.controls.paused);
    }
}

// The page's "Play again": the ended stream's replay taken, then a new stream straight
// into play, with a clear at the next frame.
TEST_F(GameCoreInPlay, StartingOverAfterTheEndPlaysANewStream) {
    frames(5);
    ASSERT_TRUE(core.endStream());
    EXPECT_GT(core.endedReplay.steps(), 0u);
    const World* ended = core.world.get();
    core.screen = GameState::Instructions;  // wherever it was, it starts over in play
    core.startOver();
    EXPECT_NE(core.world.get(), ended);
    EXPECT_EQ(core.streams, 2);
    EXPECT_EQ(core.screen, GameState::Playing);
    frames(1);
    EXPECT_TRUE(core.asks.clearWindow);
    EXPECT_FALSE(core.asks.keepReplay) << "the ended stream's replay was taken at its end";
    EXPECT_NEAR(core.world->progress.playSeconds, 0.016, 1e-6);
}

// The words follow the input in use: a finger taps and has the new stream's button, a
// mouse and keys click and press N; the stream's messages never show under the notebook.
TEST_F(GameCoreInPlay, TheWordsAreTheInputsAndNoMessageShowsUnderTheNotebook) {
    const std::string button(1, Overlay::newStreamSymbol);
    core.world->progress.bred[0] = 1;  // something to lose: N asks first
    key('n');
    core.controls.watch.state = StreamWatch::State::Dry;
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "a finger" : "a mouse and keys");
        core.touch = touch;
        const Overlay shown = core.overlay();
        EXPECT_EQ(shown.message, "The stream has run dry");
        EXPECT_EQ(shown.hint, touch ? "Tap " + button + " for a new stream" : "Press N for a new stream");
        EXPECT_EQ(shown.asking, touch ? "Tap " + button + " again for a new stream" : "Press N again for a new stream");
        EXPECT_EQ(shown.playOn, touch ? "Tap to play on" : "P, Space or a click: play on");
        EXPECT_EQ(shown.likenessPrompt, touch ? "Tap a cell to see its likeness" : "");
        EXPECT_EQ(shown.finishOffer, touch ? "Notebook or " + button + " in the bar" : "L: notebook   N: new stream");
    }
    core.input.key('p');
    core.input.key('l');
    frames(1);
    ASSERT_TRUE(core.notebook.open);
    const Overlay under = core.overlay();
    EXPECT_TRUE(under.message.empty() && under.hint.empty() && under.asking.empty()) << under.message;
    EXPECT_FALSE(under.paused) << "the lens is not dimmed over the page";
}

}  // namespace

namespace {

// Play without a held button, through the whole core on its fake clock.
class GameCoreCarry : public ::testing::Test, protected PlayingCore {
protected:
    // The window pixel of a cell's middle (the window is the picture here).
    void pixelOf(const Cell& cell, int& x, int& y) const {
        double px = 0, py = 0;
        camera.toPicture(cell.x, cell.y, px, py);
        x = static_cast<int>(px);
        y = static_cast<int>(py);
    }
    const Cell* held() const {
        const Population& population = core.world->population;
        return population.holding() ? population.selected : nullptr;
    }
    // The replay of the stream so far, as kept, checked again from its seed.
    ReplayCheck::Verdict verified() {
        EXPECT_TRUE(core.endStream());
        return ReplayCheck::check(ReplayFile::write(core.endedReplay));
    }
};

// A click takes the cell under it; the pointer then glides 150 pixels with no button over
// 2 s and the cell comes along under it; a click puts it down there, and it swims off
// with the stream. The replay's picks, drags and releases verify.
TEST_F(GameCoreCarry, AClickedCellIsCarriedWithNoButtonAndPutDownByTheNextClick) {
    Population& population = core.world->population;
    const Cell* cell = nullptr;
    int x = 0, y = 0;
    for (int tries = 0; tries < 600 && cell == nullptr; ++tries) {
        for (const auto& each : population.cells) {
            pixelOf(*each, x, y);
            if (!each->dying && x > 250 && x < 650 && y > 200 && y < 600) cell = each.get();
        }
        if (cell == nullptr) frames(1);
    }
    ASSERT_NE(cell, nullptr) << "no cell in the lens's middle";
    const uint64_t serial = cell->serial;
    core.input.press(Input::leftButton, x, y);
    frames(1);
    core.input.release(Input::leftButton, x + 1, y);
    frames(1);
    ASSERT_EQ(held(), cell);
    ASSERT_TRUE(core.pointer.carrying());
    for (int i = 1; i <= 125; ++i) {  // 2 s of 16 ms frames
        core.input.move(x - 150 * i / 125, y);
        frames(1);
        ASSERT_EQ(held(), cell) << "let go after " << i << " frames";
    }
    int cx = 0, cy = 0;
    pixelOf(*cell, cx, cy);
    EXPECT_NEAR(cx, x - 150, 4) << "the cell is under the pointer, a frame's swim from it";
    EXPECT_NEAR(cy, y, 4);
    core.input.press(Input::leftButton, x - 150, y);
    core.input.release(Input::leftButton, x - 150, y);
    frames(1);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(core.pointer.carrying());
    const float putX = cell->x;
    frames(60);
    ASSERT_FALSE(population.cells.empty());
    const Cell* after = nullptr;
    for (const auto& each : population.cells) {
        if (each->serial == serial) after = each.get();
    }
    if (after != nullptr) {
        EXPECT_LT(after->x, putX) << "it drifts with the stream once put down";
    }
    const ReplayCheck::Verdict verdict = verified();
    EXPECT_TRUE(verdict.verified) << verdict.line;
}

// Which arrows take the point (x, y) towards (toX, toY), world units: a unit's slack.
void arrowsTowards(float x, float y, float toX, float toY, bool held[4]) {
    held[0] = toX < x - 1.0f;  // left
    held[1] = toX > x + 1.0f;  // right
    held[2] = toY > y + 1.0f;  // up
    held[3] = toY < y - 1.0f;  // down
}

// A player with the keyboard alone: Tab to a grown cell, Enter, the arrows towards the
// nearest other grown cell until they breed (or the carried cell dies, or a minute
// passes: Tab on). Plays to the first child of the player's, and its replay verifies.
TEST_F(GameCoreCarry, TheKeyboardAlonePlaysToAChildAndItsReplayVerifies) {
    const int arrows[4] = {KeyList::arrowLeft, KeyList::arrowRight, KeyList::arrowUp, KeyList::arrowDown};
    bool down[4] = {false, false, false, false};  // the arrows held
    const Progress& progress = core.world->progress;
    int tabs = 0, pickUps = 0;
    // Grown as mating reads it: a scale beyond 0.8 at the latest growth step.
    const auto grown = [](const Cell& cell) { return !cell.dying && cell.previousScale > 0.8f; };
    while (progress.record.childrenBred() == 0 && progress.playSeconds < 240.0) {
        const Population& population = core.world->population;
        const Cell* carried = held();
        if (carried == nullptr) {
            for (int i = 0; i < 4; ++i) {
                if (down[i]) core.input.keyUp(arrows[i]);
                down[i] = false;
            }
            key('\t');
            ++tabs;
            if (population.selected != nullptr && grown(*population.selected)) {
                key('\r');
                pickUps += held() != nullptr;
            }
            continue;
        }
        const Cell* partner = nullptr;
        float nearest = 1e9f;
        for (const auto& cell : population.cells) {
            const float dx = cell->x - carried->x, dy = cell->y - carried->y;
            if (cell.get() != carried && grown(*cell) && dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                partner = cell.get();
            }
        }
        if (partner == nullptr) {
            frames(1);
            continue;
        }
        bool want[4];
        arrowsTowards(carried->x, carried->y, partner->x, partner->y, want);
        for (int i = 0; i < 4; ++i) {
            if (want[i] && !down[i]) core.input.key(arrows[i]);
            if (!want[i] && down[i]) core.input.keyUp(arrows[i]);
            down[i] = want[i];
        }
        frames(1);
    }
    ASSERT_GT(progress.record.childrenBred(), 0) << "no child bred in 4 minutes of keyboard play; " << tabs
                                                  << " Tabs, " << pickUps << " pick-ups";
    EXPECT_GT(pickUps, 0);
    const ReplayCheck::Verdict verdict = verified();
    EXPECT_TRUE(verdict.verified) << verdict.line;
}

}  // namespace
