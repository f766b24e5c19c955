// The GLUT event handlers. Each forwards to the object that owns the event.
#include "app/handlers.h"

#include <GL/freeglut.h>

#include "app/game.h"
#include "population/world.h"
#include "scenery/sprite_set.h"
#include "view/camera.h"
#include "view/pointer.h"

namespace {
constexpr unsigned char escapeKey = 27;
bool closed = false;  // the close handler has released the set-up's objects
}  // namespace

void handleReshape(int width, int height) { Camera::instance().reshape(width, height); }
void handleDisplay() { Game::instance().frame(); }
void handleIdle() { glutPostRedisplay(); }
void handleMotion(int x, int y) { Pointer::instance().onMotion(x, y); }
void handlePassiveMotion(int x, int y) { Pointer::instance().onPassiveMotion(x, y); }
void handleMouse(int button, int state, int x, int y) { Pointer::instance().onButton(button, state, x, y); }

// Escape only leaves the main loop; GLUT's teardown then destroys the window and
// runs the close handler. Destroying the window here instead would queue it for
// destruction, and a close request from the window manager in the same batch of
// events would destroy it a second time inside GLUT (a crash at exit).
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key == escapeKey) glutLeaveMainLoop();
}

void ignoreKey(unsigned char /*key*/, int /*x*/, int /*y*/) {}
void ignoreKey(int /*key*/, int /*x*/, int /*y*/) {}

// Releases what the set-up made on the heap; GL names go with the context. Runs
// once: whatever closes the window, nothing here is released or remade twice.
void handleClose() {
    if (closed) return;
    closed = true;
    Game::release();
    sprites.reset();
    specimenA.reset();
    specimenB.reset();
}

void registerHandlers() {
    glutReshapeFunc(handleReshape);
    glutDisplayFunc(handleDisplay);
    glutIdleFunc(handleIdle);
    glutMotionFunc(handleMotion);
    glutPassiveMotionFunc(handlePassiveMotion);
    glutMouseFunc(handleMouse);
    glutKeyboardFunc(handleKeyboard);
    glutKeyboardUpFunc(static_cast<void (*)(unsigned char, int, int)>(ignoreKey));
    glutSpecialFunc(static_cast<void (*)(int, int, int)>(ignoreKey));
    glutSpecialUpFunc(static_cast<void (*)(int, int, int)>(ignoreKey));
    glutCloseFunc(handleClose);
    // Closing the window ends the main loop and main returns, instead of GLUT calling
    // exit() from inside its event handling.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
}
