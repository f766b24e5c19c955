// GlassCase: keeps the organelles of the two specimens moving.
#include "sim/glass_case.h"

#include "sim/world.h"

void GlassCase::update(float dt) {
    // The specimens only stir their organelles: they never grow, swim or breed.
    if (specimenA) specimenA->moveOrganelles(dt);
    if (specimenB) specimenB->moveOrganelles(dt);
}
