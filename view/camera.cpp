// Camera: keeps the window at 1024x768 and loads the perspective that shows the play field.
#include "view/camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

#include "organisms/vector_math.h"

namespace {
constexpr int windowWidth = 1024;   // pixels; the game's only size
constexpr int windowHeight = 768;
constexpr double aspect = 1.3333333333333333;  // fixed, not taken from the window
constexpr double nearPlane = 0.001;
constexpr double farPlane = 200.0;
}  // namespace

Camera& Camera::instance() {
    static Camera camera;
    return camera;
}

void Camera::reshape(int width, int height) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (width != windowWidth || height != windowHeight) {
        // GLUT answers with another reshape at the right size; until then nothing changes.
        glutReshapeWindow(windowWidth, windowHeight);
        return;
    }
    width_ = windowWidth;
    height_ = windowHeight;
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov_, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(eyeX_), static_cast<float>(eyeY_), static_cast<float>(eyeZ_));
}

double Camera::halfHeight() const {
    const float halfFov = static_cast<float>(fov_ * 0.5);
    return std::fabs(eyeZ_) * std::tan(degreesToRadians(halfFov));
}

void Camera::apply() const {
    glLoadIdentity();
    glTranslatef(static_cast<float>(eyeX_), static_cast<float>(eyeY_), static_cast<float>(eyeZ_));
}
