// World: the start of a stream. The first cells are spawned before the targets are
// chosen; once they are, those cells glow as every later newcomer would, and matching
// them draws nothing, so the stream goes on as it would have.
#include "sim/world.h"

#include <gtest/gtest.h>

#include <bitset>

#include "sim/random_draws.h"
#include "support/random_control.h"

namespace {

// Whether the cell is close to the target in enough traits to glow for it.
bool closeEnough(const Cell& cell, const TargetProfile& target) {
    return std::bitset<SpeciesGoals::traitCount>(SpeciesGoals::closeTraitMask(cell, target)).count() >=
           SpeciesGoals::closeTraitsForMatch;
}

TEST(World, TheFirstCellsGlowForTheTargetsChosenAfterThem) {
    // Seed 2: the third and fourth cells are close to the lower target, the fifth to the upper.
    seedRandomForTesting(2);
    World world;
    world.spawnFirstCells();
    world.chooseTargets();
    ASSERT_EQ(world.population.size(), World::firstCells);
    const bool glowsA[World::firstCells] = {false, false, false, false, true};
    const bool glowsB[World::firstCells] = {false, false, true, true, false};
    for (int i = 0; i < World::firstCells; ++i) {
        SCOPED_TRACE(i + 1);
        const Cell& cell = world.population.cellAt(i);
        EXPECT_EQ(cell.matchesTargetA, glowsA[i]);
        EXPECT_EQ(cell.matchesTargetB, glowsB[i]);
        // As a newcomer's glow is decided: the upper target first.
        const bool a = closeEnough(cell, world.goals.targetA);
        EXPECT_EQ(cell.matchesTargetA, a);
        EXPECT_EQ(cell.matchesTargetB, !a && closeEnough(cell, world.goals.targetB));
    }
}

TEST(World, MatchingTheFirstCellsDrawsNothing) {
    for (unsigned seed : {2u, 10u, 16u}) {
        SCOPED_TRACE(seed);
        seedRandomForTesting(seed);
        World matched;
        matched.spawnFirstCells();
        matched.chooseTargets();
        const float next = randomRange(0.0f, 1.0f);

        // The same start with the targets shown and nothing matched.
        seedRandomForTesting(seed);
        World shown;
        shown.spawnFirstCells();
        shown.glassCase.showTargets(shown.goals);
        EXPECT_EQ(randomRange(0.0f, 1.0f), next);
        EXPECT_EQ(matched.goals.targetIndexA, shown.goals.targetIndexA);
        EXPECT_EQ(matched.goals.targetIndexB, shown.goals.targetIndexB);
    }
}

}  // namespace
