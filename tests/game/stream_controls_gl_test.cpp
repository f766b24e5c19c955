// The controls in a real game and window: a pause holds the world and the play clock and
// shows a dimmed lens; M falls silent, is kept, and a game started after it starts
// silent; N replaces the stream, asking first once something has counted; a stream run
// dry or full says so and a press replaces it; a finish keeps the best time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>

#include "game/replay_check.h"
#include "platform/game_host.h"
#include "render/camera_gl.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/gl_window.h"

namespace {

double luminance(const Rgba& c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

// Mean luminance over a box of the picture's pixels, y from the top.
double meanLuminance(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x, ++count) sum += luminance(pixelAt(frame, x, 767 - y));
    }
    return sum / count;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A game in play on a clock of its own, remembering into a fresh pair of folders.
class StreamControlsGame : public ::testing::Test {
protected:
    std::string home;
    uint32_t now = 1000;  // ms
    std::unique_ptr<GameHost> host;  // the game with its sound and the player's memory
    Game* game = nullptr;            // the host's

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char folder[] = "/tmp/plasmoria-controls-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        home = folder;
        // XDG folders that are there: the game makes its own inside them, never them.
        ASSERT_EQ(mkdir((home + "/config").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((home + "/data").c_str(), 0700), 0);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        ensureGlWindow();
        startGame(11);
    }
    void TearDown() override {
        host.reset();
        std::system(("rm -rf '" + home + "'").c_str());
    }

    void startGame(unsigned seed) {
        host.reset();
        seedRandomForTesting(seed);
        host = std::make_unique<GameHost>([this] { return now; });
        game = &host->game;
        host->music.init();
        CameraGl::reshape(game->renderer.camera, 1024, 768);
        host->setUp();
        game->core.newSeed = [seed] { return seed + 1; };  // every new stream the next seed's
        game->core.screen = GameState::Playing;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            host->frame();
        }
    }
    void key(int k) {
        game->core.input.key(k);
        frames(1);
    }
    // The files asked for are written away from the frames: kept once the writer is done,
    // and what it replies reaches the game at the next frame.
    void writesDone() {
        host->writer.finish();
        frames(1);
    }
    void press() {
        game->core.input.press(0, 600, 700);
        game->core.input.release(0, 600, 700);
        frames(1);
    }
    std::vector<double> places() const {
        std::vector<double> xy;
        for (const auto& cell : game->core.world->population.cells) {
            xy.push_back(cell->x);
            xy.push_back(cell->y);
        }
        return xy;
    }
};

TEST_F(StreamControlsGame, APauseHoldsTheWorldAndTheClockAndDimsTheLens) {
    frames(30);
    const std::vector<uint8_t> playing = readFramebuffer();
    key('p');
    ASSERT_TRUE(game->core.controls.paused);
    const std::vector<double> held = places();
    const double clock = game->core.world->progress.playSeconds;
    frames(60);
    EXPECT_EQ(places(), held) << "the cells moved while paused";
    EXPECT_EQ(game->core.world->progress.playSeconds, clock) << "the play clock counted the pause";
    EXPECT_FALSE(game->core.asks.musicAudible);

    const std::vector<uint8_t> paused = readFramebuffer();
    const std::string saved = saveFramebuffer("controls_paused");
    // Away from the plate the lens is darker; on the plate, "Paused" in light letters.
    const double before = meanLuminance(playing, 120, 560, 300, 660);
    const double after = meanLuminance(paused, 120, 560, 300, 660);
    EXPECT_LT(after, before * 0.7) << "the lens is not dimmed; see " << saved;
    int light = 0, dark = 0;
    for (int y = 330; y <= 380; ++y) {
        for (int x = 360; x <= 520; ++x) {
            const double l = luminance(pixelAt(paused, x, 767 - y));
            light += l > 0.8;
            dark += l < 0.1;
        }
    }
    EXPECT_GT(light, 300) << "no \"Paused\"; see " << saved;
    EXPECT_GT(dark, 2000) << "no plate under it; see " << saved;

    // A press plays on and takes no cell; the clock counts again.
    press();
    EXPECT_FALSE(game->core.controls.paused);
    EXPECT_TRUE(game->core.asks.musicAudible);
    frames(10);
    EXPECT_GT(game->core.world->progress.playSeconds, clock);
    EXPECT_NE(places(), held);

    // A hidden window pauses, and coming back plays nothing by itself.
    game->core.input.hidden();
    frames(30);
    EXPECT_TRUE(game->core.controls.paused);
    key(' ');
    EXPECT_FALSE(game->core.controls.paused);
}

