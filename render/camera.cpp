// Camera: asks for the window size chosen at start, fits the picture into any other
// size, and loads the perspective that shows the play field.
#include "render/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "platform/shell.h"
#include "sim/vector_math.h"

namespace {
constexpr double aspect = 1.3333333333333333;  // fixed, not taken from the window
constexpr double nearPlane = 0.001;
constexpr double farPlane = 200.0;
}  // namespace

void Camera::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

void Camera::reshape(int width, int height) {
    fitInto(width, height);
    clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!fullScreen && (width != windowWidth_ || height != windowHeight_)) {
        // Usually the shell answers with another reshape at the right size. A window
        // manager may keep the window as it is (fullscreen, tiling, a small screen), so
        // the picture is fitted into this size meanwhile.
        Shell::askForWindowSize(windowWidth_, windowHeight_);
    }
    width_ = Letterbox::pictureWidth;
    height_ = Letterbox::pictureHeight;
    glViewport(letterbox_.left(), letterbox_.bottom(), letterbox_.width(), letterbox_.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov_, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(eyeX_), static_cast<float>(eyeY_), static_cast<float>(eyeZ_));
}

void Camera::clear(unsigned buffers) const {
    if (letterbox_.fillsWindow()) {
        glClear(buffers);
        return;
    }
    // Everything black first, then the picture's rectangle in the game's clear colour.
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(0, 0, 0, 1);
    glClear(buffers);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    if ((buffers & GL_COLOR_BUFFER_BIT) != 0) {
        // Nothing else uses the scissor test: it is off again afterwards.
        glEnable(GL_SCISSOR_TEST);
        glScissor(letterbox_.left(), letterbox_.bottom(), letterbox_.width(), letterbox_.height());
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
}

void Camera::clearSpareEdges() const {
    if (letterbox_.fillsWindow()) return;
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    const int right = letterbox_.left() + letterbox_.width();
    const int top = letterbox_.bottom() + letterbox_.height();
    // The spare edges lie either left and right or below and above the picture.
    if (letterbox_.left() > 0) {
        glScissor(0, 0, letterbox_.left(), letterbox_.windowHeight());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (right < letterbox_.windowWidth()) {
        glScissor(right, 0, letterbox_.windowWidth() - right, letterbox_.windowHeight());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (letterbox_.bottom() > 0) {
        glScissor(0, 0, letterbox_.windowWidth(), letterbox_.bottom());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (top < letterbox_.windowHeight()) {
        glScissor(0, top, letterbox_.windowWidth(), letterbox_.windowHeight() - top);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
}

double Camera::halfHeight() const {
    const float halfFov = static_cast<float>(fov_ * 0.5);
    return std::fabs(eyeZ_) * std::tan(degreesToRadians(halfFov));
}

void Camera::apply() const {
    glLoadIdentity();
    glTranslatef(static_cast<float>(eyeX_), static_cast<float>(eyeY_), static_cast<float>(eyeZ_));
}

void Camera::toPicture(float worldX, float worldY, double& x, double& y) const {
    const double pixelsPerUnit = (height_ / 2) / halfHeight();
    x = width_ / 2 + (worldX + eyeX_) * pixelsPerUnit;
    y = height_ / 2 - (worldY + eyeY_) * pixelsPerUnit;
}
