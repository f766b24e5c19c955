// A stream played from a script of input events on a clock of 16 ms a frame, the same
// through the game's core alone and through the whole game: the title, the instructions,
// play, a hover, a pick and a held drag, a pause, a new stream (from seed 6). Where the
// pick lands is read from the world (the first cell's middle), the same in every run of
// the same seed.
#pragma once

#include <cstdint>
#include <functional>

#include "game/game_core.h"
#include "render/camera.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/cell_hash.h"

// Every field of the world a step changes: the cells, the draws made since `drawsBefore`
// (randomDrawCountForTesting then), the clocks, the counts.
inline uint64_t worldHash(const GameCore& core, uint64_t drawsBefore) {
    uint64_t hash = 14695981039346656037ull;
    const World& world = *core.world;
    for (const auto& cell : world.population.cells) mixCell(hash, *cell);
    mix(hash, static_cast<uint32_t>(world.population.cells.size()));
    mix(hash, static_cast<uint32_t>(randomDrawCountForTesting() - drawsBefore));
    mixFloat(hash, static_cast<float>(world.progress.playSeconds));
    mix(hash, static_cast<uint32_t>(world.progress.bred[0]));
    mix(hash, static_cast<uint32_t>(world.progress.bred[1]));
    mix(hash, static_cast<uint32_t>(world.goals.targetIndexA));
    mix(hash, static_cast<uint32_t>(world.goals.targetIndexB));
    mix(hash, static_cast<uint32_t>(core.streams));
    return hash;
}

// Plays the script: `frame` runs one frame of whatever holds `core` (the clock has moved
// on 16 ms by then), `camera` maps the cell's middle to the pixel pressed.
inline void playScriptedStream(GameCore& core, const Camera& camera, const std::function<void()>& frame) {
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) frame();
    };
    core.newSeed = [] { return 6u; };
    Input& input = core.input;
    frames(3);  // the title
    input.key('\r');
    frames(2);  // the instructions
    input.press(Input::leftButton, 500, 400);
    input.release(Input::leftButton, 500, 400);
    frames(60);  // play
    // A hover, then a press on the first cell's middle, and a slow drag to the right.
    const Cell& first = *core.world->population.cells.front();
    double x = 0;
    double y = 0;
    camera.toPicture(first.x, first.y, x, y);
    input.move(static_cast<int>(x) - 30, static_cast<int>(y));
    frames(2);
    input.move(static_cast<int>(x), static_cast<int>(y));
    frames(1);
    input.press(Input::leftButton, static_cast<int>(x), static_cast<int>(y));
    frames(1);
    for (int step = 1; step <= 20; ++step) {
        input.move(static_cast<int>(x) + 3 * step, static_cast<int>(y) + step);
        frames(1);
    }
    frames(15);  // held still
    input.release(Input::leftButton, static_cast<int>(x) + 60, static_cast<int>(y) + 20);
    frames(30);
    input.key('p');  // a pause
    frames(20);
    input.key('p');
    frames(30);
    input.key('n');  // nothing bred yet: one N is a new stream
    frames(40);
}
