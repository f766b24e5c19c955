// The web entry point: the canvas's GL context through emscripten's GLUT, the pointer
// through the page's own events and the keys through GLUT, forwarded to the game as the
// desktop's handlers forward them, and one frame of the game each time the browser draws
// (emscripten_set_main_loop, driven by requestAnimationFrame: nothing here ever sleeps).
#include <GL/glut.h>
#include <emscripten.h>

#include "app/game.h"
#include "app/game_state.h"
#include "app/music_player.h"
#include "population/world.h"
#include "scenery/backdrop.h"
#include "view/camera.h"
#include "view/pointer.h"
#include "web/canvas.h"

// The page numbers its buttons as GLUT does: 0 left, 1 middle, 2 right.
static_assert(Pointer::leftButton == 0, "the pointer takes the page's button numbers as they come");

namespace {

constexpr int canvasWidth = 1024;  // pixels: the picture's own size; the page's CSS scales it
constexpr int canvasHeight = 768;
constexpr unsigned char escapeKey = 27;
constexpr unsigned char enterKey = 13;  // GLUT's code for Return
constexpr unsigned char spaceKey = 32;

// What the page's pointer events report to plasmoriaPointer.
enum PointerEventKind : int { pointerPress = 0, pointerRelease = 1, pointerMove = 2 };

// Whether the title's picture, and then the pictures the set-up loads, are in the page's
// file system: the page (web/page.js) downloads them, the title's first, and says so.
EM_JS(int, titleIn, (), { return Module.plasmoriaTitleIn ? 1 : 0; });
EM_JS(int, picturesIn, (), { return Module.plasmoriaPicturesIn ? 1 : 0; });

// A press before the set-up is done would be undone by it: the page keeps it, and the
// set-up then moves on as one press does.
EM_JS(void, keepEarlyPress, (), { Module.plasmoriaEarlyPress = true; });
EM_JS(int, takeEarlyPress, (), {
    const pressed = Module.plasmoriaEarlyPress ? 1 : 0;
    Module.plasmoriaEarlyPress = false;
    return pressed;
});

// The title as soon as its picture is in (the canvas and the code are ready by then: they
// came first); the title stays until the other pictures are in; then a frame sets the
// game up.
void frame() {
    Game& game = Game::instance();
    if (!game.ready) {
        const Backdrop& backdrop = Backdrop::instance();
        if (backdrop.titleList < 0 && !backdrop.titleFailed) {
            if (titleIn() == 0) return;
            game.showTitle();
            EM_ASM({
                if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
            });
            return;
        }
        if (picturesIn() == 0) return;
        game.setUp();
        if (takeEarlyPress() != 0) Pointer::instance().advanceScreen();
        return;
    }
    game.frame();
}

// emscripten's GLUT listens on the whole window: its touch listeners call preventDefault
// in passive listeners (a console error each time), its mouse listeners report the
// position before the latest one, and its key listener takes every key it knows, Tab
// and Enter on a focused button of the page too. The page's own pointer events
// (web/page.js, through plasmoriaPointer) take the mouse, touch and pen; GLUT's key
// listener stays the keyboard's path, for the keys not meant for a control of the page.
EM_JS(void, takeOverPageInput, (), {
    const glutListeners = [
        ['touchstart', GLUT.touchHandler], ['touchmove', GLUT.touchHandler], ['touchend', GLUT.touchHandler],
        ['mousemove', GLUT.onMousemove], ['mousedown', GLUT.onMouseButtonDown], ['mouseup', GLUT.onMouseButtonUp],
        ['mousewheel', GLUT.onMouseWheel], ['DOMMouseScroll', GLUT.onMouseWheel],
        ['keydown', GLUT.onKeydown], ['keyup', GLUT.onKeyup],
    ];
    // (No destructuring here: emscripten's JavaScript optimizer cannot read it.)
    for (const pair of glutListeners) window.removeEventListener(pair[0], pair[1], true);
    const forGame = (event) => event.key !== 'Tab' && !(event.target instanceof Element &&
                                                         event.target.closest('button, a, input, [role=dialog]'));
    window.addEventListener('keydown', (event) => { if (forGame(event)) GLUT.onKeydown(event); }, true);
    window.addEventListener('keyup', (event) => { if (forGame(event)) GLUT.onKeyup(event); }, true);
});

// Escape ends the game, as on the desktop: the frames stop, the keys are let go, and the
// page shows its end (and lets the pointer go). Enter and Space move on from the title
// and the instructions, as a press does. Every key the game is given is noted in
// Module.plasmoriaKeys, so that the page's tests see what its buttons deliver.
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    EM_ASM({ (Module.plasmoriaKeys = Module.plasmoriaKeys || []).push($0); }, key);
    if (key == escapeKey) {
        emscripten_cancel_main_loop();
        glutKeyboardFunc(nullptr);
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
        return;
    }
    if (key != enterKey && key != spaceKey) return;
    if (!Game::instance().ready) {
        keepEarlyPress();
        return;
    }
    Pointer::instance().advanceScreen();
}

}  // namespace

