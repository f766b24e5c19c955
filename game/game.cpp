// Game: the frame clock, the one-time set-up (GL state, pictures, music, first
// cells, view mask, target specimens) and the fixed order of one frame.
#include "game/game.h"

#include <GL/gl.h>

#include <memory>

#include "platform/chime_player.h"
#include "game/game_state.h"
#include "game/hold_report.h"
#include "platform/music_player.h"
#include "game/setup_timer.h"
#include "platform/shell.h"
#include "render/view_mask.h"
#include "sim/target_marks.h"
#include "sim/world.h"
#include "platform/gl_profile.h"
#include "render/backdrop.h"
#include "render/glyph_text.h"
#include "render/sprite_drawing.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "render/still_layers.h"
#include "render/view_region.h"
#include "render/camera.h"
#include "game/pointer.h"

GameState gameState = Title;

namespace {

std::unique_ptr<Game> theGame;

constexpr double msToSeconds = 0.001;
constexpr double maxDt = 0.12;  // seconds; longer gaps (set-up, a stalled window) are cut to this

constexpr const char* maskFile = "images/inner_mask.png";

// Shows the title picture at once, while the rest of the set-up loads: the picture the
// first frame draws, over the whole viewport, leaving both matrices as they were (the
// title's list must exist: Backdrop::loadTitle). The frame clock does not tick: this
// is no frame of the game, only an early look.
void showTitleEarly() {
    // A title that failed gives way to the plain screen, which the first frame draws.
    if (Backdrop::instance().titleFailed) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginViewportSpace();
    // The title's unit quad onto the whole viewport, as the first frame places it
    // over the field; drawn opaque, like drawTitle.
    glScalef(2.0f, 2.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    callSprite(Backdrop::instance().titleList);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    endViewportSpace();
    Shell::showFrame();
}

}  // namespace

Game::ElapsedMs Game::elapsedMs = Shell::elapsedMs;

Game::Game() : lastTick(elapsedMs()) {}

Game& Game::instance() {
    if (!theGame) theGame.reset(new Game());
    return *theGame;
}

void Game::release() { theGame.reset(); }

void Game::tick() {
    nowTick = elapsedMs();
    // Unsigned arithmetic keeps the difference right when the counter wraps at 2^32 ms.
    const double seconds = static_cast<uint32_t>(nowTick - lastTick) * msToSeconds;
    if (seconds > maxDt) {
        dtSeconds = maxDt;
        Camera::instance().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        dtSeconds = seconds;
    }
    lastTick = nowTick;
}

void Game::setGlState() {
    if constexpr (GlProfile::fixedFunctionHints) {
        glShadeModel(GL_FLAT);
        glPolygonMode(GL_FRONT, GL_FILL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glClearDepth(1.0);
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
}

void Game::showTitle() {
    SetupTimer& timer = SetupTimer::instance();
    setGlState();
    timer.step("gl-state");
    Backdrop::instance().loadTitle();
    showTitleEarly();
    timer.step("title");
}

void Game::setUp() {
    showTitle();
    SetupTimer& timer = SetupTimer::instance();
    // Small, and wanted by the plain screen that stands in for a failed title.
    GlyphText::instance().load();
    Backdrop::instance().loadScreens();
    Backdrop::instance().setBounds(75, 50, 0, -50);
    timer.step("screens");
    MusicPlayer::instance().init();
    timer.step("music-init");
    MusicPlayer::instance().play("./audio/backgroundmusic.mp3");
    ChimePlayer::instance().load("./audio/chime.wav");
    ChimePlayer::finishInstance().load("./audio/finish.wav");
    timer.step("music-play");
    gameState = Title;
    sprites = std::make_unique<SpriteSet>();
    timer.step("sprites");
    for (int i = 0; i < 5; ++i) population.spawnRandomCell();
    writeViewMask(maskFile);
    timer.step("cells+mask");

    chooseSpecimens(speciesGoals);
    population.onBirth = [](const Cell& child, const Cell& parent, const Cell& partner) {
        progress.noteBirth(child, parent, partner, speciesGoals);
    };
    timer.step("specimens");

    ready = true;
}

void Game::update() {
    const float step = static_cast<float>(dtSeconds);
    // The held cell is put back under the pointer before the pass, so its partner
    // search starts from where the player holds it and the frame moves it one step at
    // most; placed after the pass instead, it would search from wherever it had swum.
    Pointer::instance().holdDrag();
    progress.beginFrame(step, population);
    population.update(step);
    HoldReport::instance().note(population);
    glassCase.update(step);
    frontWater.update(step);
    backWater.update(step);
    // Feedback only, after the simulation's own steps: it reads them and changes nothing.
    progress.update(step, population);
    // The finish rings its own chime; a first child bred in the same frame rings no other.
    const bool firstChild = progress.takeChime();
    if (progress.finish.takeChime()) {
        ChimePlayer::finishInstance().play();
    } else if (firstChild) {
        ChimePlayer::instance().play();
    }
}

// The reference: every sprite its own display list, every layer whole, each drawing
// step with its own state.
void Game::drawPlayPlainly() {
    Camera::instance().clear(GL_COLOR_BUFFER_BIT);
    Camera::instance().apply();

    // The stencil holds the view mask; nothing here ever writes to it.
    ViewRegion& region = ViewRegion::instance();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Inside);
    Backdrop::instance().drawBackground();
    frontWater.draw();
    population.draw();
    TargetMarks::draw(population);
    progress.drawSparkles();

    glStencilFunc(GL_NOTEQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Outside);
    backWater.draw();

    glDisable(GL_STENCIL_TEST);
    region.setPart(ViewRegion::Part::Everything);
    glassCase.draw();
    progress.drawCase(population.selected, speciesGoals);
    progress.finish.drawDoneSlots();
    progress.finish.drawBanner();
}

// The same picture from the still layers' copy and a few batches: one draw for the
// moving things inside the view, one outside, the glass and the specimens.
void Game::drawPlayBatched() {
    Camera::instance().apply();
    SpriteBatch& batch = SpriteBatch::instance();
    StillLayers::instance().draw(batch);

    ViewRegion& region = ViewRegion::instance();
    batch.begin();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Inside);
    frontWater.drawMoving(batch);
    population.drawInto(batch);
    // The symbols and sparkles are shapes of their own, drawn over the cells.
    batch.end();
    TargetMarks::draw(population);
    progress.drawSparkles();
    batch.begin();

    batch.flush();
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Outside);
    backWater.drawMoving(batch);

    batch.flush();
    glDisable(GL_STENCIL_TEST);
    region.setPart(ViewRegion::Part::Everything);
    glassCase.drawInto(batch);
    batch.end();
    progress.drawCase(population.selected, speciesGoals);
    progress.finish.drawDoneSlots();
    progress.finish.drawBanner();
}

void Game::frame() {
    glPushMatrix();
    ViewMask::instance().writeIfDue(Camera::instance().letterbox());
    if (++framesSinceMaskProbe >= ViewMask::probeFrames) {
        framesSinceMaskProbe = 0;
        ViewMask::instance().restoreIfLost(Camera::instance().letterbox());
    }
    tick();
    if (gameState == Title || gameState == Instructions) {
        // The screens are drawn under the modelview the reshape left, without the camera.
        Camera::instance().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (gameState == Title) {
            Backdrop::instance().drawTitle();
        } else {
            Backdrop::instance().drawInstructions();
        }
        Shell::showFrame();
        glPopMatrix();
        return;
    }

    if (ready) update();
    if (ViewRegion::instance().shortCuts) {
        drawPlayBatched();
    } else {
        drawPlayPlainly();
    }
    Shell::showFrame();
    glPopMatrix();
}
