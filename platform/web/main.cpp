// The web entry point: the canvas's GL context through emscripten's GLUT, the mouse
// through the page's own events and the keys through GLUT, forwarded to the game as the
// desktop's handlers forward them, and one frame of the game each time the browser draws
// (emscripten_set_main_loop, driven by requestAnimationFrame: nothing here ever sleeps).
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "game/game.h"
#include "platform/shell.h"
#include "platform/web/canvas.h"

// The page numbers its buttons as GLUT does: 0 left, 1 middle, 2 right.
static_assert(Input::leftButton == 0, "the input takes the page's button numbers as they come");

namespace {

constexpr int canvasWidth = 1024;  // pixels: the picture's own size; the page's CSS scales it
constexpr int canvasHeight = 768;
constexpr unsigned char escapeKey = 27;

// The game lives as long as the page. GLUT's keyboard callback carries no data of its
// own, so the page's handlers reach the game through this one pointer.
Game* game = nullptr;

// The first frame sets the game up, under the title the browser shows meanwhile.
void frame() {
    if (!game->ready) {
        game->setUp();
        return;
    }
    game->frame();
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
    if (!game->ready) return EM_FALSE;
    double x = 0.0;
    double y = 0.0;
    const bool onCanvas = canvasPixel(event->clientX, event->clientY, &x, &y) != 0;
    Input& input = game->input;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (!onCanvas) return EM_FALSE;
            input.press(event->button, ix, iy);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button >= 0 && event->button < Input::buttonCount && !input.isDown(event->button)) {
                return EM_FALSE;
            }
            input.release(event->button, ix, iy);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (input.anyDown() || onCanvas) input.move(ix, iy);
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
    if (key != escapeKey) {
        game->input.key(key);
        return;
    }
    emscripten_cancel_main_loop();
    listenToMouse(false);
    glutKeyboardFunc(nullptr);
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

// For the page's tests, which cannot see into the wasm: Module.plasmoriaCells becomes
// {ready, playing, held, selected, anchor, cells: [{serial, x, y}]}: the game's snapshot
// of the frame (game/frame_snapshot.h), the middles in canvas pixels (origin top left),
// serials 0 when none, anchor null when no cell is held. Reads, changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLookAtCells() {
    const FrameSnapshot frame = game->snapshot(true);
    EM_ASM({ Module.plasmoriaCells = ({ready: !!$0, playing: !!$1, held: $2, selected: $3, anchor: null, cells: []}); },
           frame.ready, frame.playing, static_cast<double>(frame.held), static_cast<double>(frame.selected));
    if (frame.anchored) {
        EM_ASM({ Module.plasmoriaCells.anchor = ({x: $0, y: $1}); }, frame.anchorX, frame.anchorY);
    }
    for (const FrameSnapshot::CellMiddle& cell : frame.cells) {
        EM_ASM({ Module.plasmoriaCells.cells.push(({serial: $0, x: $1, y: $2})); }, static_cast<double>(cell.serial),
               cell.x, cell.y);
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
    game = new Game(Shell::elapsedMs);
    listenToMouse(true);
    glutKeyboardFunc(handleKeyboard);
    // The canvas never changes its pixels (the page scales it), so this is its one reshape.
    game->renderer.camera.setWindowSize(canvasWidth, canvasHeight);
    game->renderer.camera.reshape(canvasWidth, canvasHeight);
    // Listening for the first press before anything else, so that a click on the title
    // during the set-up already starts the sound.
    game->music.init();
    game->showTitle();
    EM_ASM({
        if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
    });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
