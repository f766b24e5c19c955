// WaterLayer drawing in a real window: the water picture over exactly the play field,
// bubbles and streaks as half-transparent black at their size, and the state left behind.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/sprite_set.h"
#include "sim/water_layer.h"
#include "support/gl_window.h"
#include "support/plain_drawing.h"
#include "support/png_writer.h"

namespace {

const Rgba clearColour{51, 51, 51, 255};
const Rgba backWaterColour{0, 0, 255, 255};
const Rgba frontWaterColour{0, 200, 0, 255};

// Large enough that the fade into the clamped border at the edges stays within a
// fraction of a world unit.
bool writeSolid(const std::string& path, const Rgba& c, int size = 64) {
    std::vector<uint8_t> rows;
    for (int i = 0; i < size * size; ++i) {
        rows.insert(rows.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                                 static_cast<uint8_t>(c.a)});
    }
    return writePng(path, size, size, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows);
}

// A sprite set made once per process from plain pictures written at test time:
// the two waters in colours of their own, bubbles and streaks solid white.
SpriteSet& testSprites() {
    static std::unique_ptr<SpriteSet> set = [] {
        const std::filesystem::path dir = processArtifactPath("water_sprites");
        std::filesystem::create_directories(dir / "images");
        for (const char* name : {"selector", "cell_membrane", "cytoplasm", "organelle", "glass", "glow", "bubble",
                                 "streak"}) {
            EXPECT_TRUE(writeSolid((dir / "images" / (std::string(name) + ".png")).string(), {255, 255, 255, 255}));
        }
        EXPECT_TRUE(writeSolid((dir / "images/waterback.png").string(), backWaterColour, 256));
        EXPECT_TRUE(writeSolid((dir / "images/waterfront.png").string(), frontWaterColour, 256));
        const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        auto made = std::make_unique<SpriteSet>();
        std::filesystem::current_path(home);
        return made;
    }();
    return *set;
}

bool sameColour(const Rgba& found, const Rgba& expected) {
    return near(Rgba{found.r, found.g, found.b, 0}, Rgba{expected.r, expected.g, expected.b, 0});
}

// Half-transparent black over a colour.
Rgba shaded(const Rgba& under) { return {under.r / 2, under.g / 2, under.b / 2, 0}; }

class WaterLayerDraw : public testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        resetDrawingState();
        // World x -60..60 and y -10..85: a margin around the play field on every side.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-60, 60, -10, 85, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        glClearColor(clearColour.r / 255.0f, clearColour.g / 255.0f, clearColour.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        ASSERT_GE(testSprites().waterBack, 0);
        ASSERT_GE(testSprites().bubble, 0);
    }

    static int px(double worldX) { return static_cast<int>((worldX + 60) / 120 * 1024); }
    static int py(double worldY) { return static_cast<int>((worldY + 10) / 95 * 768); }
};

}  // namespace

TEST_F(WaterLayerDraw, DrawsTheWaterOverThePlayFieldAndBubblesAndStreaksAsHalfBlack) {
    struct Case {
        const char* name;
        bool isFront;
        float bubbleSize;
        Rgba water;
    };
    const Case cases[] = {{"back", false, 2, backWaterColour}, {"front", true, 8, frontWaterColour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        WaterLayer layer(50, -50, 75, 0, -30, c.bubbleSize, 2, 0.3f, c.isFront);
        layer.bubbles[0] = {-20, 30};
        layer.bubbles[1] = {55, 80};  // beyond the field: drawn all the same
        layer.streaks = {{0, 10}};
        drawWaterPlainly(testSprites(), layer);
        const std::vector<uint8_t> frame = readFramebuffer();
        const float half = c.bubbleSize / 2;

        struct Probe {
            const char* what;
            double x, y;
            Rgba expected;
        };
        const Probe probes[] = {
            {"water inside the field", 30, 60, c.water},
            {"water at the left edge", -49.6, 37.5, c.water},
            {"water at the right edge", 49.6, 37.5, c.water},
            {"water at the bottom edge", 0, 0.3, c.water},
            {"water at the top edge", 0, 74.7, c.water},
            {"left of the field", -50.4, 37.5, clearColour},
            {"right of the field", 50.4, 37.5, clearColour},
            {"below the field", 0, -0.3, clearColour},
            {"above the field", 0, 75.3, clearColour},
            {"bubble centre", -20, 30, shaded(c.water)},
            {"inside the bubble's edge", -20 + half * 0.8, 30 - half * 0.8, shaded(c.water)},
            {"outside the bubble's edge", -20 + half * 1.25, 30, c.water},
            {"bubble beyond the field", 55, 80, shaded(clearColour)},
            {"streak centre", 0, 10, shaded(c.water)},
            {"streak near its right end", 14.4, 10, shaded(c.water)},
            {"beyond the streak's end", 15.8, 10, c.water},
            {"above the streak", 0, 10.8, c.water},
        };
        for (const Probe& p : probes) {
            const Rgba found = pixelAt(frame, px(p.x), py(p.y));
            EXPECT_TRUE(sameColour(found, p.expected))
                << p.what << " at (" << p.x << ", " << p.y << "): found " << describe(found) << ", expected "
                << describe(p.expected) << "; picture: " << saveFramebuffer(std::string("water_draw_") + c.name);
        }
    }
}

TEST_F(WaterLayerDraw, LeavesTheMatrixTheStateAndAnOpaqueWhiteColourBehind) {
    WaterLayer layer(35, -50, 60, 15, -15, 8, 10, -1, true);
    layer.streaks = {{0, 20}};
    glMatrixMode(GL_PROJECTION);  // the draw selects the modelview matrix itself
    const ModelviewSnapshot before = ModelviewSnapshot::take();

    drawWaterPlainly(testSprites(), layer);

    expectDrawingStateRestored(before);
    // The water picture took the white found on entry, not a tint.
    EXPECT_TRUE(sameColour(readPixel(px(-40), py(70)), frontWaterColour))
        << describe(readPixel(px(-40), py(70))) << "; picture: " << saveFramebuffer("water_draw_state");
}
