// SpeciesGoals: the two target species of a run, drawn from a fixed table,
// and the test that marks newly spawned cells close to one of them.
#pragma once

#include <cstdint>
#include <memory>

#include "sim/cell.h"

struct TargetProfile {
    float organelleCount = 0.0f;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float shape = 0.0f;
};

// Ten rows of shape, red, green, blue, organelle count.
extern const float targetTable[10][5];

class SpeciesGoals {
public:
    int32_t targetIndexB = -1;  // row of targetTable, -1 = not chosen yet
    TargetProfile targetB;
    int32_t targetIndexA = -1;
    TargetProfile targetA;

    // One bit a trait close to the target, in the order organelles, red, green,
    // blue, shape (bit 0 .. 4). Reads the cell only: no mark, no draw.
    static uint32_t closeTraitMask(const Cell& cell, const TargetProfile& target);
    static constexpr int traitCount = 5;
    static constexpr int closeTraitsForMatch = 3;  // of traitCount
    // How far a trait may be from the target's and still be close, in the trait's own
    // unit (organelles, colour 0..1, stretch); a trait is close strictly inside its band.
    static constexpr double nearBands[traitCount] = {2.0, 0.1, 0.1, 0.1, 0.2};
    // The distance to the target over all five traits, each difference measured in its
    // band: sqrt of the sum of (difference / band)^2. 0 is the target itself; a cell
    // close in every trait is below sqrt(5). Reads the cell only.
    static double bandDistance(const Cell& cell, const TargetProfile& target);

    // Target 0 (A) or 1 (B), or null while that target is not chosen.
    const TargetProfile* chosenTarget(int target) const;

    std::unique_ptr<Cell> chooseTargetA();
    std::unique_ptr<Cell> chooseTargetB();  // never the row of target A
    void matchTargets(Cell& cell) const;
};
