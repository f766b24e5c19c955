// The web entry point: the canvas's GL context through emscripten's GLUT, the pointer
// through the page's own events and the keys through GLUT, recorded for the game as the
// desktop's handlers record them, and one frame of the game each time the browser draws
// (emscripten_set_main_loop, driven by requestAnimationFrame: nothing here ever sleeps).
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "game/share_link.h"
#include "platform/game_host.h"
#include "platform/shell.h"
#include "platform/web/canvas.h"
#include "render/camera_gl.h"
#include "render/layout.h"

// The page numbers its buttons as GLUT does: 0 left, 1 middle, 2 right.
static_assert(Input::leftButton == 0, "the input takes the page's button numbers as they come");

namespace {

// The canvas's pixels as the page set them (platform/web/page.js): its CSS size times the
// device pixel ratio, at most 2.
EM_JS(int, canvasWidth, (), { return Module.canvas.width; });
EM_JS(int, canvasHeight, (), { return Module.canvas.height; });
constexpr unsigned char enterKey = 13;  // GLUT's code for Return
constexpr unsigned char spaceKey = 32;

// The game on the page lives as long as the page. GLUT's keyboard callback carries no
// data of its own, so the page's handlers reach the game through this one pointer.
GameHost* host = nullptr;

// What the page's pointer events report to plasmoriaPointer.
enum PointerEventKind : int { pointerPress = 0, pointerRelease = 1, pointerMove = 2 };

// Whether the title's picture, and then the pictures the set-up loads, are in the page's
// file system: the page (platform/web/page.js) downloads them, the title's first, and says so.
EM_JS(int, titleIn, (), { return Module.plasmoriaTitleIn ? 1 : 0; });
EM_JS(int, picturesIn, (), { return Module.plasmoriaPicturesIn ? 1 : 0; });

// A press before the set-up is done would be undone by it (the set-up shows the title):
// the page keeps it, and the set-up then moves on as one press does.
EM_JS(void, keepEarlyPress, (), { Module.plasmoriaEarlyPress = true; });
EM_JS(int, takeEarlyPress, (), {
    const pressed = Module.plasmoriaEarlyPress ? 1 : 0;
    Module.plasmoriaEarlyPress = false;
    return pressed;
});

// The replay the page's address carries after #replay= (a shared run's link), as its
// URL-safe base64 text in a buffer the caller frees; null when the address has none.
EM_JS(char*, linkedReplay, (), {
    const found = /^#replay=([A-Za-z0-9_-]*)$/.exec(window.location.hash);
    return found ? allocateUTF8(found[1]) : 0;
});

// The linked replay checked in the page, its one line given to the page
// (Module.onReplayVerdict), and watched once the game is set up when it can be read.
void watchLinkedReplay(GameCore& core) {
    char* linked = linkedReplay();
    if (linked == nullptr) return;
    const std::optional<std::string> bytes = ShareLink::decode(linked);
    std::free(linked);
    ReplayCheck::Verdict verdict;
    Replay replay;
    std::string why;
    if (!bytes) {
        verdict.line = "does not verify: the link is damaged";
    } else {
        verdict = ReplayCheck::check(*bytes);
        if (ReplayFile::read(*bytes, replay, why)) core.watchAtSetUp = replay;
    }
    EM_ASM({
        Module.plasmoriaVerdict = UTF8ToString($0);
        if (Module.onReplayVerdict) Module.onReplayVerdict(Module.plasmoriaVerdict);
    }, verdict.line.c_str());
}

// The title as soon as its picture is in (the canvas and the code are ready by then: they
// came first); the title stays until the other pictures are in; then a frame sets the
// game up, and the frames after it play.
void frame() {
    GameCore& core = host->game.core;
    if (!core.ready) {
        const Backdrop& backdrop = host->game.renderer.backdrop;
        if (backdrop.titleList < 0 && !backdrop.titleFailed) {
            if (titleIn() == 0) return;
            host->showTitle();
            EM_ASM({
                if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
            });
            return;
        }
        if (picturesIn() == 0) return;
        watchLinkedReplay(core);
        // The page shows only what this frame draws: the title once more, under the set-up.
        host->showTitle();
        host->setUp();
        if (takeEarlyPress() != 0) {
            // One press and its release, consumed by the next frame: the title moves on.
            core.input.press(Input::leftButton, 0, 0);
            core.input.release(Input::leftButton, 0, 0);
        }
        return;
    }
    host->frame();
    // The bar's Pause and Mute buttons show what the keys or the buttons made of them, and
    // the notebook's buttons show while it is open.
    EM_ASM({
        if (Module.onControls) Module.onControls(!!$0, !!$1, !!$2);
    }, core.screen == GameState::Playing && core.controls.paused, core.memory.settings.muted,
           core.screen == GameState::Playing && core.notebook.open);
}

// emscripten's GLUT listens on the whole window: its touch listeners call preventDefault
// in passive listeners (a console error each time), its mouse listeners report the
// position before the latest one, and its key listener takes every key it knows, Tab
// and Enter on a focused button of the page too. The page's own pointer events
// (platform/web/page.js, through plasmoriaPointer) take the mouse, touch and pen; GLUT's key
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
    // Of the keys without a character only F1 and F11 go through GLUT (the arrows are the
    // play keys' below): the browser keeps the others (F5, F12), which GLUT would
    // otherwise take from it.
    const special = /^(F[0-9]+|Arrow.*|Page.*|Home|End|Insert|Delete|Backspace|Shift|Control|Alt|Meta|OS)$/;
    // A focused button of the page keeps Enter and Space, which press it; the game has
    // every other key even then. A question (a dialog) keeps them all.
    const within = (event, selector) => event.target instanceof Element && event.target.closest(selector) !== null;
    const forGame = (event) => event.key !== 'Tab' && (!special.test(event.key) || /^F1?1$/.test(event.key)) &&
                               !within(event, 'a, input, dialog, [role=dialog]') &&
                               !((event.key === 'Enter' || event.key === ' ') && within(event, 'button'));
    // A character key is given to the game as the character it makes: GLUT reads the key
    // codes of a US layout, where ? and the letters may lie elsewhere on another.
    const character = (event) => event.key.length === 1 && event.key.charCodeAt(0) < 127 && !event.ctrlKey &&
                                 !event.altKey && !event.metaKey;
    // Tab, Shift+Tab and the arrows play without a pointer (a control of the page keeps
    // its own Tab); each arrow is followed until it is let go of.
    const playKey = (event, down) => {
        const which = {Tab: 9, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40}[event.key];
        if (which === undefined || event.ctrlKey || event.altKey || event.metaKey ||
            (event.target instanceof Element && event.target.closest('button, a, input, [role=dialog]'))) {
            return false;
        }
        event.preventDefault();
        if (!event.repeat) Module._plasmoriaPlayKey(which, event.shiftKey ? 1 : 0, down ? 1 : 0);
        return true;
    };
    window.addEventListener('keydown', (event) => {
        if (playKey(event, true) || !forGame(event)) return;
        if (!character(event)) {
            GLUT.onKeydown(event);
            return;
        }
        event.preventDefault();
        Module._plasmoriaKey(event.key.charCodeAt(0));
    }, true);
    window.addEventListener('keyup', (event) => { if (!playKey(event, false) && forGame(event)) GLUT.onKeyup(event); }, true);
});