// The page's pointer events, pointer, touch and pen alike (web/page.js): a press or
// release of a button (0 left, 1 middle, 2 right: a touch is the left button), or a
// move, at canvas pixel (x, y), and whether that point lies on the canvas. A press
// counts on the canvas only; releases and drags count anywhere, so a drag that leaves
// the canvas still ends. A touch held on a cell is a held left button. Returns whether
// the game took the event.
extern "C" EMSCRIPTEN_KEEPALIVE int plasmoriaPointer(int kind, int button, double x, double y, int onCanvas) {
    if (!Game::instance().ready) {
        if (kind == pointerPress && onCanvas != 0) keepEarlyPress();
        return 0;
    }
    Pointer& pointer = Pointer::instance();
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (kind) {
        case pointerPress:
            if (onCanvas == 0) return 0;
            pointer.onButton(button, Pointer::pressed, ix, iy);
            return 1;
        case pointerRelease:
            if (button >= 0 && button < 3 && pointer.buttons[button] != Pointer::pressed) return 0;
            pointer.onButton(button, Pointer::released, ix, iy);
            return 1;
        case pointerMove:
            for (int held = 0; held < 3; ++held) {
                if (pointer.buttons[held] == Pointer::pressed) {
                    pointer.onMotion(ix, iy);
                    return 1;
                }
            }
            if (onCanvas == 0) return 0;
            pointer.onPassiveMotion(ix, iy);
            return 1;
        default:
            return 0;
    }
}

// A key from the page's own controls (its buttons), given to the game by the same
// handler GLUT's keyboard callback calls: each button does what its key does.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaKey(int key) { handleKeyboard(static_cast<unsigned char>(key), 0, 0); }

// The page asks for a pause when its tab is hidden: the frames stop, the canvas keeps
// its picture, and nothing moves until plasmoriaResume, which the page calls on the
// player's press. Returns whether play was under way (the page then says it is paused).
extern "C" EMSCRIPTEN_KEEPALIVE int plasmoriaPause() {
    emscripten_pause_main_loop();
    return gameState == Playing ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaResume() { emscripten_resume_main_loop(); }

// For the page's tests, which cannot see into the wasm: Module.plasmoriaCells becomes
// {ready, playing, screen, held, selected, anchor, cells: [{serial, x, y}]}: whether the
// set-up is done and play has begun, the screen (GameState: 0 title, 1 instructions,
// 2 play), every cell's middle in canvas pixels (origin top left), the serial of the
// cell a drag holds and of the one the pointer picked (0 when none), and
// where the drag puts the held cell ({x, y}, null when none): each frame it is put there
// and then swims one step. Reads, changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLookAtCells() {
    const Camera& camera = Camera::instance();
    const Cell* held = population.holding() ? population.selected : nullptr;
    const Cell* selected = population.selected;
    EM_ASM({ Module.plasmoriaCells = ({ready: !!$0, playing: !!$1, held: $2, selected: $3, anchor: null, cells: [],
                                        screen: $4}); },
           Game::instance().ready, gameState == Playing, held != nullptr ? static_cast<double>(held->serial) : 0.0,
           selected != nullptr ? static_cast<double>(selected->serial) : 0.0, static_cast<int>(gameState));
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
    takeOverPageInput();
    glutKeyboardFunc(handleKeyboard);
    // The canvas never changes its pixels (the page scales it), so this is its one reshape.
    Camera::instance().setWindowSize(canvasWidth, canvasHeight);
    Camera::instance().reshape(canvasWidth, canvasHeight);
    // Listening for the first press before anything else, so that a press on the title
    // during the set-up already starts the sound.
    MusicPlayer::instance().init();
    Game::instance();  // the frame clock's first reading
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
