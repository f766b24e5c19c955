// The GLUT event handlers. Input is only recorded, for the game to consume at the
// start of its next frame; window events go to the renderer; the display handler runs
// the frame.
#include "platform/desktop/handlers.h"

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <algorithm>
#include <thread>

#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/memory_shortage.h"
#include "platform/shell.h"
#include "render/out_of_memory.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise rewrite the game's own names.
#include <X11/Xutil.h>
#include <X11/keysym.h>

static_assert(GLUT_LEFT_BUTTON == Input::leftButton, "the input takes GLUT's button numbers as they come");

namespace {
// The longest the idle handler sleeps at once, so that input is still answered promptly.
constexpr FramePacer::Duration longestNap{10000};
// GLUT's callbacks carry no data of their own: the handlers reach the loop they serve,
// which main owns, through the window's data (registerHandlers sets it). Null when the
// current window serves none, or when there is no current window (during its teardown).
DesktopLoop* served() { return glutGetWindow() != 0 ? static_cast<DesktopLoop*>(glutGetWindowData()) : nullptr; }

// The game the window serves, null when none (before the set-up, after the close).
GameHost* host() {
    DesktopLoop* loop = served();
    return loop != nullptr ? loop->host.get() : nullptr;
}

// Where the handlers record the player's input for the game.
Input& input() { return host()->game.core.input; }
}  // namespace

// A new size may have reallocated the window's buffers, the stencil with the mask among
// them; the first frame after it writes the mask once more, after whatever reshape came last.
void handleReshape(int width, int height) {
    if (host() == nullptr) return;
    MemoryShortage::guard("resizing the window", [&] {
        Renderer& renderer = host()->game.renderer;
        const Camera& camera = renderer.camera;
        if (renderer.reshape(width, height)) {
            Shell::askForWindowSize(camera.windowWidth(), camera.windowHeight());
        }
        OutOfMemory::checkGl("resizing the window");
    });
}

// Once a frame the GL is asked whether it ran out of memory: its next calls could crash.
void handleDisplay() {
    if (host() == nullptr) return;
    MemoryShortage::guard("playing", [] {
        host()->frame();
        OutOfMemory::checkGl("playing");
    });
    // Escape with nothing open to close: as below, only the main loop is left.
    if (host() != nullptr && host()->game.core.asks.quit) glutLeaveMainLoop();
}

// Asks for the next frame when it is due, and sleeps until then otherwise; a still game
// rests instead.
void handleIdle() {
    DesktopLoop* loop = served();
    if (loop == nullptr) return;
    // A still picture is left on screen as drawn: a key, a press, the pointer's motion or
    // the window shown, exposed or resized asks for the next frame.
    if (loop->host && loop->host->rest()) {
        std::this_thread::sleep_for(longestNap);
        return;
    }
    const bool staticScreen = loop->host && loop->host->game.core.screen != GameState::Playing;
    const auto wait = loop->pacer.waitBeforeFrame(FramePacer::Clock::now(), staticScreen);
    if (wait > FramePacer::Duration::zero()) {
        std::this_thread::sleep_for(std::min(wait, longestNap));
        return;
    }
    glutPostRedisplay();
}

// Input is only recorded; a record that cannot grow ends the game like any shortage.
void handleMotion(int x, int y) {
    if (host() != nullptr) MemoryShortage::guard("playing", [&] { input().move(x, y); });
}

void handlePassiveMotion(int x, int y) {
    if (host() != nullptr) MemoryShortage::guard("playing", [&] { input().move(x, y); });
}

void handleMouse(int button, int state, int x, int y) {
    if (host() == nullptr) return;
    MemoryShortage::guard("playing", [&] {
        if (state == GLUT_DOWN) {
            input().press(button, x, y);
        } else {
            input().release(button, x, y);
        }
    });
    // The screens redraw slowly; a press that moves on shows at once.
    if (state == GLUT_DOWN) glutPostRedisplay();
}

// Escape closes what is open (the keys list, the notebook, a question) or puts a carried
// cell down, which the game
// decides at its frame. With nothing open and nothing waiting it only leaves the main
// loop, at once, even under a window that draws no frames (minimised); GLUT's teardown
// then destroys the window and runs the close handler. Destroying the window here
// instead would queue it for destruction, and a close request from the window manager
// in the same batch of events would destroy it a second time inside GLUT (a crash at exit).
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (KeyList::quit.pressedBy(key) &&
        (host() == nullptr || (!host()->game.core.input.pending() && !host()->game.core.somethingOpen()))) {
        glutLeaveMainLoop();
        return;
    }
    if (host() == nullptr) return;
    // Shift+Tab, where the keyboard's map gives it a character, is Tab with Shift held.
    const int code = key == '\t' && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0 ? KeyList::shiftTab : key;
    MemoryShortage::guard("playing", [&] { input().key(code); });
    // Enter and Space move on from the slowly redrawn screens: shown at once, as a press is.
    glutPostRedisplay();
}

