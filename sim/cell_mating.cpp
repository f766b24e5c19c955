// Readiness and mating: the child inherits the mean of its parents' genes,
// position and organelle count, each with a small random variation.
#include "sim/cell.h"
#include "sim/random_draws.h"

namespace {

constexpr float grownScale = 0.8f;         // previousScale beyond which a cell may breed
constexpr float breedingPause = 5.0f;      // seconds between two children
constexpr float inheritedSpread = 0.25f;   // variation of every inherited value
constexpr int32_t childrenPerLife = 2;     // a parent fades after this many

bool unmarked(const Cell& cell) {
    return !cell.matchesTargetA && !cell.matchesTargetB;
}

// A cell of the second target species breeds only with marked cells.
bool refused(const Cell& a, const Cell& b) {
    return (a.matchesTargetB && unmarked(b)) || (unmarked(a) && b.matchesTargetB);
}

// Colour genes are inherited as their distance from full intensity.
float inheritColour(float a, float b) {
    const float centre = static_cast<float>(((1.0 - a) + (1.0 - b)) * 0.5);
    return static_cast<float>(1.0 - randomAround(centre, inheritedSpread));
}

float inheritMean(float a, float b) {
    return randomAround(static_cast<float>((static_cast<double>(a) + b) * 0.5), inheritedSpread);
}

void countChild(Cell& parent) {
    parent.childrenBred += 1;
    parent.breedingClock = 0.0f;
}

void fadeIfDone(Cell& parent) {
    if (parent.childrenBred >= childrenPerLife) {
        parent.dying = true;
        parent.growing = false;
    }
}

}  // namespace

bool Cell::readyToMate() const {
    return previousScale > grownScale && partnerIndex != -1.0f &&
           (childrenBred == 0 || breedingClock > breedingPause);
}

std::unique_ptr<Cell> Cell::mateWith(Cell& partner) {
    if (refused(*this, partner)) {
        dying = true;
        return nullptr;
    }
    auto child = std::make_unique<Cell>();
    // The order of the draws below is part of the behaviour: a seeded game
    // must breed the same children on every machine.
    child->blue = inheritColour(blue, partner.blue);
    child->green = inheritColour(green, partner.green);
    child->red = inheritColour(red, partner.red);
    child->shape = inheritMean(shape, partner.shape);
    child->y = inheritMean(y, partner.y);
    child->x = inheritMean(x, partner.x);
    child->chooseWanderTarget();
    child->heading = randomRange(0.0f, 360.0f);

    const int64_t total = static_cast<int64_t>(organelleCount()) + partner.organelleCount();
    int32_t mean = static_cast<int32_t>(total / 2);
    if (mean == 0) mean = 1;
    child->addOrganelles(randomJitter(mean, 1));

    countChild(*this);
    countChild(partner);
    fadeIfDone(*this);
    fadeIfDone(partner);
    return child;
}
