// Cell construction: the defaults, the choice of a wander point and the
// generation of organelles. Behaviour, mating and drawing live beside it.
#include "sim/cell.h"

#include <cmath>

#include "sim/random_draws.h"
#include "sim/vector_math.h"

namespace {
uint64_t lastSerial = 0;  // the serial of the latest cell made
}  // namespace

Cell::Cell() : serial(++lastSerial) {
    chooseWanderTarget();
}

void Cell::chooseWanderTarget() {
    wanderX = randomRange(-20.0f, 20.0f);
    wanderY = randomRange(20.0f, 50.0f);
    const double toward = radiansToDegrees(static_cast<float>(
        std::atan2(static_cast<double>(wanderY) - y, static_cast<double>(wanderX) - x)));
    // +270 turns the direction of travel into the heading that points the
    // cell's local +y axis (the one shape stretches) at the wander point.
    headingTarget = static_cast<float>(toward + 270.0);
    if (headingTarget > 360.0f) headingTarget = static_cast<float>(headingTarget - 360.0);
    if (headingTarget < 0.0f) headingTarget = static_cast<float>(headingTarget + 360.0);
}

void Cell::addOrganelles(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        Point2 offset;
        offset.y = randomRange(0.0f, 0.5f);
        offset.x = randomRange(0.0f, 0.5f);
        Point2 target;
        target.y = randomRange(0.0f, 0.5f);
        target.x = randomRange(0.0f, 0.5f);
        organelleOffsets.push_back(offset);
        organelleOffsetTargets.push_back(target);
        organelleAngles.push_back(randomRange(0.0f, 360.0f));
        organelleAngleTargets.push_back(randomRange(0.0f, 360.0f));
    }
}
