// GlassCase: the overlay over the whole field that shows the two target specimens.
#pragma once

#include <memory>

#include "sim/cell.h"
#include "sim/species_goals.h"

class GlassCase {
public:
    // The two target specimens, not members of the population; none until the
    // targets are chosen.
    std::unique_ptr<Cell> specimenA;  // the upper slot
    std::unique_ptr<Cell> specimenB;  // the lower slot

    // Draws both targets from `goals`, A first, and makes their specimens: A in the
    // upper slot at (40, 60), B in the lower at (40, 15), both at scale 1.2, each
    // marked for its own target only.
    void showTargets(SpeciesGoals& goals);
    void update(float dt);  // organelle motion of both specimens
};
