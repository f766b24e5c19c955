// The batched drawing (still layers from their copy, sprites from the atlas, trimmed,
// cut and left out where the mask hides them) shows what the plain drawing shows, in a
// window of the picture's size and in a letterboxed one.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/cell_draw.h"
#include "render/shape_batch.h"
#include "render/sprite_batch.h"
#include "render/view_region.h"
#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"
#include "support/png_writer.h"

namespace {

struct Window {
    int width, height;
};

// The whole window's back buffer, bottom row first. The software renderer swaps by
// copying, so the back buffer still holds the frame just shown.
std::vector<uint8_t> shownFrame(const Window& window) {
    std::vector<uint8_t> pixels(static_cast<size_t>(window.width) * window.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void save(const std::vector<uint8_t>& bottomUp, const Window& window, const std::string& name) {
    std::vector<uint8_t> rows;
    const size_t stride = static_cast<size_t>(window.width) * 4;
    for (int row = window.height - 1; row >= 0; --row) {
        rows.insert(rows.end(), bottomUp.begin() + static_cast<long>(row * stride),
                    bottomUp.begin() + static_cast<long>((row + 1) * stride));
    }
    const std::string path = artifactPath(name + ".png");
    if (writePng(path, window.width, window.height, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows)) {
        ADD_FAILURE() << "saved " << path;
    }
}

// Resizes the test window and waits until the X server has done it.
bool resizeWindow(Renderer& renderer, const Window& window) {
    glutReshapeWindow(window.width, window.height);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        glutMainLoopEvent();
        if (glutGet(GLUT_WINDOW_WIDTH) == window.width && glutGet(GLUT_WINDOW_HEIGHT) == window.height) {
            // The renderer takes the new size at a swap: a few frames let it do so before
            // the mask goes into the stencil.
            for (int i = 0; i < 3; ++i) {
                glClear(GL_COLOR_BUFFER_BIT);
                glutSwapBuffers();
                glFinish();
                glutMainLoopEvent();
            }
            // The game's own reshape: letterbox, viewport and mask. Its request for a
            // 1024x768 window waits in GLUT's queue until events are next read.
            renderer.reshape(window.width, window.height);
            return true;
        }
    }
    return false;
}

int cellsHiddenInside(PlayScene& scene) {
    ViewRegion& region = scene.renderer().region;
    region.setPart(ViewRegion::Part::Inside);
    int hidden = 0;
    for (const auto& cell : scene.world().population.cells) hidden += region.mayShow(cellDrawnBounds(*cell)) ? 0 : 1;
    region.setPart(ViewRegion::Part::Everything);
    return hidden;
}

// Fails with the worst sample and saves both pictures when they differ by more than the tolerance.
void expectSamePicture(const std::vector<uint8_t>& plain, const std::vector<uint8_t>& batched, const Window& window,
                       const std::string& name) {
    constexpr int tolerance = 2;  // levels
    int worst = 0;
    size_t worstAt = 0;
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const int difference = std::abs(static_cast<int>(plain[i]) - static_cast<int>(batched[i]));
        if (difference > tolerance) ++differing;
        if (difference > worst) {
            worst = difference;
            worstAt = i / 4;
        }
    }
    EXPECT_LE(worst, tolerance) << differing << " samples differ by more than " << tolerance
                                << " levels; the worst at x "
                        << worstAt % window.width << ", y " << worstAt / window.width << " (from the bottom)";
    if (worst > tolerance) {
        save(plain, window, name + "_plain");
        save(batched, window, name + "_batched");
    }
}

TEST(BatchedDrawing, ShowsWhatThePlainDrawingShowsAtEverySizeAndWindow) {
    ensureGlWindow();
    PlayScene scene;
    ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
    const SpriteBatch& sprites = scene.renderer().batch;
    const ShapeBatch& shapes = scene.renderer().shapes;
    // 1280x1024: the picture scaled by 1.25 onto 1280x960, black bands above and below,
    // so cut pieces meet between window pixels no longer.
    for (const Window window : {Window{1024, 768}, Window{1280, 1024}}) {
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        SCOPED_TRACE(size);
        ASSERT_TRUE(resizeWindow(scene.renderer(), window)) << "the window did not take the size " << size;
        std::vector<int> drawsAtEachCount;
        for (int count : {5, 100, 1024}) {
            SCOPED_TRACE(count);
            scene.populate(count, 11);
            if (count >= 100) {
                EXPECT_GT(cellsHiddenInside(scene), 0) << "the scene should hold hidden cells";
            }
            scene.drawPlainly();
            const std::vector<uint8_t> plain = shownFrame(window);
            // The first batched frame composes the still layers, the next draws their copy.
            scene.renderer().stillLayers.invalidate();
            scene.drawFrame();
            const std::vector<uint8_t> composing = shownFrame(window);
            const int drawsBefore = sprites.draws + shapes.draws;
            scene.drawFrame();
            const std::vector<uint8_t> fromCopy = shownFrame(window);
            const std::string name = "batched_drawing_" + size + "_" + std::to_string(count);
            expectSamePicture(plain, composing, window, name + "_composing");
            expectSamePicture(plain, fromCopy, window, name + "_copy");
            // Inside, outside, glass, specimens, the plaque's text and the shapes (the
            // glowing cells' symbols among them): as many draws at 1,024 cells as at 5.
            drawsAtEachCount.push_back(sprites.draws + shapes.draws - drawsBefore);
        }
        EXPECT_EQ(drawsAtEachCount, std::vector<int>(3, drawsAtEachCount.front()));
    }
    EXPECT_TRUE(resizeWindow(scene.renderer(), {1024, 768}));
}

}  // namespace
