// Whole frames of Population::update for a fixed seed and clock: the grid's partner
// search, births told through onBirth, replacements at the left edge, deaths and a
// player's drag script (pick, drag, resetDrag) must come out bit for bit the same every
// run, and the same as the look at every cell. The stored hash holds for glibc's rand().
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "support/every_cell_search.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/population_fixtures.h"
#include "sim/world.h"
#include "support/cell_hash.h"
#include "support/fnv_hash.h"

namespace {

struct FramesRun {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the frames' states
    int births = 0;
    int newcomers = 0;      // cells that entered other than by birth, the first 40 aside
    int draggedFrames = 0;  // frames in which a drag placed a selected cell
};

// Every 120 frames the player picks one cell and, over the next 20 frames, drags it
// toward another, then lets go.
void playerStep(Population& population, int frame, float& pointerX, float& pointerY) {
    const int phase = frame % 120;
    if (phase == 60) {
        const Cell& cell = population.cellAt((frame / 120) % population.size());
        pointerX = cell.x;
        pointerY = cell.y;
        population.pick(pointerX, pointerY);
    } else if (phase > 60 && phase <= 80 && population.selected != nullptr) {
        const Cell& toward = population.cellAt((frame / 120 * 7 + 3) % population.size());
        const int left = 81 - phase;
        pointerX += (toward.x + 3.0f - pointerX) / static_cast<float>(left);
        pointerY += (toward.y - pointerY) / static_cast<float>(left);
        population.drag(pointerX, pointerY);
    } else if (phase == 81) {
        population.resetDrag();
    }
}

FramesRun runFrames(unsigned seed, int frames, bool searchEveryCell) {
    const SpeciesGoals goals = twoGoals();
    seedRandomForTesting(seed);
    Population population;
    population.goals = &goals;
    FramesRun run;
    population.onBirth = [&](const Cell& child, const Cell& /*parent*/, const Cell& /*partner*/) {
        ++run.births;
        mixCell(run.hash, child);
    };
    for (int i = 0; i < 40; ++i) population.spawnRandomCell();
    std::set<const Cell*> previous;  // the list after the last frame
    for (const auto& cell : population.cells) previous.insert(cell.get());

    const float steps[] = {0.016f, 0.017f, 0.033f, 0.12f, 0.008f, 0.05f, 0.0167f};
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        playerStep(population, frame, pointerX, pointerY);
        if (population.holding()) ++run.draggedFrames;
        const int birthsBefore = run.births;
        updatePopulation(population, steps[frame % 7], searchEveryCell);
        std::set<const Cell*> current;
        int arrived = 0;
        for (const auto& cell : population.cells) {
            current.insert(cell.get());
            arrived += previous.count(cell.get()) == 0 ? 1 : 0;
        }
        previous.swap(current);
        run.newcomers += arrived - (run.births - birthsBefore);
        mix(run.hash, static_cast<uint32_t>(population.size()));
        mixFloat(run.hash, population.selectorAngle);
        mixFloat(run.hash, population.selectorScale);
        if (frame % 100 == 99) {
            for (const auto& cell : population.cells) mixCell(run.hash, *cell);
        }
    }
    for (const auto& cell : population.cells) mixCell(run.hash, *cell);
    mix(run.hash, static_cast<uint32_t>(takeRandomForTesting()));  // where the shared sequence ended
    return run;
}

}  // namespace

TEST(PopulationDeterminism, SeededFramesGiveTheStoredHashEveryRunWithGridOrWithout) {
    const FramesRun first = runFrames(20240617u, 3000, false);
    const FramesRun second = runFrames(20240617u, 3000, false);
    const FramesRun everyCell = runFrames(20240617u, 3000, true);
    // The run must have bred, replaced leaving cells and carried dragged ones.
    EXPECT_GT(first.births, 20);
    EXPECT_GT(first.newcomers, 40);
    EXPECT_GT(first.draggedFrames, 100);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.hash, everyCell.hash) << "the grid and the look at every cell disagree";
    EXPECT_EQ(first.hash, 0xe8d4fe046911056full)
        << std::hex << first.hash << std::dec << " births " << first.births << " newcomers " << first.newcomers
        << " dragged frames " << first.draggedFrames;
}
