// The process-wide objects of the simulation. Defined in this one file because
// only within a translation unit does C++ fix the order of construction: the
// water layers make the first random draws of the process, after the others exist.
#include "sim/world.h"

Population population;
GlassCase glassCase;
SpeciesGoals speciesGoals;
WaterLayer backWater(50.0f, -50.0f, 75.0f, 0.0f, -30.0f, 2.0f, 100, 0.3f, false);
WaterLayer frontWater(35.0f, -50.0f, 60.0f, 15.0f, -15.0f, 8.0f, 10, -1.0f, true);
Progress progress;

std::unique_ptr<Cell> specimenA;
std::unique_ptr<Cell> specimenB;

namespace {
constexpr float specimenScale = 1.2f;
}

void chooseSpecimens(SpeciesGoals& goals) {
    specimenA = goals.chooseTargetA();
    specimenB = goals.chooseTargetB();
    specimenA->x = 40.0f;
    specimenA->y = 60.0f;
    specimenB->x = 40.0f;
    specimenB->y = 15.0f;
    specimenA->scale = specimenScale;
    specimenB->scale = specimenScale;
    specimenA->matchesTargetA = true;
    specimenA->matchesTargetB = false;
    specimenB->matchesTargetA = false;
    specimenB->matchesTargetB = true;
}
