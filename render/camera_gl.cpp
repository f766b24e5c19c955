// CameraGl: the camera's viewport, projection and modelview, and the letterboxed clears.
#include "render/camera_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/camera.h"

namespace {
// At 90 degrees and 37.5 units from the eye, the half height at z = 0 is 37.5, and this ratio
// makes the half width 37.5 * 4/3 = 50, the field's x -50..50.
constexpr double aspect = 1.3333333333333333;  // fixed, not taken from the window
constexpr double nearPlane = 0.001;
constexpr double farPlane = 200.0;
}  // namespace

bool CameraGl::reshape(Camera& camera, int width, int height) {
    // The clear reads the camera's letterbox, so the new fit has to be in place first; fit below
    // repeats it and adds the answer for the caller.
    camera.fitInto(width, height);
    clear(camera, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool askBack = camera.fit(width, height);
    const Letterbox& letterbox = camera.letterbox();
    glViewport(letterbox.left(), letterbox.bottom(), letterbox.width(), letterbox.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera.fov(), aspect, nearPlane, farPlane);
    // Modelview stays the current matrix mode on return; apply relies on that, as it replaces
    // whichever matrix is current.
    glMatrixMode(GL_MODELVIEW);
    apply(camera);
    return askBack;
}

void CameraGl::apply(const Camera& camera) {
    glLoadIdentity();
    glTranslatef(static_cast<float>(camera.eyeX()), static_cast<float>(camera.eyeY()),
                 static_cast<float>(camera.eyeZ()));
}

void CameraGl::clear(const Camera& camera, unsigned buffers) {
    const Letterbox& letterbox = camera.letterbox();
    if (letterbox.fillsWindow()) {
        glClear(buffers);
        return;
    }
    // Everything black first, then the picture's rectangle in the game's clear colour.
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(0, 0, 0, 1);
    // glClear ignores the viewport, so this reaches the spare edges too. Depth, if asked for, is
    // done here for the whole window, which leaves only colour for the second clear.
    glClear(buffers);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    if ((buffers & GL_COLOR_BUFFER_BIT) != 0) {
        // Nothing else uses the scissor test: it is off again afterwards.
        glEnable(GL_SCISSOR_TEST);
        glScissor(letterbox.left(), letterbox.bottom(), letterbox.width(), letterbox.height());
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
}

void CameraGl::clearSpareEdges(const Camera& camera) {
    const Letterbox& letterbox = camera.letterbox();
    if (letterbox.fillsWindow()) return;
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // Exclusive edges of the picture: with left 100 and width 1024 in a window 1224 wide, right is
    // 1124 and the right strip is 100 wide. Each side is tested by itself, so uneven strips are
    // covered too.
    const int right = letterbox.left() + letterbox.width();
    const int top = letterbox.bottom() + letterbox.height();
    // The spare edges lie either left and right or below and above the picture.
    if (letterbox.left() > 0) {
        glScissor(0, 0, letterbox.left(), letterbox.windowHeight());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (right < letterbox.windowWidth()) {
        glScissor(right, 0, letterbox.windowWidth() - right, letterbox.windowHeight());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (letterbox.bottom() > 0) {
        glScissor(0, 0, letterbox.windowWidth(), letterbox.bottom());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (top < letterbox.windowHeight()) {
        glScissor(0, top, letterbox.windowWidth(), letterbox.windowHeight() - top);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // Later clears take the game's colour from the GL state, so black must not stay behind.
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
}
