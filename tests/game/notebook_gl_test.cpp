// The lab notebook in the game's own frame: L opens it over the field and play pauses
// (no step, the play clock still, nothing of the world moving, whatever the input), L or
// a press closes it and the first step after is an ordinary one; S keeps the page as a
// PNG, the same picture the window shows, and a failed write loses nothing else.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/notebook_layout.h"
#include "render/png_loader.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/cell_hash.h"
#include "support/gl_window.h"
#include "support/play_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr double frameSeconds = 0.016;  // the play scene's clock: 16 ms a reading, one reading a frame

class NotebookInGame : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        resetDrawingState();
        ASSERT_TRUE(scene.prepare()) << "a shipped picture or the mask is missing";
        scene.populate(40, 11);
        scene.game.core.ready = true;  // the scene's frames run the simulation's step too
        char pattern[] = "/tmp/plasmoria_notebook_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        const char* before = std::getenv("XDG_PICTURES_DIR");
        hadPictures = before != nullptr;
        if (hadPictures) picturesBefore = before;
        setenv("XDG_PICTURES_DIR", root.c_str(), 1);
    }
    void TearDown() override {
        if (hadPictures) {
            setenv("XDG_PICTURES_DIR", picturesBefore.c_str(), 1);
        } else {
            unsetenv("XDG_PICTURES_DIR");
        }
        fs::remove_all(root);
    }

    // Everything of the world a step would change: the cells, the random draws, the clock.
    uint64_t worldState() {
        uint64_t hash = 14695981039346656037ull;
        for (const auto& cell : scene.world().population.cells) mixCell(hash, *cell);
        mix(hash, static_cast<uint32_t>(scene.world().population.cells.size()));
        mix(hash, static_cast<uint32_t>(randomDrawCountForTesting()));
        mixFloat(hash, static_cast<float>(scene.world().progress.playSeconds));
        return hash;
    }
    double playSeconds() { return scene.world().progress.playSeconds; }
    void key(char c) { scene.game.core.input.key(c); }

    // The page's plate, in the picture's corner where the field is pale.
    static bool pageShows(const std::vector<uint8_t>& frame) {
        const Rgba plate = pixelAt(frame, 996, 767 - 740);
        return plate.r < 30 && plate.g < 30 && plate.b < 40;
    }

    std::vector<fs::path> pages() {
        std::vector<fs::path> found;
        const fs::path folder = root / "Plasmoria";
        if (!fs::exists(folder)) return found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
        return found;
    }

    PlayScene scene;
    fs::path root;
    bool hadPictures = false;
    std::string picturesBefore;
};

TEST_F(NotebookInGame, OpenItPausesPlayAndClosingResumesWithAnOrdinaryStep) {
    // The first frame's step depends on when the scene's clock began; later ones are one reading each.
    scene.drawFrame();
    const double first = playSeconds();
    for (int i = 0; i < 3; ++i) scene.drawFrame();
    ASSERT_NEAR(playSeconds() - first, 3 * frameSeconds, 1e-6) << "the scene's frames play";
    const std::vector<uint8_t> play = readFramebuffer();
    ASSERT_FALSE(pageShows(play)) << saveFramebuffer("notebook_play");

    const uint64_t atOpening = worldState();
    const double clockAtOpening = playSeconds();
    key('l');
    scene.drawFrame();
    EXPECT_TRUE(scene.game.core.notebook.open);
    EXPECT_TRUE(pageShows(readFramebuffer())) << "no page over the field; " << saveFramebuffer("notebook_open");
    EXPECT_EQ(worldState(), atOpening) << "the frame that opened the notebook stepped the world";

    // Input that would move things in play: a hover, keys that are not the notebook's.
    for (int i = 0; i < 20; ++i) {
        scene.game.core.input.move(100 + 20 * i, 200 + 10 * i);
        if (i == 5) key('x');
        scene.drawFrame();
    }
    EXPECT_TRUE(scene.game.core.notebook.open);
    EXPECT_EQ(worldState(), atOpening) << "play went on under the page";
    EXPECT_EQ(playSeconds(), clockAtOpening);

    key('L');
    scene.drawFrame();
    EXPECT_FALSE(scene.game.core.notebook.open);
    EXPECT_FALSE(pageShows(readFramebuffer())) << saveFramebuffer("notebook_closed");
    // One ordinary step: the frame clock kept ticking while the page was open.
    EXPECT_DOUBLE_EQ(playSeconds() - clockAtOpening, static_cast<double>(static_cast<float>(frameSeconds)));
    EXPECT_NE(worldState(), atOpening);
}