TEST_F(StreamControlsGame, MuteIsKeptAndTheNextGameStartsMuted) {
    const std::string settings = home + "/config/plasmoria/settings";
    key('m');
    EXPECT_TRUE(game->core.memory.settings.muted);
    EXPECT_FALSE(game->core.asks.musicAudible);
    host->writer.finish();
    EXPECT_NE(fileText(settings).find("muted yes"), std::string::npos) << fileText(settings);
    // The speaker in the corner, crossed: light marks on a dark plate.
    const std::vector<uint8_t> frame = readFramebuffer();
    const std::string saved = saveFramebuffer("controls_muted");
    int light = 0;
    for (int y = 720; y <= 752; ++y) {
        for (int x = 18; x <= 70; ++x) light += luminance(pixelAt(frame, x, 767 - y)) > 0.8;
    }
    EXPECT_GT(light, 150) << "no speaker; see " << saved;

    startGame(12);
    EXPECT_TRUE(game->core.memory.settings.muted);
    frames(1);
    EXPECT_FALSE(game->core.asks.musicAudible);
    key('M');
    EXPECT_TRUE(game->core.asks.musicAudible);
    host->writer.finish();
    EXPECT_NE(fileText(settings).find("muted no"), std::string::npos) << fileText(settings);
}

TEST_F(StreamControlsGame, NAsksOnceSomethingHasCountedThenReplacesTheStream) {
    frames(20);
    World* first = game->core.world.get();
    const int targetA = first->goals.targetIndexA, targetB = first->goals.targetIndexB;
    first->progress.bred[0] = 1;
    key('n');
    EXPECT_EQ(game->core.world.get(), first) << "one N replaced a stream with a child counted";
    EXPECT_EQ(game->core.overlay().asking, "Press N again for a new stream");
    key('N');
    ASSERT_NE(game->core.world.get(), first);
    const World& fresh = *game->core.world;
    EXPECT_EQ(fresh.progress.bred[0], 0);
    EXPECT_LT(fresh.progress.playSeconds, 0.02) << "the play clock did not start over";  // one frame played
    EXPECT_FALSE(fresh.progress.finish.done());
    EXPECT_EQ(fresh.population.size(), World::firstCells);
    // Seed 12's pair of targets is another than seed 11's.
    EXPECT_TRUE(fresh.goals.targetIndexA != targetA || fresh.goals.targetIndexB != targetB);
    EXPECT_EQ(game->core.overlay().asking, "");

    // Nothing counted: one N is enough.
    World* second = game->core.world.get();
    key('n');
    EXPECT_NE(game->core.world.get(), second);
}

