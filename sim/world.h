// World: the whole state of the simulation, one value: the goals, the population, the
// glass case with both specimens, the two water layers and the player's progress. A
// game owns one; a new stream is a new World.
#pragma once

#include "sim/glass_case.h"
#include "sim/population.h"
#include "sim/progress.h"
#include "sim/species_goals.h"
#include "sim/water_layer.h"

class World {
public:
    // The members are built in this order. Only the water layers draw random numbers
    // here (the back water's bubbles first), and these are the first draws of a world.
    SpeciesGoals goals;  // no targets until chooseTargets
    Population population;
    GlassCase glassCase;
    WaterLayer backWater;   // many small bubbles and streaks, outside the view
    WaterLayer frontWater;  // a few large bubbles, inside the view
    // What the player has bred, shown beside the rules; reads the others, changes none.
    Progress progress;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The start of a stream, in the order of its draws: the first newcomers, then
    // the two targets and their specimens, against which the first newcomers are then
    // matched.
    static constexpr int firstCells = 5;
    void spawnFirstCells();
    void chooseTargets();

    // One frame of play, dt seconds: the progress clock, the population, the
    // specimens, the front and the back water, then the progress's own feedback.
    void update(float dt);
};
