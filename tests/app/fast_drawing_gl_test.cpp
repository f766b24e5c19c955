// The play frame's short cuts (layers drawn only where they can show, hidden cells
// and bubbles left out) change no pixel of what the player sees.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "organisms/cell_draw.h"
#include "population/world.h"
#include "scenery/view_region.h"
#include "support/gl_window.h"
#include "support/play_scene.h"
#include "support/png_writer.h"

namespace {

constexpr int width = 1024;
constexpr int height = 768;

// The frame just drawn, bottom row first. The software renderer swaps by copying,
// so the back buffer still holds it.
std::vector<uint8_t> shownFrame() { return readFramebuffer(); }

void save(const std::vector<uint8_t>& bottomUp, const std::string& name) {
    std::vector<uint8_t> rows;
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int row = height - 1; row >= 0; --row) {
        rows.insert(rows.end(), bottomUp.begin() + static_cast<long>(row * stride),
                    bottomUp.begin() + static_cast<long>((row + 1) * stride));
    }
    const std::string path = artifactPath(name + ".png");
    if (writePng(path, width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows)) ADD_FAILURE() << "saved " << path;
}

int cellsHiddenInside() {
    ViewRegion& region = ViewRegion::instance();
    region.setPart(ViewRegion::Part::Inside);
    int hidden = 0;
    for (const auto& cell : population.cells) hidden += region.mayShow(cellDrawnBounds(*cell)) ? 0 : 1;
    region.setPart(ViewRegion::Part::Everything);
    return hidden;
}

TEST(FastDrawing, ShowsWhatThePlainDrawingShowsAtEverySize) {
    ensureGlWindow();
    ASSERT_TRUE(preparePlayScene()) << "the shipped pictures or the view mask are missing";
    ViewRegion& region = ViewRegion::instance();
    for (int count : {5, 100, 1024}) {
        SCOPED_TRACE(count);
        populatePlayScene(count, 11);
        if (count >= 100) {
            EXPECT_GT(cellsHiddenInside(), 0) << "the scene should hold hidden cells";
        }

        region.shortCuts = false;
        drawPlayFrame();
        const std::vector<uint8_t> plain = shownFrame();
        region.shortCuts = true;
        drawPlayFrame();
        const std::vector<uint8_t> fast = shownFrame();

        int worst = 0;
        size_t worstAt = 0;
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            const int difference = std::abs(static_cast<int>(plain[i]) - static_cast<int>(fast[i]));
            if (difference > 2) ++differing;
            if (difference > worst) {
                worst = difference;
                worstAt = i / 4;
            }
        }
        EXPECT_LE(worst, 2) << differing << " samples differ by more than 2 levels; the worst at x "
                            << worstAt % width << ", y " << worstAt / width << " (from the bottom)";
        if (worst > 2) {
            save(plain, "fast_drawing_plain_" + std::to_string(count));
            save(fast, "fast_drawing_fast_" + std::to_string(count));
        }
    }
    releasePlayScene();
}

// Scaled into a window of another size, the rectangles no longer meet between window
// pixels: a row on a shared edge was blended twice (a dark line across the glass's
// shadow in a fullscreen window). There the frame is drawn whole.
TEST(FastDrawing, TakesNoShortCutsWhileThePictureIsScaled) {
    ensureGlWindow();
    const ViewRegion& region = ViewRegion::instance();
    struct Size {
        int width, height;
        bool shortCuts;
    };
    for (const Size size : {Size{1280, 1024, false}, Size{2048, 1536, false}, Size{800, 600, false},
                            Size{1024, 768, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        handleReshape(size.width, size.height);
        EXPECT_EQ(region.takesShortCuts(), size.shortCuts);
    }
}

}  // namespace
