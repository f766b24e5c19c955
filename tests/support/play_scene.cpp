// The play field for drawing tests and the frame benchmark.
#include "support/play_scene.h"

#include <GL/gl.h>

#include <cstdio>

#include "game/game.h"
#include "game/game_state.h"
#include "render/view_mask.h"
#include "sim/random_draws.h"
#include "sim/world.h"
#include "render/backdrop.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "render/camera.h"

namespace {

uint32_t fakeNow = 0;
Game::ElapsedMs realClock = nullptr;
// 16 ms a frame: the clock never caps, so no frame clears more than the game's would.
uint32_t sixtyFramesASecond() { return fakeNow += 16; }

// A small generator of our own, so that placing cells draws nothing from the game's.
unsigned placement = 1;
float uniform(float from, float to) {
    placement = placement * 1103515245u + 12345u;
    return from + (to - from) * static_cast<float>((placement >> 8) & 0xFFFF) / 65536.0f;
}

}  // namespace

bool preparePlayScene() {
    if (realClock == nullptr) realClock = Game::elapsedMs;
    Game::elapsedMs = sixtyFramesASecond;
    seedRandomForTesting(7);
    Game::setGlState();
    Camera::instance().reshape(1024, 768);

    Backdrop::instance().loadScreens();
    Backdrop::instance().setBounds(75, 50, 0, -50);
    sprites = std::make_unique<SpriteSet>();
    const bool mask = writeViewMask("images/inner_mask.png");
    chooseSpecimens(speciesGoals);
    gameState = Playing;
    const bool pictures = Backdrop::instance().titleList >= 0 && sprites->glass >= 0;
    return mask && pictures;
}

void populatePlayScene(int count, unsigned seed) {
    seedRandomForTesting(seed);
    placement = seed;
    population.selected = nullptr;
    population.cells.clear();
    for (int i = 0; i < count; ++i) {
        population.spawnRandomCell();
        Cell& cell = *population.cells.back();
        // Over the whole field and a little beyond, grown and facing any way.
        cell.x = uniform(-55.0f, 55.0f);
        cell.y = uniform(-5.0f, 80.0f);
        cell.scale = uniform(0.6f, 1.1f);
        cell.heading = uniform(0.0f, 360.0f);
    }
    if (!population.cells.empty()) population.selected = population.cells.front().get();
    // Bubbles start beyond the right edge: let them drift in, streaks included.
    for (int i = 0; i < 40; ++i) {
        frontWater.update(0.1f);
        backWater.update(0.1f);
    }
}

void drawPlayFrame() { Game::instance().frame(); }

void releasePlayScene() {
    if (realClock != nullptr) Game::elapsedMs = realClock;
    Game::release();
    gameState = Title;
    population.selected = nullptr;
    population.cells.clear();
    specimenA.reset();
    specimenB.reset();
    sprites.reset();
    ViewRegion& region = ViewRegion::instance();
    region.forgetMask();
    region.setPart(ViewRegion::Part::Everything);
    region.shortCuts = true;
}