TEST_F(NotebookInGame, APressClosesItAndTakesNoCell) {
    scene.drawFrame();
    Population& population = scene.world().population;
    const Cell* selectedBefore = population.selected;
    ASSERT_NE(selectedBefore, nullptr);
    key('l');
    scene.drawFrame();
    ASSERT_TRUE(scene.game.core.notebook.open);
    // Pressed right over a cell: in play this press would take it.
    const Cell& under = *population.cells.back();
    double x = 0, y = 0;
    scene.renderer().camera.toPicture(under.x, under.y, x, y);
    scene.game.core.input.press(0, static_cast<int>(x), static_cast<int>(y));
    scene.drawFrame();
    EXPECT_FALSE(scene.game.core.notebook.open);
    EXPECT_FALSE(population.holding()) << "the press that closed the page took a cell";
    EXPECT_EQ(population.selected, selectedBefore);
    scene.game.core.input.release(0, static_cast<int>(x), static_cast<int>(y));
    scene.drawFrame();
    EXPECT_FALSE(population.holding());
}

TEST_F(NotebookInGame, SKeepsThePageAsTheWindowShowsIt) {
    scene.drawFrame();
    key('l');
    scene.drawFrame();
    key('s');
    testing::internal::CaptureStdout();
    scene.drawFrame();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(pages().size(), 1u) << "no page kept in " << root;
    const fs::path page = pages().front();
    EXPECT_EQ(said, "notebook page saved: " + page.string() + "\n");
    EXPECT_FALSE(scene.game.core.notebook.saveDue);
    EXPECT_TRUE(scene.game.core.notebook.open) << "saving leaves the page open";

    // The page does not move while open: the next frame is the picture the file holds.
    scene.drawFrame();
    const std::vector<uint8_t> shown = readFramebuffer();
    const std::string picture = saveFramebuffer("notebook_kept");
    PngRawInfo file;
    ASSERT_TRUE(pngLoadRaw(page.c_str(), &file));
    EXPECT_EQ(file.width, 1024u);
    EXPECT_EQ(file.height, 768u);
    ASSERT_EQ(file.components, 3u);
    int differing = 0;
    for (uint32_t y = 0; y < file.height && file.width == 1024u && file.height == 768u; ++y) {
        for (uint32_t x = 0; x < file.width; ++x) {
            const unsigned char* p = file.data + (y * file.width + x) * 3;
            const Rgba s = pixelAt(shown, static_cast<int>(x), 767 - static_cast<int>(y));
            if (!near(s, Rgba{p[0], p[1], p[2], 255}, 2)) ++differing;
        }
    }
    free(file.data);
    EXPECT_EQ(differing, 0) << "the file is not the window's picture " << picture;
}

TEST_F(NotebookInGame, AFailedSaveSaysSoOnceAndLosesNothing) {
    const fs::path blocker = root / "in the way";
    std::ofstream(blocker.string()) << "a file, not a folder";
    setenv("XDG_PICTURES_DIR", blocker.c_str(), 1);
    scene.drawFrame();
    key('l');
    scene.drawFrame();
    const uint64_t state = worldState();
    key('s');
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    scene.drawFrame();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(scene.game.core.notebook.open);
    EXPECT_EQ(worldState(), state);
    std::ifstream kept(blocker.string());
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "a file, not a folder");
    // Play goes on after it as before.
    key('l');
    scene.drawFrame();
    EXPECT_NE(worldState(), state);
}

}  // namespace