// Every key is recorded for the game, which moves on from the title and the
// instructions on Enter and Space (before the set-up those two are kept as an early
// press) and closes what is open on Escape, or pauses play (GameCore::escape). Every key
// the game is given is noted in Module.plasmoriaKeys, so that the page's tests see what
// its buttons deliver.
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    EM_ASM({ (Module.plasmoriaKeys = Module.plasmoriaKeys || []).push($0); }, key);
    if (!host->game.core.ready) {
        if (key == enterKey || key == spaceKey) keepEarlyPress();
        return;
    }
    host->game.core.input.key(key);
}

// F1 and F11, as the desktop records them.
void handleSpecial(int key, int /*x*/, int /*y*/) {
    if (host == nullptr || !host->game.core.ready) return;
    Input& input = host->game.core.input;
    if (key == GLUT_KEY_F1) input.key(Input::keyF1);
    if (key == GLUT_KEY_F11) input.key(Input::keyF11);
}

}  // namespace

// The page's pointer events, pointer, touch and pen alike (platform/web/page.js): a press or
// release of a button (0 left, 1 middle, 2 right: a touch is the left button), or a
// move, at canvas pixel (x, y), and whether that point lies on the canvas. A press
// counts on the canvas only; releases and drags count anywhere, so a drag that leaves
// the canvas still ends. A touch held on a cell is a held left button. Returns whether
// the game took the event; the game consumes it at the start of its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE int plasmoriaPointer(int kind, int button, double x, double y, int onCanvas) {
    if (host == nullptr) return 0;
    if (!host->game.core.ready) {
        if (kind == pointerPress && onCanvas != 0) keepEarlyPress();
        return 0;
    }
    Input& input = host->game.core.input;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (kind) {
        case pointerPress:
            if (onCanvas == 0) return 0;
            input.press(button, ix, iy);
            return 1;
        case pointerRelease:
            if (button >= 0 && button < Input::buttonCount && !input.isDown(button)) return 0;
            input.release(button, ix, iy);
            return 1;
        case pointerMove:
            if (!input.anyDown() && onCanvas == 0) return 0;
            input.move(ix, iy);
            return 1;
        default:
            return 0;
    }
}

