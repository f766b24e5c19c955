// The batch's CPU side: corners placed as the GL's matrix calls place them, and each
// picture's outline holding every texel the linear filter can read.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/affine2.h"
#include "render/sprite_atlas.h"
#include "support/gl_window.h"

namespace {

struct Step {
    char kind;  // 't'ranslate, 'r'otate, 's'cale
    float x, y;
};

TEST(Affine2, BuildsTheModelviewTheMatrixCallsBuild) {
    ensureGlWindow();
    // A cell's organelle, a selector and a turned, squashed glow.
    const std::vector<std::vector<Step>> cases = {
        {{'t', 12.3456f, -7.25f}, {'r', 33.3f, 0}, {'s', 0.83f, 0.83f}, {'t', -1.2f, 0.37f}, {'r', 271.9f, 0},
         {'s', 2.0f, 2.0f}},
        {{'t', -44.0f, 68.1f}, {'s', 15.5f, 15.5f}, {'r', 359.99f, 0}},
        {{'t', 0.1f, 0.2f}, {'r', 90.0f, 0}, {'s', 1.1f, 1.1f}, {'s', 10.0f, -13.7f}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        Affine2 place;
        for (const Step& step : cases[i]) {
            if (step.kind == 't') {
                glTranslatef(step.x, step.y, 0.0f);
                place.translate(step.x, step.y);
            } else if (step.kind == 'r') {
                glRotatef(step.x, 0.0f, 0.0f, 1.0f);
                place.rotate(step.x);
            } else {
                glScalef(step.x, step.y, 1.0f);
                place.scale(step.x, step.y);
            }
        }
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        // Bit for bit: the batch's pixels then match the display lists' own.
        EXPECT_EQ(std::memcmp(&m[0], &place.a, sizeof(float)), 0) << m[0] << " " << place.a;
        EXPECT_EQ(std::memcmp(&m[1], &place.b, sizeof(float)), 0) << m[1] << " " << place.b;
        EXPECT_EQ(std::memcmp(&m[4], &place.c, sizeof(float)), 0) << m[4] << " " << place.c;
        EXPECT_EQ(std::memcmp(&m[5], &place.d, sizeof(float)), 0) << m[5] << " " << place.d;
        EXPECT_EQ(std::memcmp(&m[12], &place.e, sizeof(float)), 0) << m[12] << " " << place.e;
        EXPECT_EQ(std::memcmp(&m[13], &place.f, sizeof(float)), 0) << m[13] << " " << place.f;
    }
}

// Whether the point (unit-quad coordinates) lies inside the convex, counter-clockwise outline.
bool inside(const std::vector<Point2>& outline, float x, float y) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point2& p = outline[i];
        const Point2& q = outline[(i + 1) % outline.size()];
        if ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x) < 0.0f) return false;
    }
    return true;
}

TEST(TrimmedOutline, HoldsWhatTheFilterReadsAndNothingFarFromIt) {
    constexpr int side = 32;
    std::vector<unsigned char> pixels(side * side * 4, 0);
    const RgbaPicture picture{side, side, pixels.data()};
    EXPECT_TRUE(trimmedOutline(picture).empty()) << "a wholly transparent picture never shows";
    EXPECT_EQ(trimmedOutline(RgbaPicture{}).size(), 4u) << "a picture not loaded draws its whole quad";

    // One texel with alpha, column 20 and row 5 from the top.
    pixels[(5 * side + 20) * 4 + 3] = 1;
    const std::vector<Point2> outline = trimmedOutline(picture);
    ASSERT_GE(outline.size(), 3u);
    const auto u = [](float column) { return column / side - 0.5f; };
    const auto v = [](float rowFromTop) { return 0.5f - rowFromTop / side; };
    // The filter reads the texel from samples up to a texel from its centre (20.5, 5.5).
    for (float dx : {-0.99f, 0.0f, 0.99f}) {
        for (float dy : {-0.99f, 0.0f, 0.99f}) {
            EXPECT_TRUE(inside(outline, u(20.5f + dx), v(5.5f + dy))) << dx << ", " << dy;
        }
    }
    EXPECT_FALSE(inside(outline, u(20.5f), v(20.0f)));
    EXPECT_FALSE(inside(outline, u(5.0f), v(5.5f)));
    EXPECT_FALSE(inside(outline, u(24.0f), v(9.0f))) << "the octagon cuts the corners too";
}

}  // namespace
