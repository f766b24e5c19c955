// StreamControls and what they ask of the game, event by event: pause, the keys list, mute
// and full screen on every screen, the new stream's question, and the stream's watch
// (run dry, full) with the lens counted from the population.
#include "game/stream_controls.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/new_stream_confirm.h"
#include "game/stream_watch.h"
#include "render/layout.h"
#include "sim/population.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/world.h"

namespace {

using Kind = Input::Event::Kind;
using Ask = StreamControls::Ask;

Input::Event keyEvent(int key) { return {Kind::Key, 0, 0, 0, key}; }
Input::Event pressEvent() { return {Kind::Press, 0, 10, 10, 0}; }
Input::Event releaseEvent() { return {Kind::Release, 0, 10, 10, 0}; }
Input::Event motionEvent() { return {Kind::Motion, 0, 10, 10, 0}; }
Input::Event hiddenEvent() { return {Kind::Hidden, 0, 0, 0, 0}; }

TEST(StreamControls, EventsInTurn) {
    struct Step {
        const char* what;
        GameState screen;
        Input::Event event;
        bool taken;
        Ask ask;
        bool paused, keysShown;  // after the event
    };
    const Step steps[] = {
        {"M on the title mutes", GameState::Title, keyEvent('m'), true, Ask::ToggleMute, false, false},
        {"F11 on the instructions", GameState::Instructions, keyEvent(Input::keyF11), true, Ask::ToggleFullScreen, false, false},
        {"P on the title is not a pause", GameState::Title, keyEvent('p'), false, Ask::Nothing, false, false},
        {"nor is a hidden window there", GameState::Title, hiddenEvent(), false, Ask::Nothing, false, false},
        {"N on the title is no new stream", GameState::Instructions, keyEvent('n'), false, Ask::Nothing, false, false},
        {"a press in play goes on to the pointer", GameState::Playing, pressEvent(), false, Ask::Nothing, false, false},
        {"capital P pauses", GameState::Playing, keyEvent('P'), true, Ask::Nothing, true, false},
        {"motion while paused moves nothing", GameState::Playing, motionEvent(), true, Ask::Nothing, true, false},
        {"a release while paused goes on, ending a drag", GameState::Playing, releaseEvent(), false, Ask::Nothing, true, false},
        {"M still mutes while paused", GameState::Playing, keyEvent('M'), true, Ask::ToggleMute, true, false},
        {"Space plays on", GameState::Playing, keyEvent(' '), true, Ask::Nothing, false, false},
        {"a hidden window pauses", GameState::Playing, hiddenEvent(), true, Ask::Nothing, true, false},
        {"and a second one leaves it paused", GameState::Playing, hiddenEvent(), true, Ask::Nothing, true, false},
        {"a press plays on and goes no further", GameState::Playing, pressEvent(), true, Ask::Nothing, false, false},
        {"motion in play goes on", GameState::Playing, motionEvent(), false, Ask::Nothing, false, false},
        {"F1 shows the keys", GameState::Playing, keyEvent(Input::keyF1), true, Ask::Nothing, false, true},
        {"? puts them away", GameState::Playing, keyEvent('?'), true, Ask::Nothing, false, false},
        {"? shows them", GameState::Playing, keyEvent('?'), true, Ask::Nothing, false, true},
        {"a press puts them away and goes no further", GameState::Playing, pressEvent(), true, Ask::Nothing, false, false},
        {"another key goes on", GameState::Playing, keyEvent('x'), false, Ask::Nothing, false, false},
    };
    StreamControls controls;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Ask ask = Ask::NewStream;  // overwritten by every call
        EXPECT_EQ(controls.handle(step.event, step.screen, false, 0.0, ask), step.taken);
        EXPECT_EQ(ask, step.ask);
        EXPECT_EQ(controls.paused, step.paused);
        EXPECT_EQ(controls.keysShown, step.keysShown);
    }
}

