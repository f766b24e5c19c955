// Game: the frame clock, the one-time set-up (GL state, pictures, music, view mask, the
// world's first cells and targets), the input consumed at a frame's start, and the
// fixed order of one frame.
#include "game/game.h"

#include <GL/gl.h>

#include <utility>

#include "game/diagnostics.h"
#include "platform/page_saver.h"
#include "platform/shell.h"
#include "render/notebook_draw.h"
#include "render/window_picture.h"

namespace {

constexpr double msToSeconds = 0.001;
constexpr double maxDt = 0.12;  // seconds; longer gaps (set-up, a stalled window) are cut to this

constexpr const char* maskFile = "images/inner_mask.png";

// Enter (a carriage return from GLUT, a line feed from some keyboards) and Space: the
// keys that move on from the title and the instructions.
bool movesOn(int key) { return key == '\r' || key == '\n' || key == ' '; }

}  // namespace

Game::Game(ElapsedMs clock, Diagnostics* diagnostics)
    : lastTick(clock()), clock(std::move(clock)), diagnostics(diagnostics) {}

void Game::tick() {
    nowTick = clock();
    // Unsigned arithmetic keeps the difference right when the counter wraps at 2^32 ms.
    const double seconds = static_cast<uint32_t>(nowTick - lastTick) * msToSeconds;
    clockSeconds += seconds;
    if (seconds > maxDt) {
        dtSeconds = maxDt;
        renderer.camera.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        dtSeconds = seconds;
    }
    lastTick = nowTick;
}

void Game::showTitle() {
    Renderer::setGlState();
    if (diagnostics) diagnostics->setupStep("gl-state");
    renderer.loadTitle();
    renderer.drawTitleEarly();
    Shell::showFrame();
    if (diagnostics) diagnostics->setupStep("title");
}

void Game::setUp() {
    showTitle();
    renderer.loadScreens();
    if (diagnostics) diagnostics->setupStep("screens");
    memory.load();
    if (memory.settings.fullScreen) {
        renderer.camera.fullScreen = true;
        Shell::setFullScreen(true);
    }
    music.init();
    if (diagnostics) diagnostics->setupStep("music-init");
    // A game muted when it last ran starts silent.
    setMusicAudible();
    music.play("./audio/backgroundmusic.mp3");
    chime.load("./audio/chime.wav");
    finishChime.load("./audio/finish.wav");
    if (diagnostics) diagnostics->setupStep("music-play");
    screen = Title;
    renderer.loadSprites();
    if (diagnostics) diagnostics->setupStep("sprites");
    world = std::make_unique<World>();
    world->spawnFirstCells();
    renderer.loadMask(maskFile);
    if (diagnostics) diagnostics->setupStep("cells+mask");
    world->chooseTargets();
    streams = 1;
    if (diagnostics) diagnostics->setupStep("specimens");
    ready = true;
}