// Tab (9, Shift+Tab with shift) and the arrows (37 to 40, as browsers number them),
// pressed (down) or let go of, from the page's key listener: play without a pointer.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaPlayKey(int which, int shift, int down) {
    if (host == nullptr || !host->game.core.ready) return;
    int code = 0;
    switch (which) {
        case 9: code = shift != 0 ? KeyList::shiftTab : '\t'; break;
        case 37: code = KeyList::arrowLeft; break;
        case 38: code = KeyList::arrowUp; break;
        case 39: code = KeyList::arrowRight; break;
        case 40: code = KeyList::arrowDown; break;
        default: return;
    }
    EM_ASM({ (Module.plasmoriaKeys = Module.plasmoriaKeys || []).push($0); }, down != 0 ? code : -code);
    Input& input = host->game.core.input;
    if (down != 0) {
        input.key(code);
    } else {
        input.keyUp(code);
    }
}

// The page gave the canvas new pixels (its CSS size or the device pixel ratio changed):
// the picture is fitted into them, and drawn from the set of pictures for that size.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaResize(int width, int height) {
    if (host == nullptr) return;
    Renderer& renderer = host->game.renderer;
    renderer.camera.setWindowSize(width, height);
    renderer.reshape(width, height);
}

// A key from the page's own controls (its buttons), given to the game by the same
// handler GLUT's keyboard callback calls: each button does what its key does.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaKey(int key) {
    if (host == nullptr) return;
    handleKeyboard(static_cast<unsigned char>(key), 0, 0);
}

// The page asks for a pause when its tab is hidden: the frames stop, the canvas keeps
// its picture, and nothing moves until plasmoriaResume, which the page calls on the
// player's press. Returns whether play was under way (the page then says it is paused).
extern "C" EMSCRIPTEN_KEEPALIVE int plasmoriaPause() {
    emscripten_pause_main_loop();
    return host != nullptr && host->game.core.screen == GameState::Playing ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaResume() { emscripten_resume_main_loop(); }

// The input in use, as the page sees it (platform/web/page.js): a finger (1), or a mouse
// and keys (0). The game's words follow it from the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaTouch(int touch) {
    if (host != nullptr) host->game.core.touch = touch != 0;
}

// The least capitals' height of any text the game writes, in the picture's pixels: the
// page raises it when the picture is shown small (a phone), so that every text stays
// readable there (platform/web/page.js says how small).
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLeastText(double capitalsPixels) {
    if (host != nullptr) host->game.renderer.glyphs.leastHeight = Layout::units(static_cast<float>(capitalsPixels));
}

// The bar's end button, once the player said yes: the stream ends (its replay kept as
// the game's end keeps it) and the frames stop, the picture left as it was. Returns
// whether there was a stream to end.
extern "C" EMSCRIPTEN_KEEPALIVE int plasmoriaEndStream() {
    if (host == nullptr || !host->game.core.ready) return 0;
    host->endStream();
    emscripten_pause_main_loop();
    return 1;
}

