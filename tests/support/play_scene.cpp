// The play field for drawing tests and the frame benchmark.
#include "support/play_scene.h"

#include <GL/gl.h>

#include "platform/page_saver.h"
#include "platform/shell.h"
#include "render/camera_gl.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/plain_drawing.h"

PlayScene::PlayScene() : game([this] { return now += 16; }) {}

float PlayScene::uniform(float from, float to) {
    placement = placement * 1103515245u + 12345u;
    return from + (to - from) * static_cast<float>((placement >> 8) & 0xFFFF) / 65536.0f;
}

bool PlayScene::prepare() {
    Renderer& r = game.renderer;
    Renderer::setGlState();
    CameraGl::reshape(r.camera, 1024, 768);
    r.loadScreens();
    r.loadSprites();
    game.core.world = std::make_unique<World>();
    const bool mask = r.loadMask("images/inner_mask.png");
    // The same targets whatever the world drew before: the scenes' glowing cells and
    // texts stay as they are.
    seedRandomForTesting(7);
    game.core.world->chooseTargets();
    game.core.screen = GameState::Playing;
    return mask && r.backdrop.titleList >= 0 && r.sprites->glass >= 0;
}

void PlayScene::populate(int count, unsigned seed) {
    seedRandomForTesting(seed);
    placement = seed;
    Population& population = world().population;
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
        world().frontWater.update(0.1f);
        world().backWater.update(0.1f);
    }
}

void PlayScene::drawFrame() {
    game.frame();
    Shell::showFrame();
    // The notebook's page, when asked for, kept as the platform keeps it.
    if (!game.page.empty()) PageSaver::save(game.page);
}

void PlayScene::drawPlainly() {
    glPushMatrix();
    drawPlayPlainly(game.renderer, world());
    Shell::showFrame();
    glPopMatrix();
}