void Game::newStream() {
    world = std::make_unique<World>();
    world->spawnFirstCells();
    world->chooseTargets();
    controls.streamStarted();
    best.clear();
    ++streams;
    renderer.camera.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Game::setMusicAudible() {
    music.setAudible(!memory.settings.muted && !(screen == Playing && controls.paused));
}

void Game::carryOut(StreamControls::Ask ask) {
    switch (ask) {
        case StreamControls::Ask::Nothing:
            return;
        case StreamControls::Ask::NewStream:
            if (ready) newStream();
            return;
        case StreamControls::Ask::ToggleMute:
            memory.settings.muted = !memory.settings.muted;
            memory.keepSettings();
            return;
        case StreamControls::Ask::ToggleFullScreen:
            // Toggled from where the window is: the window manager or the browser may have
            // changed it behind the game's back.
            memory.settings.fullScreen = !Shell::isFullScreen();
            // The window's size is then the screen's: the camera no longer asks for its own.
            renderer.camera.fullScreen = memory.settings.fullScreen;
            Shell::setFullScreen(memory.settings.fullScreen);
            memory.keepSettings();
            return;
    }
}

// Each event as if it came at its own moment: between two frames nothing else changes
// the world, so replayed in order they do what they did when they happened.
void Game::consume(const Input::Event& event) {
    if (consumeNotebook(event)) return;
    // Enter and Space move on from the title and the instructions, as a press does; in
    // play they are left to the keys of play.
    if (event.kind == Input::Event::Kind::Key && movesOn(event.key) && screen != Playing) {
        screen = screen == Title ? Instructions : Playing;
        if (screen == Playing) renderer.camera.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Under the notebook's page only the sound and the window are the player's.
    const GameState controlled = notebook.open ? Title : screen;
    const int32_t bred = world ? world->progress.bred[0] + world->progress.bred[1] : 0;
    StreamControls::Ask ask = StreamControls::Ask::Nothing;
    const bool taken = controls.handle(event, controlled, bred > 0, clockSeconds, ask);
    carryOut(ask);
    if (taken) {
        // Paused, the pointer is followed but picks and drags nothing.
        if (event.kind == Input::Event::Kind::Motion) pointer.toWorld(renderer.camera, event.x, event.y);
        return;
    }
    if (event.kind == Input::Event::Kind::Key || event.kind == Input::Event::Kind::Hidden) return;
    Population* population = world ? &world->population : nullptr;
    // Entering play clears the window at once.
    if (pointer.handle(event, screen, population, renderer.camera)) {
        renderer.camera.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

bool Game::consumeNotebook(const Input::Event& event) {
    if (notebook.handle(event, world ? screen : Title)) return true;
    if (!notebook.open || event.kind != Input::Event::Kind::Motion) return false;
    // Under the page the pointer is followed but neither picks nor drags: nothing of the
    // world moves while play is paused.
    pointer.toWorld(renderer.camera, event.x, event.y);
    return true;
}

void Game::update() {
    const float step = static_cast<float>(dtSeconds);
    // The held cell is put back under the pointer before the pass, so its partner
    // search starts from where the player holds it and the frame moves it one step at
    // most; placed after the pass instead, it would search from wherever it had swum.
    pointer.holdDrag(screen, world->population);
    world->update(step);
    controls.watch.update(step, world->population);
    // The finish rings its own chime; a first child bred in the same frame rings no other.
    const bool firstChild = world->progress.takeChime();
    const bool finished = world->progress.finish.takeChime();
    if (finished) {
        const SpeciesGoals& goals = world->goals;
        best = memory.noteFinish(goals.targetIndexA, goals.targetIndexB, world->progress.finish.finishedAt);
    }
    if (memory.settings.muted) return;
    if (finished) {
        finishChime.play();
    } else if (firstChild) {
        chime.play();
    }
}

Overlay Game::overlay() const {
    Overlay shown;
    shown.muted = memory.settings.muted;
    shown.best = best;
    if (screen != Playing) return shown;
    shown.paused = controls.paused;
    shown.keysShown = controls.keysShown;
    switch (controls.watch.state) {
        case StreamWatch::State::Flowing:
            break;
        case StreamWatch::State::Dry:
            shown.message = "The stream has run dry";
            shown.hint = "Press N for a new stream";
            break;
        case StreamWatch::State::Full:
            shown.message = "The stream is full";
            shown.hint = "Press N for a new stream";
            break;
    }
    if (controls.confirm.asking(clockSeconds)) shown.asking = "Press N again for a new stream";
    return shown;
}

void Game::frame() {
    for (const Input::Event& event : input.take()) consume(event);
    setMusicAudible();
    glPushMatrix();
    renderer.beginFrame();
    tick();
    if (screen == Title || screen == Instructions) {
        // The screens are drawn under the modelview the reshape left, without the camera.
        if (screen == Title) {
            renderer.drawTitle();
        } else {
            renderer.drawInstructions();
        }
    } else {
        // The notebook and the pause stop play: no step, so the play clock does not count
        // them, and the frame clock still ticks, so the first step after is ordinary.
        if (ready && !notebook.open && !controls.paused) update();
        if (world) renderer.drawPlay(*world, overlay());
        if (world && notebook.open) drawNotebookPage();
    }
    Shell::showFrame();
    glPopMatrix();
    // The frame's snapshot is taken only for a report that reads it.
    if (diagnostics) diagnostics->endOfFrame(diagnostics->readsFrames() ? snapshot(false) : FrameSnapshot{});
}

void Game::drawNotebookPage() {
    drawNotebook(renderer, world->progress.record, world->progress.playSeconds);
    if (!notebook.saveDue) return;
    notebook.saveDue = false;
    // The page as drawn, before it is shown: the buffer being drawn holds it whole.
    PageSaver::save(WindowPicture::readBack(renderer.camera.letterbox()).png());
}

FrameSnapshot Game::snapshot(bool withCells) const {
    FrameSnapshot frame;
    frame.ready = ready;
    frame.playing = screen == Playing;
    frame.paused = controls.paused;
    frame.muted = memory.settings.muted;
    frame.fullScreen = memory.settings.fullScreen;
    frame.stream = static_cast<int>(controls.watch.state);
    frame.streams = streams;
    if (!world) return frame;
    frame.targetA = world->goals.targetIndexA;
    frame.targetB = world->goals.targetIndexB;
    frame.bredA = world->progress.bred[0];
    frame.bredB = world->progress.bred[1];
    const Population& population = world->population;
    const Camera& camera = renderer.camera;
    if (population.selected != nullptr) frame.selected = population.selected->serial;
    if (population.holding()) {
        const Cell& held = *population.selected;
        frame.held = held.serial;
        frame.heldAt.serial = held.serial;
        camera.toPicture(held.x, held.y, frame.heldAt.x, frame.heldAt.y);
        float anchorX = 0;
        float anchorY = 0;
        population.dragPlace(pointer.worldX, pointer.worldY, anchorX, anchorY);
        camera.toPicture(anchorX, anchorY, frame.anchorX, frame.anchorY);
        frame.anchored = true;
    }
    if (withCells) {
        frame.cells.reserve(population.cells.size());
        for (const auto& cell : population.cells) {
            FrameSnapshot::CellMiddle middle;
            middle.serial = cell->serial;
            camera.toPicture(cell->x, cell->y, middle.x, middle.y);
            frame.cells.push_back(middle);
        }
    }
    return frame;
}
