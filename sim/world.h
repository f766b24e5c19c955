// The process-wide objects of the simulation. They are defined together in
// world.cpp so that they are built in this order and destroyed in reverse.
#pragma once

#include <memory>

#include "sim/cell.h"
#include "sim/glass_case.h"
#include "sim/population.h"
#include "sim/progress.h"
#include "sim/species_goals.h"
#include "sim/water_layer.h"

extern Population population;
extern GlassCase glassCase;
extern SpeciesGoals speciesGoals;
extern WaterLayer backWater;   // many small bubbles and streaks, outside the view
extern WaterLayer frontWater;  // a few large bubbles, inside the view
// What the player has bred, shown beside the rules; reads the others, changes none.
extern Progress progress;

// The two target specimens shown in the glass case; made by the game's set-up,
// released when the window closes. Not members of the population.
extern std::unique_ptr<Cell> specimenA;
extern std::unique_ptr<Cell> specimenB;

// Draws both targets from `goals`, A first, and makes their specimens for the glass
// case: A in the upper slot at (40, 60), B in the lower at (40, 15), both at scale
// 1.2, each marked for its own target only.
void chooseSpecimens(SpeciesGoals& goals);
