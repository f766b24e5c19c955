// The GLUT event handlers. Input is only recorded, for the game to consume at the
// start of its next frame; window events go to the renderer; the display handler runs
// the frame.
#include "platform/desktop/handlers.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <thread>

#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/memory_shortage.h"
#include "render/out_of_memory.h"

static_assert(GLUT_LEFT_BUTTON == Input::leftButton, "the input takes GLUT's button numbers as they come");

namespace {
constexpr unsigned char escapeKey = 27;
// The longest the idle handler sleeps at once, so that input is still answered promptly.
constexpr FramePacer::Duration longestNap{10000};
// GLUT's callbacks carry no data of their own: the handlers reach what they serve
// through this one pointer to the window's loop, which main owns.
DesktopLoop* loop = nullptr;
}  // namespace

// A new size may have reallocated the window's buffers, the stencil with the mask among
// them; the first frame after it writes the mask once more, after whatever reshape came last.
void handleReshape(int width, int height) {
    if (!loop->game) return;
    MemoryShortage::guard("resizing the window", [&] {
        loop->game->renderer.reshape(width, height);
        OutOfMemory::checkGl("resizing the window");
    });
}

// Once a frame the GL is asked whether it ran out of memory: its next calls could crash.
void handleDisplay() {
    if (!loop->game) return;
    MemoryShortage::guard("playing", [] {
        loop->game->frame();
        OutOfMemory::checkGl("playing");
    });
}

// Asks for the next frame when it is due, and sleeps until then otherwise.
void handleIdle() {
    const bool staticScreen = loop->game && loop->game->screen != Playing;
    const auto wait = loop->pacer.waitBeforeFrame(FramePacer::Clock::now(), staticScreen);
    if (wait > FramePacer::Duration::zero()) {
        std::this_thread::sleep_for(std::min(wait, longestNap));
        return;
    }
    glutPostRedisplay();
}

// Input is only recorded; a record that cannot grow ends the game like any shortage.
void handleMotion(int x, int y) {
    if (loop->game) MemoryShortage::guard("playing", [&] { loop->game->input.move(x, y); });
}

void handlePassiveMotion(int x, int y) {
    if (loop->game) MemoryShortage::guard("playing", [&] { loop->game->input.move(x, y); });
}

void handleMouse(int button, int state, int x, int y) {
    if (!loop->game) return;
    MemoryShortage::guard("playing", [&] {
        if (state == GLUT_DOWN) {
            loop->game->input.press(button, x, y);
        } else {
            loop->game->input.release(button, x, y);
        }
    });
    // The screens redraw slowly; a press that moves on shows at once.
    if (state == GLUT_DOWN) glutPostRedisplay();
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
    if (!loop->game) return;
    loop->game->input.key(key);
    // Enter and Space move on from the slowly redrawn screens: shown at once, as a press is.
    glutPostRedisplay();
}

// F1 and F11 of the keys without a character; the others are not the game's.
void handleSpecial(int key, int /*x*/, int /*y*/) {
    if (!loop->game) return;
    const int recorded = key == GLUT_KEY_F1 ? Input::keyF1 : key == GLUT_KEY_F11 ? Input::keyF11 : 0;
    if (recorded == 0) return;
    MemoryShortage::guard("playing", [&] { loop->game->input.key(recorded); });
    glutPostRedisplay();
}

// A hidden window asks for no frames, so a minimised game costs no processor time, and
// play pauses (the game sees it at the first frame after): it waits for the player when
// the window comes back. The clock's cap turns the gap into one ordinary long frame.
// Pixels that were hidden may have lost their stencil values, so the mask is written
// again whenever the window becomes visible.
void handleWindowStatus(int status) {
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        if (loop->game) MemoryShortage::guard("playing", [] { loop->game->input.hidden(); });
        glutIdleFunc(nullptr);
        return;
    }
    if (loop->game) {
        MemoryShortage::guard("playing", [] {
            loop->game->renderer.windowShown();
            OutOfMemory::checkGl("playing");
        });
    }
    glutIdleFunc(handleIdle);
    glutPostRedisplay();
}

void ignoreKey(unsigned char /*key*/, int /*x*/, int /*y*/) {}
void ignoreKey(int /*key*/, int /*x*/, int /*y*/) {}

// Releases the game with everything it made; GL names go with the context. Runs once:
// whatever closes the window, nothing here is released twice.
void handleClose() { loop->game.reset(); }

void serveLoop(DesktopLoop* served) { loop = served; }

void registerHandlers(DesktopLoop& served) {
    serveLoop(&served);
    glutReshapeFunc(handleReshape);
    glutDisplayFunc(handleDisplay);
    glutIdleFunc(handleIdle);
    glutMotionFunc(handleMotion);
    glutPassiveMotionFunc(handlePassiveMotion);
    glutMouseFunc(handleMouse);
    glutKeyboardFunc(handleKeyboard);
    glutKeyboardUpFunc(static_cast<void (*)(unsigned char, int, int)>(ignoreKey));
    glutSpecialFunc(handleSpecial);
    glutSpecialUpFunc(static_cast<void (*)(int, int, int)>(ignoreKey));
    glutCloseFunc(handleClose);
    glutWindowStatusFunc(handleWindowStatus);
    // Closing the window ends the main loop and main returns, instead of GLUT calling
    // exit() from inside its event handling.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
}