namespace {
// The keys without a character the game answers, as KeyList codes; 0 for the others.
int specialCode(int key) {
    switch (key) {
        case GLUT_KEY_F1: return Input::keyF1;
        case GLUT_KEY_F11: return Input::keyF11;
        case GLUT_KEY_LEFT: return KeyList::arrowLeft;
        case GLUT_KEY_RIGHT: return KeyList::arrowRight;
        case GLUT_KEY_UP: return KeyList::arrowUp;
        case GLUT_KEY_DOWN: return KeyList::arrowDown;
        default: return 0;
    }
}
}  // namespace

// F1, F11 and the arrows of the keys without a character; the others are not the game's.
void handleSpecial(int key, int /*x*/, int /*y*/) {
    if (host() == nullptr) return;
    const int recorded = specialCode(key);
    if (recorded == 0) return;
    MemoryShortage::guard("playing", [&] { input().key(recorded); });
    glutPostRedisplay();
}

// Shift+Tab comes from X as ISO_Left_Tab, a key without text, which freeglut drops (it
// reports only keys with text and its own list of special keys). So the program defines
// XLookupString itself, as it does XMapWindow (desktop_window.cpp): the dynamic linker
// binds GLUT's call here, and ISO_Left_Tab then reads as a tab, which handleKeyboard
// takes with Shift held for Shift+Tab. Every other key passes through unchanged.
extern "C" int XLookupString(XKeyEvent* event, char* text, int room, KeySym* keySym, XComposeStatus* status) {
    using LookupFunction = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);
    static const auto xlibLookup = reinterpret_cast<LookupFunction>(dlsym(RTLD_NEXT, "XLookupString"));
    if (xlibLookup == nullptr) return 0;
    KeySym found = NoSymbol;
    const int length = xlibLookup(event, text, room, &found, status);
    if (keySym != nullptr) *keySym = found;
    if (length == 0 && found == XK_ISO_Left_Tab && room > 0) {
        text[0] = '\t';
        return 1;
    }
    return length;
}

// An arrow let go of: a carried cell moves only while its arrow is held.
void handleSpecialUp(int key, int /*x*/, int /*y*/) {
    if (host() == nullptr) return;
    const int recorded = specialCode(key);
    if (recorded == 0) return;
    MemoryShortage::guard("playing", [&] { input().keyUp(recorded); });
}

// A hidden window asks for no frames, so a minimised game costs no processor time, and
// play pauses (the game sees it at the first frame after): it waits for the player when
// the window comes back. The clock's cap turns the gap into one ordinary long frame.
// Pixels that were hidden may have lost their stencil values, so the mask is written
// again whenever the window becomes visible.
void handleWindowStatus(int status) {
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        if (host() != nullptr) MemoryShortage::guard("playing", [] { input().hidden(); });
        glutIdleFunc(nullptr);
        return;
    }
    if (host() != nullptr) {
        MemoryShortage::guard("playing", [] {
            host()->game.renderer.windowShown();
            OutOfMemory::checkGl("playing");
        });
    }
    glutIdleFunc(handleIdle);
    glutPostRedisplay();
}

void ignoreKey(unsigned char /*key*/, int /*x*/, int /*y*/) {}

// Releases the game with everything it made; GL names go with the context. Runs once:
// whatever closes the window, nothing here is released twice.
void handleClose() {
    if (DesktopLoop* loop = served()) loop->host.reset();
}

void registerHandlers(DesktopLoop& loop) {
    glutSetWindowData(&loop);
    glutReshapeFunc(handleReshape);
    glutDisplayFunc(handleDisplay);
    glutIdleFunc(handleIdle);
    glutMotionFunc(handleMotion);
    glutPassiveMotionFunc(handlePassiveMotion);
    glutMouseFunc(handleMouse);
    glutKeyboardFunc(handleKeyboard);
    glutKeyboardUpFunc(ignoreKey);
    glutSpecialFunc(handleSpecial);
    glutSpecialUpFunc(handleSpecialUp);
    glutCloseFunc(handleClose);
    glutWindowStatusFunc(handleWindowStatus);
    // Closing the window ends the main loop and main returns, instead of GLUT calling
    // exit() from inside its event handling.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
}
