// The web entry point: the canvas's GL context through emscripten's GLUT, the mouse
// through the page's own events and the keys through GLUT, forwarded to the game as the
// desktop's handlers forward them, and one frame of the game each time the browser draws
// (emscripten_set_main_loop, driven by requestAnimationFrame: nothing here ever sleeps).
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "game/game.h"
#include "game/game_state.h"
#include "platform/music_player.h"
#include "sim/world.h"
#include "render/camera.h"
#include "game/pointer.h"
#include "platform/web/canvas.h"

// The page numbers its buttons as GLUT does: 0 left, 1 middle, 2 right.
static_assert(Pointer::leftButton == 0, "the pointer takes the page's button numbers as they come");

namespace {

constexpr int canvasWidth = 1024;  // pixels: the picture's own size; the page's CSS scales it
constexpr int canvasHeight = 768;
constexpr unsigned char escapeKey = 27;

// The first frame sets the game up, under the title the browser shows meanwhile.
void frame() {
    Game& game = Game::instance();
    if (!game.ready) {
        game.setUp();
        return;
    }
    game.frame();
}

// Where a page point lies on the canvas, in its own pixels (the page's CSS scales it);
// whether it lies on the canvas at all.
EM_JS(int, canvasPixel, (double clientX, double clientY, double* x, double* y), {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const px = (clientX - box.left) * canvas.width / box.width;
    const py = (clientY - box.top) * canvas.height / box.height;
    HEAPF64[x >> 3] = px;
    HEAPF64[y >> 3] = py;
    return px >= 0 && py >= 0 && px < canvas.width && py < canvas.height;
});

// The mouse comes from the page's events rather than emscripten's GLUT, whose motion
// callbacks report the position before the latest one: a pointer that stops would leave
// the game one event behind it. Presses count on the canvas only; releases and drags
// count anywhere, so a drag that leaves the canvas still ends.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* /*data*/) {
    // Before the set-up (the title's first moments) a press would be undone by it.
    if (!Game::instance().ready) return EM_FALSE;
    double x = 0.0;
    double y = 0.0;
    const bool onCanvas = canvasPixel(event->clientX, event->clientY, &x, &y) != 0;
    Pointer& pointer = Pointer::instance();
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (!onCanvas) return EM_FALSE;
            pointer.onButton(event->button, Pointer::pressed, ix, iy);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button >= 0 && event->button < 3 && pointer.buttons[event->button] != Pointer::pressed) {
                return EM_FALSE;
            }
            pointer.onButton(event->button, Pointer::released, ix, iy);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            for (int button = 0; button < 3; ++button) {
                if (pointer.buttons[button] == Pointer::pressed) {
                    pointer.onMotion(ix, iy);
                    return EM_FALSE;
                }
            }
            if (onCanvas) pointer.onPassiveMotion(ix, iy);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

void listenToMouse(bool on) {
    em_mouse_callback_func callback = on ? onMouse : nullptr;
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, callback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, callback);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, callback);
}

// Escape ends the game, as on the desktop: the frames stop, the input is let go, and the
// page shows its end.
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key != escapeKey) return;
    emscripten_cancel_main_loop();
    listenToMouse(false);
    glutKeyboardFunc(nullptr);
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

// For the page's tests, which cannot see into the wasm: Module.plasmoriaCells becomes
// {ready, playing, held, selected, anchor, cells: [{serial, x, y}]}: whether the set-up
// is done and play has begun, every cell's middle in canvas pixels (origin top left), the
// serial of the cell a drag holds and of the one the pointer picked (0 when none), and
// where the drag puts the held cell ({x, y}, null when none): each frame it is put there
// and then swims one step. Reads, changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLookAtCells() {
    const Camera& camera = Camera::instance();
    const Cell* held = population.holding() ? population.selected : nullptr;
    const Cell* selected = population.selected;
    EM_ASM({ Module.plasmoriaCells = ({ready: !!$0, playing: !!$1, held: $2, selected: $3, anchor: null, cells: []}); },
           Game::instance().ready, gameState == Playing, held != nullptr ? static_cast<double>(held->serial) : 0.0,
           selected != nullptr ? static_cast<double>(selected->serial) : 0.0);
    if (held != nullptr) {
        const Pointer& pointer = Pointer::instance();
        float anchorX = 0;
        float anchorY = 0;
        population.dragPlace(pointer.worldX, pointer.worldY, anchorX, anchorY);
        double x = 0;
        double y = 0;
        camera.toPicture(anchorX, anchorY, x, y);
        EM_ASM({ Module.plasmoriaCells.anchor = ({x: $0, y: $1}); }, x, y);
    }
    for (const auto& cell : population.cells) {
        double x = 0;
        double y = 0;
        camera.toPicture(cell->x, cell->y, x, y);
        EM_ASM({ Module.plasmoriaCells.cells.push(({serial: $0, x: $1, y: $2})); },
               static_cast<double>(cell->serial), x, y);
    }
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (!openCanvas(canvasWidth, canvasHeight, "Plasmoria")) {
        EM_ASM({
            if (Module.onNoWebGL) Module.onNoWebGL();
        });
        return 1;
    }
    listenToMouse(true);
    glutKeyboardFunc(handleKeyboard);
    // The canvas never changes its pixels (the page scales it), so this is its one reshape.
    Camera::instance().setWindowSize(canvasWidth, canvasHeight);
    Camera::instance().reshape(canvasWidth, canvasHeight);
    // Listening for the first press before anything else, so that a click on the title
    // during the set-up already starts the sound.
    MusicPlayer::instance().init();
    Game::instance().showTitle();
    EM_ASM({
        if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
    });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