TEST_F(StreamControlsGame, AStreamRunDryOrFullSaysSoAndAPressReplacesIt) {
    // Bred down to one: every other cell dies, as a refused mating leaves them.
    Population& population = game->core.world->population;
    for (int32_t i = 1; i < population.size(); ++i) population.cellAt(i).dying = true;
    population.cellAt(0).x = -7.0f;  // in the lens's middle
    population.cellAt(0).y = 37.5f;
    frames(5 * 60 + 30);
    ASSERT_EQ(game->core.controls.watch.state, StreamWatch::State::Dry);
    EXPECT_EQ(game->core.overlay().message, "The stream has run dry");
    EXPECT_EQ(game->core.overlay().hint, "Press N for a new stream");
    const std::string saved = saveFramebuffer("controls_run_dry");
    int light = 0;
    const std::vector<uint8_t> frame = readFramebuffer();
    for (int y = 340; y <= 420; ++y) {
        for (int x = 250; x <= 630; ++x) light += luminance(pixelAt(frame, x, 767 - y)) > 0.8;
    }
    EXPECT_GT(light, 800) << "no message; see " << saved;
    World* dry = game->core.world.get();
    press();
    EXPECT_NE(game->core.world.get(), dry);
    EXPECT_EQ(game->core.controls.watch.state, StreamWatch::State::Flowing);

    // Filled to the ceiling: breeding has stopped, and one N replaces it.
    Population& crowd = game->core.world->population;
    while (crowd.size() < Population::maxCells) crowd.spawnRandomCell();
    game->core.world->progress.bred[1] = 3;
    frames(1);
    ASSERT_EQ(game->core.controls.watch.state, StreamWatch::State::Full);
    EXPECT_EQ(game->core.overlay().message, "The stream is full");
    World* full = game->core.world.get();
    key('n');
    EXPECT_NE(game->core.world.get(), full);
}

TEST_F(StreamControlsGame, AFinishKeepsTheBestTimeOfItsTargets) {
    const std::string bests = home + "/data/plasmoria/bests";
    auto finishIn = [&](double seconds) {
        Progress& progress = game->core.world->progress;
        progress.bred[0] = progress.bred[1] = 1;
        progress.finish.check(progress.bred, seconds);
        frames(1);
    };
    game->core.world->goals.targetIndexA = 3;
    game->core.world->goals.targetIndexB = 7;
    finishIn(125.0);
    writesDone();
    EXPECT_EQ(game->core.best, "New best!");
    EXPECT_NE(fileText(bests).find("best 3 7 125000"), std::string::npos) << fileText(bests);

    // A slower finish of the same pair, in a later game: the best stands.
    startGame(13);
    game->core.world->goals.targetIndexA = 3;
    game->core.world->goals.targetIndexB = 7;
    finishIn(190.5);
    EXPECT_EQ(game->core.best, "Best 2:05");
    // A faster one is the new best; another pair has a best of its own.
    game->core.newStream();
    EXPECT_EQ(game->core.best, "");
    game->core.world->goals.targetIndexA = 3;
    game->core.world->goals.targetIndexB = 7;
    finishIn(61.0);
    writesDone();
    EXPECT_EQ(game->core.best, "New best!");
    EXPECT_NE(fileText(bests).find("best 3 7 61000"), std::string::npos) << fileText(bests);
}

// The whole game keeps each stream's replay in the data folder when it ends, by N and
// when the game ends, and each plays again to the world the game played: the drawing
// changes nothing of it.
TEST_F(StreamControlsGame, EachStreamsReplayIsKeptWhenItEndsAndVerifies) {
    const std::string replays = home + "/data/plasmoria/replays";
    const auto kept = [&] {
        std::vector<std::string> names;
        if (DIR* dir = opendir(replays.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.') names.push_back(replays + "/" + entry->d_name);
            }
            closedir(dir);
        }
        return names;
    };
    game->core.input.move(500, 400);
    frames(60);
    key('n');
    host->writer.finish();  // the replay is kept on the writer
    ASSERT_EQ(kept().size(), 1u) << "N kept no replay";
    game->core.input.press(0, 520, 380);
    for (int i = 0; i < 30; ++i) {
        game->core.input.move(520 + i, 380 + i);
        frames(1);
    }
    game->core.input.release(0, 550, 410);
    frames(30);
    host.reset();
    const std::vector<std::string> names = kept();
    ASSERT_EQ(names.size(), 2u) << "the game's end kept no replay";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const ReplayCheck::Verdict verdict = ReplayCheck::check(bytes.str());
        EXPECT_TRUE(verdict.verified) << verdict.line;
    }
}

}  // namespace
