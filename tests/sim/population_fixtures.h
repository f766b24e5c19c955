// Test helpers for the population tests: hand-made cells and a replay of the
// random sequence.
#pragma once

#include <memory>

#include "sim/cell.h"
#include "sim/random_sequence.h"
#include "sim/population.h"
#include "sim/progress.h"
#include "sim/species_goals.h"

// A grown cell at (x, y). Its wander point is its own position, so in the next
// frame it draws a new one and neither swims nor drifts.
inline Cell& addGrownCell(Population& population, float x, float y) {
    auto cell = std::make_unique<Cell>();
    cell->x = x;
    cell->y = y;
    cell->wanderX = x;
    cell->wanderY = y;
    cell->scale = 1.0f;
    cell->previousScale = 0.9f;
    cell->growing = false;
    population.cells.push_back(std::move(cell));
    return *population.cells.back();
}

// A newborn at (x, y), holding still in the next frame like the grown one.
inline Cell& addYoungCell(Population& population, float x, float y) {
    Cell& cell = addGrownCell(population, x, y);
    cell.scale = 0.0f;
    cell.previousScale = 0.0f;
    cell.growing = true;
    return cell;
}

// The frame's start as the game runs it, with the player's drag holding `held` (or
// nothing): the population's own selection and anchor, as a press leaves them.
inline void startPlayFrame(Progress& progress, float dt, Cell* held) {
    Population population;
    if (held != nullptr) {
        population.selected = held;
        population.drag(held->x, held->y);
    }
    progress.beginFrame(dt, population);
    population.selected = nullptr;
}

inline bool contains(const Population& population, const Cell* cell) {
    for (const auto& c : population.cells) {
        if (c.get() == cell) return true;
    }
    return false;
}

// The generator's sequence after seeding it with `seed`, read the way the random draws read it.
class Replay {
public:
    explicit Replay(unsigned seed) : sequence(seed) {}
    float range(float lo, float hi) {
        const int r = sequence.next() % 10000;
        return static_cast<float>(lo + r * static_cast<double>(0.0001f) *
                                           (static_cast<double>(hi) - lo));
    }
    int index(int n) { return sequence.next() % n; }
    void skip(int draws) {
        for (int i = 0; i < draws; ++i) sequence.next();
    }

private:
    RandomSequence sequence;
};

// Target A is row 0 of the table (long, red, three organelles), target B row 7
// (long, cyan, two organelles): they share shape and nearly the organelle count.
inline SpeciesGoals twoGoals() {
    SpeciesGoals goals;
    goals.targetIndexA = 0;
    goals.targetA = {3.0f, 1.0f, 0.0f, 0.0f, 1.5f};
    goals.targetIndexB = 7;
    goals.targetB = {2.0f, 0.0f, 1.0f, 1.0f, 1.5f};
    return goals;
}

