// A thin stream: a lens that has held fewer than four living cells for a minute of play
// is offered a new stream by a single N, which a press does not take, and the core
// leaves the offer over the field.
#include <gtest/gtest.h>

#include <memory>

#include "game/game_core.h"
#include "game/stream_controls.h"
#include "game/stream_watch.h"
#include "render/camera.h"
#include "render/layout.h"
#include "sim/population.h"
#include "support/random_control.h"

namespace {

void addCellsInLens(Population& population, int count) {
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_unique<Cell>();
        cell->x = Layout::worldX(Layout::lensCentreX + 20.0f * static_cast<float>(i));
        cell->y = Layout::worldY(Layout::lensCentreY);
        population.cells.push_back(std::move(cell));
    }
}

TEST(ThinStream, FewerThanFourInTheLensForAMinuteOfPlay) {
    Population population;
    addCellsInLens(population, 3);
    StreamWatch watch;
    for (int i = 0; i < 599; ++i) watch.update(0.1f, population);
    EXPECT_FALSE(watch.thin()) << "59.9 s";
    watch.update(0.11f, population);
    EXPECT_TRUE(watch.thin()) << "60 s";
    EXPECT_FALSE(watch.stuck()) << "a thin stream can still be played";
    // A fourth cell drifting in: no longer thin, and the minute starts over.
    addCellsInLens(population, 1);
    watch.update(0.1f, population);
    EXPECT_FALSE(watch.thin());
    EXPECT_EQ(watch.thinFor, 0.0f);
    population.cells.back()->dying = true;  // the dying do not count
    watch.update(59.0f, population);
    EXPECT_FALSE(watch.thin());
    watch.update(1.0f, population);
    EXPECT_TRUE(watch.thin());
    // Run dry, the stream says that instead, and not that it is thin.
    while (population.size() > 1) population.cells.pop_back();
    watch.update(5.0f, population);
    EXPECT_EQ(watch.state, StreamWatch::State::Dry);
    EXPECT_FALSE(watch.thin());
}

TEST(ThinStream, OneNTakesTheOfferAndAPressDoesNot) {
    StreamControls controls;
    controls.watch.thinFor = StreamWatch::thinSeconds;
    ASSERT_TRUE(controls.watch.thin());
    StreamControls::Ask ask = StreamControls::Ask::Nothing;
    EXPECT_FALSE(controls.handle({Input::Event::Kind::Press, 0, 10, 10, 0}, GameState::Playing, true, 10.0, ask));
    EXPECT_EQ(ask, StreamControls::Ask::Nothing) << "a press in play is play's: nothing is forced";
    EXPECT_TRUE(controls.handle({Input::Event::Kind::Key, 0, 0, 0, 'n'}, GameState::Playing, true, 10.0, ask));
    EXPECT_EQ(ask, StreamControls::Ask::NewStream) << "one N, though a child has counted";
}

TEST(ThinStream, TheCoreOffersItOverTheField) {
    uint32_t now = 1000;
    GameCore core([&] { return now; });
    Camera camera;
    camera.fit(1024, 768);
    seedRandomForTesting(7);
    core.setUp();
    core.screen = GameState::Playing;
    EXPECT_EQ(core.overlay().offer, "");
    core.controls.watch.thinFor = StreamWatch::thinSeconds;
    EXPECT_EQ(core.overlay().offer, "The stream is thin: N for a new one");
    EXPECT_EQ(core.overlay().message, "") << "an offer, not a message that stops play";
}

}  // namespace
