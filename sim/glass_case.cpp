// GlassCase: makes the two specimens and keeps their organelles moving.
#include "sim/glass_case.h"

namespace {
constexpr float specimenScale = 1.2f;
}

void GlassCase::showTargets(SpeciesGoals& goals) {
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

void GlassCase::update(float dt) {
    // The specimens only stir their organelles: they never grow, swim or breed.
    if (specimenA) specimenA->moveOrganelles(dt);
    if (specimenB) specimenB->moveOrganelles(dt);
}
