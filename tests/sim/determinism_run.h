// A seeded stream of cells stepped for thousands of frames through update, readiness
// and mating, hashed at the end: the determinism test and the web build's check
// (tests/tools/determinism_hash.cpp) run the same stream and expect the same hash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "sim/cell.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "support/cell_hash.h"
#include "support/fnv_hash.h"

// The hash of runStream(determinismSeed, determinismFrames), the same on every platform.
constexpr uint64_t storedDeterminismHash = 0x9c2cd74364becb3eull;
// The seed and the frame count both shape the stored hash, so changing either calls for a new
// stored value.
constexpr unsigned determinismSeed = 20240601u;
constexpr int determinismFrames = 3000;

namespace determinism {

// The counters describe what happened during the run and are not mixed into the hash.
struct StreamRun {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over every cell at the end
    int births = 0;
    int refusals = 0;
    int removed = 0;
    int finalCount = 0;
};

// The order of the draws is part of the hashed stream, so moving any line that draws changes each
// later value.
inline void spawn(Population& population, float x) {
    auto cell = std::make_unique<Cell>();
    cell->x = x;
    cell->y = randomRange(5.0f, 70.0f);
    cell->red = randomRange(0.0f, 1.0f);
    cell->green = randomRange(0.0f, 1.0f);
    cell->blue = randomRange(0.0f, 1.0f);
    cell->shape = randomRange(0.7f, 1.3f);
    // The constructor aimed the cell from (0, 0), so it needs a new target once x and y are set.
    cell->chooseWanderTarget();
    cell->heading = randomRange(0.0f, 360.0f);
    cell->addOrganelles(1 + randomIndex(5));
    // Mark 0 sets target A, 1 sets target B and other values set neither, so no cell starts with
    // both.
    const int32_t mark = randomIndex(6);
    cell->matchesTargetA = mark == 0;
    cell->matchesTargetB = mark == 1;
    population.cells.push_back(std::move(cell));
}

inline StreamRun runStream(unsigned seed, int frames) {
    seedRandomForTesting(seed);
    Population population;
    for (int i = 0; i < 40; ++i) spawn(population, randomRange(-45.0f, 45.0f));
    const float steps[] = {0.016f, 0.017f, 0.033f, 0.12f, 0.008f, 0.05f, 0.0167f};
    StreamRun run;
    for (int frame = 0; frame < frames; ++frame) {
        const float dt = steps[frame % 7];
        // The size is read again at each step, so a child appended in this frame is also updated
        // in it.
        for (int32_t i = 0; i < population.size(); ++i) {
            Cell& cell = population.cellAt(i);
            cell.update(dt, population);
            const int32_t k = static_cast<int32_t>(cell.partnerIndex);
            // Position -1 means no partner. The range check comes before cellAt, so an index past
            // the end is skipped.
            if (cell.partnerIndex == -1.0f || k == i || k >= population.size()) continue;
            Cell& partner = population.cellAt(k);
            // Births stop at 200 cells, and the pair is skipped without counting as a refusal.
            if (!cell.readyToMate() || !partner.readyToMate() || population.size() >= 200) continue;
            std::unique_ptr<Cell> child = cell.mateWith(partner);
            // mateWith can return null; that counts as a refusal and nothing enters the list.
            if (child) {
                population.cells.push_back(std::move(child));
                ++run.births;
            } else {
                ++run.refusals;
            }
        }
        // A dying cell stays until it has shrunk to 0.05, while one left of -50 goes at once.
        const auto gone = [](const std::unique_ptr<Cell>& cell) {
            return (cell->dying && cell->scale <= 0.05f) || cell->x < -50.0f;
        };
        const size_t before = population.cells.size();
        // Survivors keep their order, which matters because cells are updated and hashed in list
        // order.
        population.cells.erase(std::remove_if(population.cells.begin(), population.cells.end(), gone),
                               population.cells.end());
        run.removed += static_cast<int>(before - population.cells.size());
        while (population.size() < 40) spawn(population, 50.0f);
    }
    for (int32_t i = 0; i < population.size(); ++i) mixCell(run.hash, population.cellAt(i));
    mix(run.hash, static_cast<uint32_t>(takeRandomForTesting()));  // where the shared sequence ended
    run.finalCount = population.size();
    return run;
}

}  // namespace determinism
