// The camera asks for a 1024x768 window, shows exactly the play field, and fits it
// into a window of another size.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/gl_window.h"
#include "render/camera_gl.h"
#include "render/camera.h"

namespace {

struct GlView {
    std::array<GLint, 4> viewport{};
    std::array<GLdouble, 16> projection{};
    std::array<GLdouble, 16> modelview{};

    static GlView read() {
        GlView v;
        glGetIntegerv(GL_VIEWPORT, v.viewport.data());
        glGetDoublev(GL_PROJECTION_MATRIX, v.projection.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, v.modelview.data());
        return v;
    }
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        CameraGl::reshape(camera, 1024, 768);
    }
    Camera camera;
};

TEST_F(CameraTest, StartsAtTheWindowSizeAndSeesThePlayField) {
    EXPECT_EQ(camera.width(), 1024);
    EXPECT_EQ(camera.height(), 768);
    EXPECT_DOUBLE_EQ(camera.halfHeight(), 37.5);
    EXPECT_DOUBLE_EQ(camera.eyeX(), 0.0);
    EXPECT_DOUBLE_EQ(camera.eyeY(), -37.5);
}

TEST_F(CameraTest, ReshapeToTheWindowSizeLoadsViewportAndBothMatrices) {
    const GlView v = GlView::read();
    EXPECT_EQ(v.viewport, (std::array<GLint, 4>{0, 0, 1024, 768}));
    EXPECT_NEAR(v.modelview[12], 0.0, 1e-9);
    EXPECT_NEAR(v.modelview[13], -37.5, 1e-9);
    EXPECT_NEAR(v.modelview[14], -37.5, 1e-9);
    EXPECT_NEAR(v.projection[0], 0.75, 1e-6);  // 1 / (aspect * tan 45°)
    EXPECT_NEAR(v.projection[5], 1.0, 1e-6);   // 1 / tan 45°

    // The corners of the play field land on the corners of the window.
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    const double corners[][4] = {{-50, 0, 0, 0}, {50, 75, 1024, 768}, {0, 37.5, 512, 384}};
    for (const auto& c : corners) {
        double wx = 0, wy = 0, wz = 0;
        gluProject(c[0], c[1], 0, v.modelview.data(), v.projection.data(), v.viewport.data(), &wx, &wy, &wz);
        EXPECT_NEAR(wx, c[2], 1e-3) << "world (" << c[0] << ", " << c[1] << ")";
        EXPECT_NEAR(wy, c[3], 1e-3) << "world (" << c[0] << ", " << c[1] << ")";
    }
}

TEST_F(CameraTest, ReshapeToAnotherSizeAsksForTheWindowSizeAndFitsThePictureMeanwhile) {
    // The user drags the window to another size.
    glutReshapeWindow(800, 600);
    for (int i = 0; i < 20 && glutGet(GLUT_WINDOW_WIDTH) != 800; ++i) glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), 800);
    const GlView before = GlView::read();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 5);  // a stray modelview the reshape must replace

    // Should the window stay at this size, the same 4:3 view fills it; the chosen size is
    // asked back, which the platform carries out.
    EXPECT_TRUE(CameraGl::reshape(camera, 800, 600));
    const GlView after = GlView::read();
    EXPECT_EQ(after.viewport, (std::array<GLint, 4>{0, 0, 800, 600}));
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(after.modelview, before.modelview);
    EXPECT_EQ(camera.width(), 1024);
    EXPECT_EQ(camera.letterbox().width(), 800);

    // The platform carries out the request: the window comes back at 1024x768, which
    // asks for nothing more.
    EXPECT_EQ(camera.windowWidth(), 1024);
    EXPECT_EQ(camera.windowHeight(), 768);
    glutReshapeWindow(camera.windowWidth(), camera.windowHeight());
    for (int i = 0; i < 20 && glutGet(GLUT_WINDOW_WIDTH) != 1024; ++i) glutMainLoopEvent();
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
    EXPECT_FALSE(CameraGl::reshape(camera, 1024, 768));
    EXPECT_EQ(GlView::read().viewport, (std::array<GLint, 4>{0, 0, 1024, 768}));
}

TEST_F(CameraTest, ALetterboxedClearLeavesTheEdgesBlackAndThePictureInTheClearColour) {
    // The test window stays 1024x768; its lower-left 800x300 stands for a window kept at
    // that size, where the picture is 400x300 between bars of 200 columns.
    resetDrawingState();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    CameraGl::reshape(camera, 800, 300);
    struct Expected {
        int x, y;
        Rgba colour;
    };
    const Rgba black{0, 0, 0, 255};
    const Rgba white{255, 255, 255, 255};
    const Expected reshaped[] = {{0, 0, black}, {199, 299, black}, {200, 0, white}, {599, 299, white},
                                 {600, 150, black}, {799, 0, black}};
    const std::vector<uint8_t> frame = readFramebuffer();
    for (const Expected& e : reshaped) {
        EXPECT_TRUE(near(pixelAt(frame, e.x, e.y), e.colour))
            << "pixel (" << e.x << ", " << e.y << ") is " << describe(pixelAt(frame, e.x, e.y)) << ", saved "
            << saveFramebuffer("camera_letterbox_clear");
    }

    // Every later clear does the same and keeps the game's clear colour and scissor state.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    CameraGl::clear(camera, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(near(readPixel(100, 100), black)) << describe(readPixel(100, 100));
    EXPECT_TRUE(near(readPixel(400, 100), white)) << describe(readPixel(400, 100));
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{1, 1, 1, 1}));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // Back at the game's size a clear is a plain one over the whole window.
    CameraGl::reshape(camera, 1024, 768);
    EXPECT_TRUE(near(readPixel(100, 100), white)) << describe(readPixel(100, 100));
    EXPECT_TRUE(near(readPixel(1023, 767), white)) << describe(readPixel(1023, 767));
}

TEST_F(CameraTest, ApplyLoadsTheSameModelviewAsTheReshape) {
    const GlView reshaped = GlView::read();
    glRotatef(30, 0, 0, 1);
    CameraGl::apply(camera);
    EXPECT_EQ(GlView::read().modelview, reshaped.modelview);
}

}  // namespace
