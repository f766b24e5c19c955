// The GLUT event handlers. Each forwards to the object that owns the event.
#include "app/handlers.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <thread>

#include "app/frame_pacer.h"
#include "app/game.h"
#include "app/game_state.h"
#include "app/setup_timer.h"
#include "app/view_mask.h"
#include "population/world.h"
#include "scenery/sprite_set.h"
#include "view/camera.h"
#include "view/pointer.h"

static_assert(GLUT_LEFT_BUTTON == Pointer::leftButton && GLUT_DOWN == Pointer::pressed && GLUT_UP == Pointer::released,
              "the pointer takes GLUT's button numbers as they come");

namespace {
constexpr unsigned char escapeKey = 27;
constexpr unsigned char enterKey = 13;  // GLUT reports Return as a carriage return
constexpr unsigned char spaceKey = 32;
// The longest the idle handler sleeps at once, so that input is still answered promptly.
constexpr FramePacer::Duration longestNap{10000};
bool closed = false;  // the close handler has released the set-up's objects
}  // namespace

// A new size may have reallocated the window's buffers, the stencil with the mask among
// them; the first frame after it writes the mask once more, after whatever reshape came last.
void handleReshape(int width, int height) {
    Camera::instance().reshape(width, height);
    ViewMask::instance().write(Camera::instance().letterbox());
    ViewMask::instance().writeAtNextFrame();
}

void handleDisplay() {
    Game::instance().frame();
    SetupTimer::instance().firstFrameShown();
}
// Asks for the next frame when it is due, and sleeps until then otherwise.
void handleIdle() {
    const bool staticScreen = gameState != Playing;
    const auto wait = FramePacer::instance().waitBeforeFrame(FramePacer::Clock::now(), staticScreen);
    if (wait > FramePacer::Duration::zero()) {
        std::this_thread::sleep_for(std::min(wait, longestNap));
        return;
    }
    glutPostRedisplay();
}
void handleMotion(int x, int y) { Pointer::instance().onMotion(x, y); }
void handlePassiveMotion(int x, int y) { Pointer::instance().onPassiveMotion(x, y); }
void handleMouse(int button, int state, int x, int y) {
    const GameState before = gameState;
    Pointer::instance().onButton(button, state, x, y);
    // The screens redraw slowly; the next one shows at once.
    if (gameState != before) glutPostRedisplay();
}

// Escape only leaves the main loop; GLUT's teardown then destroys the window and
// runs the close handler. Destroying the window here instead would queue it for
// destruction, and a close request from the window manager in the same batch of
// events would destroy it a second time inside GLUT (a crash at exit).
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key == escapeKey) {
        glutLeaveMainLoop();
        return;
    }
    // Enter and Space move on from the title and the instructions, as a press does.
    if ((key == enterKey || key == spaceKey) && Pointer::instance().advanceScreen()) glutPostRedisplay();
}

// A hidden window asks for no frames, so a minimised game costs no processor time. The
// clock's cap turns the gap into one ordinary long frame when the window comes back.
// Pixels that were hidden may have lost their stencil values, so the mask is written
// again whenever the window becomes visible.
void handleWindowStatus(int status) {
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        glutIdleFunc(nullptr);
        return;
    }
    ViewMask::instance().write(Camera::instance().letterbox());
    ViewMask::instance().writeAtNextFrame();
    glutIdleFunc(handleIdle);
    glutPostRedisplay();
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
    glutWindowStatusFunc(handleWindowStatus);
    // Closing the window ends the main loop and main returns, instead of GLUT calling
    // exit() from inside its event handling.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
}
