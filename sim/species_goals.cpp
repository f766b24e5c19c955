// SpeciesGoals: the table of target species, the two choosers and the match test.
#include "sim/species_goals.h"

#include <cmath>
#include <cstdlib>

#include "sim/random_draws.h"

namespace {
enum Column { Shape = 0, Red = 1, Green = 2, Blue = 3, Count = 4 };

// Draws a row, again and again while it equals the other target's row (-1 = none yet).
int32_t drawRow(int32_t avoid) {
    int32_t row = randomIndex(10);
    if (avoid != -1) {
        while (row == avoid) row = randomIndex(10);
    }
    return row;
}

// Records the row in the profile and builds the specimen that shows it.
std::unique_ptr<Cell> specimenFor(int32_t row, TargetProfile& profile, std::unique_ptr<Cell> cell) {
    const float* traits = targetTable[row];
    profile.organelleCount = traits[Count];
    profile.red = traits[Red];
    profile.green = traits[Green];
    profile.blue = traits[Blue];
    profile.shape = traits[Shape];

    cell->red = traits[Red];
    cell->green = traits[Green];
    cell->blue = traits[Blue];
    cell->addOrganelles(static_cast<int32_t>(traits[Count]));
    cell->shape = traits[Shape];
    return cell;
}

int closeTraits(const Cell& cell, const TargetProfile& target) {
    int close = 0;
    for (uint32_t mask = SpeciesGoals::closeTraitMask(cell, target); mask != 0; mask >>= 1) close += mask & 1u;
    return close;
}
}  // namespace

const float targetTable[10][5] = {
    // shape, red, green, blue, organelle count
    {1.5f, 1.0f, 0.0f, 0.0f, 3.0f},
    {0.8f, 0.0f, 1.0f, 0.0f, 3.0f},
    {1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {0.8f, 1.0f, 1.0f, 0.0f, 3.0f},
    {1.2f, 1.0f, 0.0f, 0.0f, 0.0f},
    {0.9f, 0.0f, 0.0f, 0.0f, 2.0f},
    {1.5f, 1.0f, 0.0f, 1.0f, 0.0f},
    {1.5f, 0.0f, 1.0f, 1.0f, 2.0f},
    {0.8f, 1.0f, 0.0f, 0.0f, 3.0f},
    {0.8f, 1.0f, 0.0f, 1.0f, 2.0f},
};

std::unique_ptr<Cell> SpeciesGoals::chooseTargetA() {
    auto cell = std::make_unique<Cell>();  // its wander point comes before the row
    targetIndexA = drawRow(targetIndexB);
    return specimenFor(targetIndexA, targetA, std::move(cell));
}

std::unique_ptr<Cell> SpeciesGoals::chooseTargetB() {
    auto cell = std::make_unique<Cell>();
    targetIndexB = drawRow(targetIndexA);
    return specimenFor(targetIndexB, targetB, std::move(cell));
}

// Differences are taken in double on the stored floats and compared with double
// thresholds, so a red of 0.9f is not within 0.1 of 1.
uint32_t SpeciesGoals::closeTraitMask(const Cell& cell, const TargetProfile& target) {
    auto within = [](float a, float b, double limit) {
        return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < limit;
    };
    const double organelles = cell.organelleCount();
    uint32_t mask = 0;
    if (std::fabs(organelles - static_cast<double>(target.organelleCount)) < nearBands[0]) mask |= 1u << 0;
    if (within(cell.red, target.red, nearBands[1])) mask |= 1u << 1;
    if (within(cell.green, target.green, nearBands[2])) mask |= 1u << 2;
    if (within(cell.blue, target.blue, nearBands[3])) mask |= 1u << 3;
    if (within(cell.shape, target.shape, nearBands[4])) mask |= 1u << 4;
    return mask;
}

double SpeciesGoals::bandDistance(const Cell& cell, const TargetProfile& target) {
    // The same differences as the close test, in the same order of traits.
    const double differences[traitCount] = {
        static_cast<double>(cell.organelleCount()) - static_cast<double>(target.organelleCount),
        static_cast<double>(cell.red) - static_cast<double>(target.red),
        static_cast<double>(cell.green) - static_cast<double>(target.green),
        static_cast<double>(cell.blue) - static_cast<double>(target.blue),
        static_cast<double>(cell.shape) - static_cast<double>(target.shape)};
    double sum = 0.0;
    for (int i = 0; i < traitCount; ++i) {
        const double inBands = differences[i] / nearBands[i];
        sum += inBands * inBands;
    }
    return std::sqrt(sum);
}

const TargetProfile* SpeciesGoals::chosenTarget(int target) const {
    if (target == 0) return targetIndexA != -1 ? &targetA : nullptr;
    return targetIndexB != -1 ? &targetB : nullptr;
}

void SpeciesGoals::matchTargets(Cell& cell) const {
    // Target A is tested first and wins when a cell is close to both.
    if (closeTraits(cell, targetA) >= closeTraitsForMatch) {
        cell.matchesTargetA = true;
        cell.matchesTargetB = false;
    } else if (closeTraits(cell, targetB) >= closeTraitsForMatch) {
        cell.matchesTargetA = false;
        cell.matchesTargetB = true;
    }
}
