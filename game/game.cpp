// Game: the one-time set-up (GL state, pictures, view mask, the world's first cells and
// targets) and the fixed order of one frame: the core's rules first, then the drawing.
#include "game/game.h"

#include <GL/gl.h>

#include <utility>

#include "game/diagnostics.h"
#include "render/camera_gl.h"
#include "render/notebook_draw.h"
#include "render/title_choices_draw.h"
#include "render/notebook_layout.h"
#include "render/overlay_draw.h"
#include "render/window_picture.h"

namespace {
constexpr const char* maskFile = "images/inner_mask.png";
}  // namespace

Game::Game(ElapsedMs clock, Diagnostics* diagnostics) : core(std::move(clock)), diagnostics(diagnostics) {}

void Game::showTitle() {
    Renderer::setGlState();
    if (diagnostics) diagnostics->setupStep("gl-state");
    renderer.loadTitle();
    renderer.drawTitleEarly();
    if (diagnostics) diagnostics->setupStep("title");
}

void Game::setUp(const std::function<void()>& startSound) {
    renderer.loadScreens();
    if (diagnostics) diagnostics->setupStep("screens");
    // A game kept in full screen when it last ran starts there: the window's size is
    // then the screen's, and the camera no longer asks for its own.
    renderer.camera.fullScreen = core.memory.settings.fullScreen;
    if (startSound) startSound();
    if (diagnostics) diagnostics->setupStep("music-play");
    renderer.loadSprites();
    if (diagnostics) diagnostics->setupStep("sprites");
    core.setUp([this] {
        renderer.loadMask(maskFile);
        if (diagnostics) diagnostics->setupStep("cells+mask");
    });
    if (diagnostics) diagnostics->setupStep("specimens");
}

void Game::frame() {
    page.clear();
    core.frame(renderer.camera);
    glPushMatrix();
    renderer.beginFrame();
    if (core.asks.clearWindow) CameraGl::clear(renderer.camera, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (core.screen == GameState::Title) {
        // The screens are drawn under the modelview the reshape left, without the camera.
        renderer.drawTitle(core.ready ? core.titleLine() : std::string());
        const Settings& settings = core.memory.settings;
        if (core.asks.keepSettings) titleChoicesShown = true;
        if (titleChoicesShown || !settings.speed.atFull() || settings.calmMotion) {
            drawTitleChoices(renderer, settings.speed.percent, settings.calmMotion);
        }
    } else if (core.screen == GameState::Instructions) {
        renderer.drawInstructions();
    } else if (core.world) {
        const Overlay over = core.overlay();
        const bool calm = core.memory.settings.calmMotion;
        if (core.notebook.open) {
            // What lies over the field (the keys list, the sound's mark) lies over the page too.
            Overlay under;
            under.best = over.best;
            under.finishOffer = over.finishOffer;
            under.share = over.share;
            under.likenessPrompt = over.likenessPrompt;
            renderer.drawPlay(*core.world, under, calm);
            drawNotebookPage();
            drawOverlay(renderer, over);
        } else {
            renderer.drawPlay(*core.world, over, calm);
        }
    }
    glPopMatrix();
}

void Game::frameShown() {
    // The frame's snapshot is taken only for a report that reads it.
    if (diagnostics) diagnostics->endOfFrame(diagnostics->readsFrames() ? snapshot(false) : FrameSnapshot{});
}

void Game::drawNotebookPage() {
    drawNotebook(renderer, core.world->progress.record, core.world->progress.playSeconds,
                 core.touch ? NotebookLayout::touchText : NotebookLayout::keysText);
    if (!core.asks.savePage) return;
    // The page as drawn, before it is shown: the buffer being drawn holds it whole.
    page = WindowPicture::readBack(renderer.camera.letterbox()).png();
}

FrameSnapshot Game::snapshot(bool withCells) const {
    FrameSnapshot frame;
    frame.ready = core.ready;
    frame.playing = core.screen == GameState::Playing;
    frame.paused = core.controls.paused;
    frame.notebook = core.notebook.open;
    frame.muted = core.memory.settings.muted;
    frame.fullScreen = core.memory.settings.fullScreen;
    frame.speedPercent = core.memory.settings.speed.percent;
    frame.calmMotion = core.memory.settings.calmMotion;
    frame.stream = static_cast<int>(core.controls.watch.state);
    frame.streams = core.streams;
    const World* world = core.world.get();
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
        population.dragPlace(core.pointer.worldX, core.pointer.worldY, anchorX, anchorY);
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
