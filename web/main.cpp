// The web entry point: the canvas's GL context through emscripten's GLUT, the pointer
// and the keys forwarded to the game as the desktop's handlers forward them, and one
// frame of the game each time the browser draws (emscripten_set_main_loop, driven by
// requestAnimationFrame: nothing here ever sleeps).
#include <GL/glut.h>
#include <emscripten.h>

#include "app/game.h"
#include "web/canvas.h"
#include "view/camera.h"
#include "view/pointer.h"

static_assert(GLUT_LEFT_BUTTON == Pointer::leftButton && GLUT_DOWN == Pointer::pressed && GLUT_UP == Pointer::released,
              "the pointer takes GLUT's button numbers as they come");

namespace {

constexpr int canvasWidth = 1024;  // pixels: the picture's own size; the page's CSS scales it
constexpr int canvasHeight = 768;
constexpr unsigned char escapeKey = 27;

void frame() { Game::instance().frame(); }

void handleMouse(int button, int state, int x, int y) { Pointer::instance().onButton(button, state, x, y); }
void handleMotion(int x, int y) { Pointer::instance().onMotion(x, y); }
void handlePassiveMotion(int x, int y) { Pointer::instance().onPassiveMotion(x, y); }

// Escape ends the game, as on the desktop: the frames stop, the input is let go, and the
// page shows its end.
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key != escapeKey) return;
    emscripten_cancel_main_loop();
    glutMouseFunc(nullptr);
    glutMotionFunc(nullptr);
    glutPassiveMotionFunc(nullptr);
    glutKeyboardFunc(nullptr);
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (!openCanvas(canvasWidth, canvasHeight, "Plasmoria")) {
        EM_ASM({
            if (Module.onNoWebGL) Module.onNoWebGL();
        });
        return 1;
    }
    glutMouseFunc(handleMouse);
    glutMotionFunc(handleMotion);
    glutPassiveMotionFunc(handlePassiveMotion);
    glutKeyboardFunc(handleKeyboard);
    // The canvas never changes its pixels (the page scales it), so this is its one reshape.
    Camera::instance().setWindowSize(canvasWidth, canvasHeight);
    Camera::instance().reshape(canvasWidth, canvasHeight);
    Game::instance().setUp();
    EM_ASM({
        if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
    });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
