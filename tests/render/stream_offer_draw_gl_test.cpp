// The thin stream's offer in the real play frame: a dark plate with its line low in the
// lens, over play that goes on, and nothing there without it.
#include <gtest/gtest.h>

#include <string>

#include "game/stream_watch.h"
#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"

namespace {

// Pixels darker than the lens's pale water in a band of picture rows, GL's rows from the bottom.
int darkPixels(const std::vector<uint8_t>& frame, int x0, int x1, int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba c = pixelAt(frame, x, 767 - y);
            if (c.r < 60 && c.g < 60 && c.b < 60) ++dark;
        }
    }
    return dark;
}

TEST(StreamOfferDraw, AThinStreamsOfferLiesLowInTheLens) {
    ensureGlWindow();
    PlayScene scene;
    ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
    scene.populate(0, 5);  // an empty lens: nothing dark there but the offer
    const int x0 = 340, x1 = 540, top = 652, bottom = 684;  // picture pixels around the line
    scene.drawFrame();
    const int without = darkPixels(readFramebuffer(), x0, x1, top, bottom);
    scene.game.core.controls.watch.thinFor = StreamWatch::thinSeconds;
    scene.drawFrame();
    const std::vector<uint8_t> frame = readFramebuffer();
    const int with = darkPixels(frame, x0, x1, top, bottom);
    const std::string picture = saveFramebuffer("thin_stream_offer");
    EXPECT_LT(without, (x1 - x0) * (bottom - top) / 20) << "the lens is dark there already";
    EXPECT_GT(with, (x1 - x0) * (bottom - top) / 2) << "no plate under the offer; picture " << picture;
    // The lens's middle stays clear: the offer stops nothing.
    EXPECT_LT(darkPixels(frame, 340, 540, 340, 420), 200 * 80 / 20) << picture;
}

}  // namespace
