// GL test fixture for the plain drawing of cells and the glass case: a world-unit projection over
// the window, and plain untextured quads in place of the sprite pictures, so
// that pixels show where and in which order things are drawn.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/sprite_set.h"
#include "support/gl_window.h"

class PopulationDrawTest : public ::testing::Test {
protected:
    static constexpr float pixelsPerUnit = 10.24f;  // 1024 / 100 across, 768 / 75 up

    void SetUp() override {
        ensureGlWindow();
        sprites = std::make_unique<SpriteSet>();
        const int32_t quad = quadList(1.0f);
        const int32_t none = quadList(0.0f);
        sprites->glow = quad;
        sprites->cytoplasm = quad;
        sprites->glass = quad;
        sprites->organelle = none;
        sprites->cellMembrane = none;
        sprites->selector = quadList(0.2f);  // a small square: the cell shows around it

        glPushAttrib(GL_ALL_ATTRIB_BITS);  // other tests find the state as they left it
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_CULL_FACE);  // as in the game: only counter-clockwise faces show
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-50.0, 50.0, 0.0, 75.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        modelview = ModelviewSnapshot::take();
    }

    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    // The pixel at a world point.
    static Rgba at(float x, float y) {
        return readPixel(static_cast<int>((x + 50.0f) * pixelsPerUnit), static_cast<int>(y * pixelsPerUnit));
    }

    void expectColour(float x, float y, Rgba expected, const std::string& what) {
        const Rgba seen = at(x, y);
        if (!near(seen, expected)) {
            ADD_FAILURE() << what << " at (" << x << ", " << y << "): expected " << describe(expected)
                          << ", got " << describe(seen) << "; picture in "
                          << saveFramebuffer(::testing::UnitTest::GetInstance()->current_test_info()->name());
        }
    }

    // The state every drawing step leaves behind.
    std::unique_ptr<SpriteSet> sprites;  // its pictures replaced by plain quads

    void expectStateRestored() {
        expectDrawingStateRestored(modelview);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

private:
    // An untextured counter-clockwise square of the given side, in the current colour.
    static int32_t quadList(float side) {
        const auto list = static_cast<int32_t>(glGenLists(1));
        const float h = side / 2.0f;
        glNewList(static_cast<GLuint>(list), GL_COMPILE);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (side > 0.0f) {
            glBegin(GL_QUADS);
            glVertex2f(-h, -h);
            glVertex2f(h, -h);
            glVertex2f(h, h);
            glVertex2f(-h, h);
            glEnd();
        }
        glEndList();
        return list;
    }

    ModelviewSnapshot modelview;  // as each test starts
};