// N asks for the new stream at once while nothing counted would be lost, and twice
// within the window once something would; a stream that cannot be won any more asks once.
TEST(StreamControls, NewStreamAsksTwiceOnlyWhenSomethingIsLost) {
    struct Press {
        double at;  // seconds on the frame clock
        bool somethingToLose;
        bool replaced, asking;  // after it: the stream replaced, the question open
    };
    const Press presses[] = {
        {1.0, false, true, false},   // nothing bred: at once
        {2.0, true, false, true},    // something bred: asks
        {4.9, true, true, false},    // within 3 s: confirmed
        {6.0, true, false, true},    // asks again
        {9.5, true, false, true},    // too late: asks anew
        {12.5, true, true, false},   // 3 s after that one: still in time
        {20.0, false, true, false},  // nothing to lose again
    };
    StreamControls controls;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.at);
        Ask ask = Ask::Nothing;
        EXPECT_TRUE(controls.handle(keyEvent('n'), GameState::Playing, press.somethingToLose, press.at, ask));
        EXPECT_EQ(ask == Ask::NewStream, press.replaced);
        EXPECT_EQ(controls.confirm.asking(press.at), press.asking);
    }
    // The question closes by itself after its window.
    Ask ask = Ask::Nothing;
    controls.handle(keyEvent('N'), GameState::Playing, true, 30.0, ask);
    EXPECT_TRUE(controls.confirm.asking(33.0));
    EXPECT_FALSE(controls.confirm.asking(33.01));

    // A stream run dry has nothing left to lose: one N, or a press, replaces it.
    controls.watch.state = StreamWatch::State::Dry;
    EXPECT_TRUE(controls.handle(keyEvent('n'), GameState::Playing, true, 40.0, ask));
    EXPECT_EQ(ask, Ask::NewStream);
    controls.watch.state = StreamWatch::State::Full;
    EXPECT_TRUE(controls.handle(pressEvent(), GameState::Playing, true, 41.0, ask));
    EXPECT_EQ(ask, Ask::NewStream);

    controls.paused = true;
    controls.keysShown = true;
    controls.streamStarted();
    EXPECT_FALSE(controls.paused);
    EXPECT_FALSE(controls.keysShown);
    EXPECT_EQ(controls.watch.state, StreamWatch::State::Flowing);
    EXPECT_FALSE(controls.confirm.asking(41.0));
}

// A grown cell at a picture pixel of the field.
Cell& cellAt(Population& population, float px, float py) {
    auto cell = std::make_unique<Cell>();
    cell->x = Layout::worldX(px);
    cell->y = Layout::worldY(py);
    population.cells.push_back(std::move(cell));
    return *population.cells.back();
}

TEST(StreamWatch, CountsTheLivingInTheLens) {
    Population population;
    cellAt(population, Layout::lensCentreX, Layout::lensCentreY);
    cellAt(population, Layout::lensCentreX + Layout::lensRadius - 2.0f, Layout::lensCentreY);  // just inside
    cellAt(population, Layout::lensCentreX + Layout::lensRadius + 2.0f, Layout::lensCentreY);  // just outside
    cellAt(population, 930.0f, 380.0f);                                                         // by the glass case
    cellAt(population, Layout::lensCentreX, 100.0f).dying = true;
    EXPECT_EQ(StreamWatch::cellsInLens(population), 2);
}

TEST(StreamWatch, DryAfterFiveSecondsWithFewerThanTwoInTheLensAndFullAtTheCeiling) {
    Population population;
    cellAt(population, Layout::lensCentreX, Layout::lensCentreY);
    StreamWatch watch;
    for (int frame = 0; frame < 49; ++frame) watch.update(0.1f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Flowing) << "4.9 s";
    watch.update(0.11f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Dry) << "5 s";
    // A second cell drifting in makes it playable again, and the count starts over.
    Cell& second = cellAt(population, Layout::lensCentreX, 200.0f);
    watch.update(0.1f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Flowing);
    EXPECT_EQ(watch.sparseFor, 0.0f);
    second.dying = true;
    watch.update(4.0f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Flowing);
    watch.update(1.0f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Dry);

    // At the ceiling breeding stops: full, however many the lens holds.
    while (population.size() < Population::maxCells) cellAt(population, Layout::lensCentreX, Layout::lensCentreY);
    watch.update(0.016f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Full);
    population.cells.pop_back();
    watch.update(0.016f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Flowing);
}

// Streams left alone, as the game starts them from a seed: breeding thins one until the
// lens is empty (seed 14), and fills another to the ceiling (seed 13). The watch finds
// each, and nothing before.
TEST(StreamWatch, FindsSeededStreamsLeftAloneRunDryAndFull) {
    struct Case {
        unsigned seed;
        StreamWatch::State found;
        double within;  // seconds of play
    };
    const Case cases[] = {{14, StreamWatch::State::Dry, 90.0}, {13, StreamWatch::State::Full, 520.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        seedRandomForTesting(c.seed);
        World world;
        world.spawnFirstCells();
        world.chooseTargets();
        StreamWatch watch;
        const float dt = 1.0f / 60.0f;
        double played = 0.0;
        while (!watch.stuck() && played < c.within) {
            world.update(dt);
            watch.update(dt, world.population);
            played += dt;
        }
        EXPECT_EQ(watch.state, c.found) << "after " << played << " s with " << world.population.size() << " cells";
        if (c.found == StreamWatch::State::Dry) {
            EXPECT_LT(StreamWatch::cellsInLens(world.population), 2);
            EXPECT_GE(played, StreamWatch::drySeconds);
        } else {
            EXPECT_EQ(world.population.size(), Population::maxCells);
        }
    }
}

}  // namespace
