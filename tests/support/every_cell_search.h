// The tests' partner search for the population's pass: every cell looks at every other
// cell (Cell::update), with no grid. The grid must find the very same partners.
#pragma once

#include "sim/population.h"
#include "sim/population_pass.h"

struct EveryCellSearch {
    void start(const Population&) {}
    void step(Population& population, int32_t i, float dt) { population.cellAt(i).update(dt, population); }
    void arrived(float, float) {}
    void removed(int32_t) {}
};

// One frame of the population's pass, through the grid or looking at every cell.
inline void updatePopulation(Population& population, float dt, bool searchEveryCell) {
    if (searchEveryCell) {
        EveryCellSearch search;
        population.updateWith(dt, search);
    } else {
        population.update(dt);
    }
}
