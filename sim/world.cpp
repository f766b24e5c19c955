// World: builds the simulation's state in the order of its draws and runs its frame.
#include "sim/world.h"

World::World()
    : backWater(50.0f, -50.0f, 75.0f, 0.0f, -30.0f, 2.0f, 100, 0.3f, false),
      frontWater(35.0f, -50.0f, 60.0f, 15.0f, -15.0f, 8.0f, 10, -1.0f, true) {
    population.goals = &goals;
    // The population tells the progress and its record of every birth; both live as long as the world.
    population.onBirth = [this](const Cell& child, const Cell& parent, const Cell& partner) {
        progress.noteBirth(child, parent, partner, goals);
        progress.record.noteBirth(child, parent, partner, goals, progress);
    };
}

void World::spawnFirstCells() {
    for (int i = 0; i < firstCells; ++i) population.spawnRandomCell();
}

void World::chooseTargets() {
    glassCase.showTargets(goals);
    // The first cells came before there were targets to match: they are matched now, as
    // every later newcomer is when it comes. Matching draws nothing.
    for (const auto& cell : population.cells) {
        cell->matchesTargetA = false;
        cell->matchesTargetB = false;
        goals.matchTargets(*cell);
    }
}

void World::update(float dt) {
    progress.beginFrame(dt, population);
    population.update(dt);
    glassCase.update(dt);
    frontWater.update(dt);
    backWater.update(dt);
    // Feedback only, after the simulation's own steps: it reads them and changes nothing.
    progress.update(dt, population);
}
