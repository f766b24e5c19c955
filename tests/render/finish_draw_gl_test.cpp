// The finish as the game's own frame draws it over the play field, read back from a
// real window: the banner's text stands out from its plate at well over 4.5:1 and is
// far taller than 10 pixels; both slots show a done plate from the finish on.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/world.h"
#include "support/gl_window.h"
#include "support/play_scene.h"

namespace {

// Relative luminance (0 .. 1) of an sRGB colour, as contrast ratios are defined on it.
double luminance(const Rgba& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// What a window rectangle holds (x from the left, y from the top, inclusive): the
// plate's dark pixels, and the light ones of the text on it (between a row's first and
// last dark pixel, so that the light field around the plate is not taken for text),
// and the rows the text spans.
struct Tally {
    int dark = 0, light = 0, pixels = 0;
    double lightest = 0.0;
    double darkSum = 0.0;
    int firstLightRow = -1, lastLightRow = -1;
    double darkMean() const { return dark > 0 ? darkSum / dark : 1.0; }
};

Tally tally(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
    Tally t;
    for (int y = y0; y <= y1; ++y) {
        std::vector<double> row;
        int firstDark = -1, lastDark = -1;
        for (int x = x0; x <= x1; ++x) {
            row.push_back(luminance(pixelAt(frame, x, 767 - y)));
            const double l = row.back();
            ++t.pixels;
            if (l < 0.03) {
                ++t.dark;
                t.darkSum += l;
                if (firstDark < 0) firstDark = x - x0;
                lastDark = x - x0;
            }
        }
        for (int i = firstDark + 1; firstDark >= 0 && i < lastDark; ++i) {
            t.lightest = std::max(t.lightest, row[static_cast<size_t>(i)]);
            if (row[static_cast<size_t>(i)] > 0.6) {
                ++t.light;
                if (t.firstLightRow < 0) t.firstLightRow = y;
                t.lastLightRow = y;
            }
        }
    }
    return t;
}

class FinishDrawing : public ::testing::Test {
protected:
    PlayScene scene;

    void SetUp() override {
        ensureGlWindow();
        ASSERT_TRUE(scene.prepare()) << "the shipped pictures or the view mask are missing";
        scene.populate(40, 5);
        scene.world().progress = Progress{};
        scene.world().progress.bred[0] = 1;
        scene.world().progress.bred[1] = 2;
    }
    std::vector<uint8_t> drawn() {
        scene.drawFrame();
        return readFramebuffer();
    }
};

// The banner stands over the lens's middle around window row 300; the slots' done
// plates lie 32 pixels below each slot's top (24 and 496), 28 high.
constexpr int bannerLeft = 150, bannerRight = 730, bannerTop = 250, bannerBottom = 330;
// The best time, 40 pixels under the banner's baseline, and the line offering the
// notebook and a new stream, "L: notebook   N: new stream", 74 pixels under it.
constexpr int bestLeft = 350, bestRight = 530, bestTop = 318, bestBottom = 346;
constexpr int offerLeft = 290, offerRight = 590, offerTop = 356, offerBottom = 386;
constexpr int slotPlateTop[2] = {56, 528};
constexpr int slotPlateLeft = 862, slotPlateRight = 981;

TEST_F(FinishDrawing, BannerTextStandsOutFromItsPlateAndIsLarge) {
    scene.world().progress.finish.finishedAt = 83.4;
    scene.world().progress.finish.bannerAge = 1.0f;
    scene.game.core.best = "Best 1:05";
    const std::vector<uint8_t> frame = drawn();
    const std::string saved = saveFramebuffer("finish_banner");
    std::printf("the finish banner: %s\n", saved.c_str());

    const Tally banner = tally(frame, bannerLeft, bannerTop, bannerRight, bannerBottom);
    EXPECT_GT(banner.dark, banner.pixels / 3) << "no plate behind the text; see " << saved;
    ASSERT_GT(banner.light, 500) << "no text on the plate; see " << saved;
    const double ratio = contrast(banner.lightest, banner.darkMean());
    EXPECT_GE(ratio, 4.5) << "text against its plate; see " << saved;
    const int textHeight = banner.lastLightRow - banner.firstLightRow + 1;
    EXPECT_GE(textHeight, 25) << "capitals of 30 pixels with descenders below; see " << saved;
    std::printf("banner: contrast %.1f:1, text %d pixels high\n", ratio, textHeight);

    // Under it, on the same plate, the best time, legible too.
    const Tally best = tally(frame, bestLeft, bestTop, bestRight, bestBottom);
    ASSERT_GT(best.light, 100) << "no best time under the banner; see " << saved;
    EXPECT_GE(contrast(best.lightest, best.darkMean()), 4.5) << "the best time against its plate; see " << saved;
    EXPECT_GE(best.lastLightRow - best.firstLightRow + 1, 13) << "the best time's text; see " << saved;

    // And the offer of the lab notebook's and the new stream's keys.
    const Tally offer = tally(frame, offerLeft, offerTop, offerRight, offerBottom);
    EXPECT_GT(offer.dark, offer.pixels / 3) << "no plate behind the offer; see " << saved;
    ASSERT_GT(offer.light, 200) << "no offer of the notebook and a new stream under the banner; see " << saved;
    const double offerRatio = contrast(offer.lightest, offer.darkMean());
    EXPECT_GE(offerRatio, 4.5) << "the offer against its plate; see " << saved;
    const int offerHeight = offer.lastLightRow - offer.firstLightRow + 1;
    EXPECT_GE(offerHeight, 10) << "the offer's text; see " << saved;
    std::printf("offer: contrast %.1f:1, text %d pixels high\n", offerRatio, offerHeight);

    // Gone after its time; the field shows there again.
    scene.world().progress.finish.bannerAge = -1.0f;
    const Tally after = tally(drawn(), bannerLeft, bannerTop, bannerRight, bannerBottom);
    EXPECT_LT(after.dark, banner.dark / 4) << "the banner stayed; see " << saveFramebuffer("finish_banner_gone");
}

TEST_F(FinishDrawing, BothSlotsShowDoneFromTheFinishOn) {
    Tally before[2];
    std::vector<uint8_t> frame = drawn();
    for (int t = 0; t < 2; ++t) {
        before[t] = tally(frame, slotPlateLeft, slotPlateTop[t], slotPlateRight, slotPlateTop[t] + 27);
    }
    scene.world().progress.finish.finishedAt = 65.0;  // the banner has gone: the slots stay done
    frame = drawn();
    const std::string saved = saveFramebuffer("finish_done_slots");
    std::printf("the done slots: %s\n", saved.c_str());
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t == 0 ? "upper slot" : "lower slot");
        const Tally done = tally(frame, slotPlateLeft, slotPlateTop[t], slotPlateRight, slotPlateTop[t] + 27);
        EXPECT_GT(done.dark, done.pixels / 3) << "no plate; see " << saved;
        EXPECT_GT(done.dark, before[t].dark * 2) << "the plate was there before the finish; see " << saved;
        EXPECT_GT(done.light, 60) << "no word on the plate; see " << saved;
        EXPECT_GE(contrast(done.lightest, done.darkMean()), 4.5) << saved;
        EXPECT_GE(done.lastLightRow - done.firstLightRow + 1, 12) << "DONE is 14 pixels high; see " << saved;
    }
}

}  // namespace
