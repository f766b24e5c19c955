// Shapes gathered by the batched drawing show, pixel for pixel, what the plain drawing's
// one-by-one shapes show, in one draw, and leave the caller's colour as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "render/gl_profile.h"
#include "render/shape_batch.h"
#include "render/sprite_drawing.h"
#include "support/gl_window.h"

namespace {

// Overlapping, half-transparent shapes off the pixel grid, so that the order of
// blending and every edge pixel count: a turned bar, a star, a ring and outlines.
void drawShapes(ShapeBatch& shapes) {
    glColor4f(0.9f, 0.2f, 0.1f, 0.6f);
    const float bar[] = {100.3f, 90.7f, 420.9f, 380.2f, 395.1f, 409.6f, 74.4f, 120.1f};
    shapes.quad(bar);
    glColor4f(0.1f, 0.8f, 0.3f, 0.5f);
    float star[2 * 10] = {250.5f, 250.25f};
    for (int i = 0; i <= 8; ++i) {
        const float a = 0.7853982f * static_cast<float>(i);
        const float r = i % 2 == 0 ? 170.0f : 47.6f;
        star[2 * (i + 1)] = 250.5f + std::cos(a) * r;
        star[2 * (i + 1) + 1] = 250.25f + std::sin(a) * r;
    }
    shapes.fan(star, 10);
    glColor4f(0.2f, 0.3f, 1.0f, 0.45f);
    float ring[4 * 25];
    for (int i = 0; i <= 24; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
        ring[4 * i] = 300.1f + std::cos(a) * 140.3f;
        ring[4 * i + 1] = 260.6f + std::sin(a) * 140.3f;
        ring[4 * i + 2] = 300.1f + std::cos(a) * 101.9f;
        ring[4 * i + 3] = 260.6f + std::sin(a) * 101.9f;
    }
    shapes.strip(ring, 50);
    glColor4f(1.0f, 1.0f, 0.4f, 0.7f);
    outlineShapeRect(shapes, 60.25f, 40.75f, 530.5f, 470.125f, 9.3f);
    fillShapeRect(shapes, 180.6f, 200.2f, 330.3f, 215.9f);
}

// A clean state, the window cleared to the colour, and world units that are window pixels.
void startInWindowPixels(float r, float g, float b) {
    resetDrawingState();
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1024.0, 0.0, 768.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<uint8_t> drawn(ShapeBatch& shapes, bool batched) {
    startInWindowPixels(0.05f, 0.1f, 0.15f);
    shapes.gathers = batched;
    beginBlendedShapes(shapes);
    drawShapes(shapes);
    endBlendedShapes(shapes);
    return readFramebuffer();
}

TEST(ShapeBatch, GatheredShapesShowWhatShapesDrawnOneByOneShowInOneDraw) {
    ensureGlWindow();
    ShapeBatch shapes;
    const std::vector<uint8_t> plain = drawn(shapes, false);
    shapes.draws = 0;
    const std::vector<uint8_t> batched = drawn(shapes, true);
    EXPECT_EQ(shapes.draws, 1);
    ASSERT_EQ(plain.size(), batched.size());
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != batched[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "samples that differ";
    if (differing != 0) saveFramebuffer("shape_batch_gathered");
    // The picture holds what was drawn: the ring's blue over the clear colour.
    EXPECT_FALSE(near(pixelAt(batched, 300, 140), pixelAt(batched, 900, 700), 20));
}

TEST(ShapeBatch, AFlushDrawsUnderTheCallersColourAndLeavesItAsItWas) {
    ensureGlWindow();
    startInWindowPixels(0.0f, 0.0f, 0.0f);
    ShapeBatch shapes;
    shapes.startGathering(true);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    fillShapeRect(shapes, 10.0f, 10.0f, 50.0f, 50.0f);
    // The next text's colour, set before the shapes are drawn.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    shapes.startGathering(false);
    const Tint after = GlProfile::currentColour();
    EXPECT_FLOAT_EQ(after.r, 0.25f);
    EXPECT_FLOAT_EQ(after.g, 0.5f);
    EXPECT_FLOAT_EQ(after.b, 0.75f);
    EXPECT_FLOAT_EQ(after.a, 1.0f);
    // The square took the colour that was current when it was given.
    EXPECT_TRUE(near(readPixel(30, 30), Rgba{255, 0, 0, 255}, 1)) << describe(readPixel(30, 30));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace
