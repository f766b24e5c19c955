// Cell behaviour of one frame: growth, shrinking, the breeding clock, organelle
// motion, steering with the stream, turning and the search for a partner.
#include <cmath>
#include <limits>

#include "sim/cell.h"
#include "sim/random_draws.h"
#include "sim/vector_math.h"
#include "sim/population.h"

namespace {

constexpr double growthRate = 0.5;       // scale per second
constexpr double shrinkRate = 1.0;       // scale per second while dying
constexpr float arrivalReach = 0.1f;     // organelle and wander point arrival, per axis
constexpr double driftSpeed = 0.2f;      // organelle square units per second
constexpr double spinSpeed = 50.0;       // degrees per second
constexpr float spinReach = 0.1f;        // degrees
constexpr double swimSpeed = 5.0;        // world units per second
constexpr double streamSpeed = 8.0;      // world units per second, toward -x
constexpr double turnSpeed = 180.0;      // degrees per second
constexpr float headingReach = 0.2f;     // degrees

}  // namespace

void Cell::update(float dt, const Population& population) {
    advance(dt);
    findPartner(population);
}

void Cell::advance(float dt) {
    if (growing && scale < 1.0f) {
        previousScale = scale;
        scale = static_cast<float>(scale + growthRate * dt);
    }
    if (dying) scale = static_cast<float>(scale - shrinkRate * dt);
    if (childrenBred != 0) breedingClock = static_cast<float>(breedingClock + static_cast<double>(dt));

    moveOrganelles(dt);

    // Steering. The wander point drifts with the stream, so the stream moves
    // the whole picture left without bending the path toward the point.
    float dx = static_cast<float>(static_cast<double>(wanderX) - x);
    float dy = static_cast<float>(static_cast<double>(wanderY) - y);
    if (std::fabs(dx) <= arrivalReach && std::fabs(dy) <= arrivalReach) {
        chooseWanderTarget();
    } else {
        float dz = 0.0f;
        normalize3(dx, dy, dz);
        y = static_cast<float>(y + static_cast<double>(dy) * dt * swimSpeed);
        x = static_cast<float>(x + static_cast<double>(dx) * dt * swimSpeed - streamSpeed * dt);
        wanderX = static_cast<float>(wanderX - streamSpeed * dt);
    }

    // Turning follows the plain numeric order of the two angles, not the
    // shorter way round; the wrap only applies to a heading that moved.
    if (std::fabs(static_cast<double>(heading) - headingTarget) >= headingReach) {
        if (heading < headingTarget) {
            heading = static_cast<float>(heading + turnSpeed * dt);
        } else {
            heading = static_cast<float>(heading - turnSpeed * dt);
        }
        if (heading >= 360.0f) heading = static_cast<float>(heading - 360.0);
        if (heading <= 0.0f) heading = static_cast<float>(heading + 360.0);
    }
}

void Cell::moveOrganelles(float dt) {
    const size_t count = organelleOffsets.size();
    for (size_t i = 0; i < count; ++i) {
        Point2& offset = organelleOffsets[i];
        Point2& target = organelleOffsetTargets[i];
        float dx = static_cast<float>(static_cast<double>(target.x) - offset.x);
        float dy = static_cast<float>(static_cast<double>(target.y) - offset.y);
        if (std::fabs(dx) <= arrivalReach && std::fabs(dy) <= arrivalReach) {
            target.x = randomRange(0.0f, 0.5f);
            target.y = randomRange(0.0f, 0.5f);
        }
        // Still along the way to the old target. An organelle sitting exactly
        // on its old target has no direction and stays put for this frame.
        float dz = 0.0f;
        normalize3(dx, dy, dz);
        offset.x = static_cast<float>(offset.x + static_cast<double>(dx) * dt * driftSpeed);
        offset.y = static_cast<float>(offset.y + static_cast<double>(dy) * dt * driftSpeed);
    }
    for (size_t i = 0; i < count; ++i) {
        float& angle = organelleAngles[i];
        float& target = organelleAngleTargets[i];
        if (angle < target) {
            angle = static_cast<float>(angle + spinSpeed * dt);
        } else {
            angle = static_cast<float>(angle - spinSpeed * dt);
        }
        if (std::fabs(static_cast<double>(angle) - target) < spinReach) target = randomRange(0.0f, 360.0f);
    }
}

void Cell::findPartner(const Population& population) {
    const int32_t count = population.size();
    if (count < 2) return;
    // The nearest other cell; among equally near ones the later in the list.
    int32_t nearest = -1;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (int32_t k = 0; k < count; ++k) {
        const Cell& other = population.cellAt(k);
        if (&other == this) continue;
        const float squared = static_cast<float>(distanceSquared(x, y, other.x, other.y));
        if (squared <= nearestSquared) {
            nearest = k;
            nearestSquared = squared;
        }
    }
    partnerIndex = (nearest >= 0 && nearestSquared < partnerReachSquared) ? static_cast<float>(nearest) : -1.0f;
}