// "Play again" after the end: a new stream in play, in this page, with what it has
// already downloaded; the frames go on.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaPlayAgain() {
    if (host == nullptr || !host->game.core.ready) return;
    host->game.core.startOver();
    emscripten_resume_main_loop();
}

// For the page's tests, which cannot see into the wasm: Module.plasmoriaCells becomes
// {ready, playing, screen, held, selected, carried, children (the player's, bred), anchor,
// cells: [{serial, x, y}], paused, muted, stream, targets: [A, B], bred: [A, B], speed,
// calm, notebook, keys, touch, streams}: the game's
// snapshot of the frame (game/frame_snapshot.h) and the screen (GameState: 0 title,
// 1 instructions, 2 play), the middles in the 1024x768 picture's pixels (origin top left;
// the canvas has its CSS size times the device pixel ratio), serials 0 when
// none, anchor null when no cell is held. Reads, changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLookAtCells() {
    const FrameSnapshot frame = host->game.snapshot(true);
    EM_ASM({ Module.plasmoriaCells = ({ready: !!$0, playing: !!$1, held: $2, selected: $3, anchor: null, cells: [],
                                        screen: $4}); },
           frame.ready, frame.playing, static_cast<double>(frame.held), static_cast<double>(frame.selected),
           static_cast<int>(host->game.core.screen));
    EM_ASM({ Object.assign(Module.plasmoriaCells, {paused: !!$0, muted: !!$1, stream: $2, targets: [$3, $4],
                                                   bred: [$5, $6]}); },
           frame.paused, frame.muted, frame.stream, frame.targetA, frame.targetB, frame.bredA, frame.bredB);
    EM_ASM({ Object.assign(Module.plasmoriaCells, {speed: $0, calm: !!$1}); }, frame.speedPercent, frame.calmMotion);
    const GameCore& core = host->game.core;
    EM_ASM({ Object.assign(Module.plasmoriaCells, {carried: !!$0, children: $1}); }, core.pointer.carrying(),
           core.world ? core.world->progress.record.childrenBred() : 0);
    EM_ASM({ Object.assign(Module.plasmoriaCells, {notebook: !!$0, keys: !!$1, touch: !!$2, streams: $3}); },
           frame.notebook, host->game.core.controls.keysShown, host->game.core.touch, frame.streams);
    if (frame.anchored) {
        EM_ASM({ Module.plasmoriaCells.anchor = ({x: $0, y: $1}); }, frame.anchorX, frame.anchorY);
    }
    for (const FrameSnapshot::CellMiddle& cell : frame.cells) {
        EM_ASM({ Module.plasmoriaCells.cells.push(({serial: $0, x: $1, y: $2})); }, static_cast<double>(cell.serial),
               cell.x, cell.y);
    }
}

// For the page's tests: Module.plasmoriaTexts becomes the texts the latest frame of play
// wrote, [{text, capitals}], their capitals' height in the picture's pixels as drawn.
extern "C" EMSCRIPTEN_KEEPALIVE void plasmoriaLookAtTexts() {
    EM_ASM({ Module.plasmoriaTexts = []; });
    for (const auto& [text, height] : host->game.renderer.glyphs.drawn) {
        EM_ASM({ Module.plasmoriaTexts.push(({text: UTF8ToString($0), capitals: $1})); }, text.c_str(),
               height * Layout::pixelsPerUnit);
    }
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int width = canvasWidth();
    const int height = canvasHeight();
    if (!openCanvas(width, height, "Plasmoria")) {
        EM_ASM({
            if (Module.onNoWebGL) Module.onNoWebGL();
        });
        return 1;
    }
    host = new GameHost(Shell::elapsedMs);
    // A page is left by closing its tab: Escape with nothing open pauses.
    host->game.core.escapePauses = true;
    takeOverPageInput();
    glutKeyboardFunc(handleKeyboard);
    glutSpecialFunc(handleSpecial);
    // The canvas's first size; the page tells each later one (plasmoriaResize).
    Camera& camera = host->game.renderer.camera;
    camera.setWindowSize(width, height);
    host->game.renderer.reshape(width, height);
    // Listening for the first press before anything else, so that a press on the title
    // during the set-up already starts the sound.
    host->music.init();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
