// The target species: the table, the two choosers and the match test.
#include "sim/species_goals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/world.h"
#include "population_fixtures.h"

namespace {

TEST(SpeciesGoalsChoice, TargetsAreDistinctRowsDrawnInOrder) {
    int redraws = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        SpeciesGoals goals;
        seedRandomForTesting(seed);
        const std::unique_ptr<Cell> a = goals.chooseTargetA();
        const std::unique_ptr<Cell> b = goals.chooseTargetB();

        // Replay: wander point, row A, its organelles, wander point, row B until it differs.
        Replay replay(seed);
        replay.skip(2);
        const int rowA = replay.index(10);
        replay.skip(6 * static_cast<int>(targetTable[rowA][4]));
        replay.skip(2);
        int rowB = replay.index(10);
        while (rowB == rowA) {
            rowB = replay.index(10);
            ++redraws;
        }
        ASSERT_EQ(goals.targetIndexA, rowA);
        ASSERT_EQ(goals.targetIndexB, rowB);

        for (const auto& [row, profile, cell] : {std::tuple{rowA, goals.targetA, a.get()},
                                                 std::tuple{rowB, goals.targetB, b.get()}}) {
            const float* traits = targetTable[row];
            EXPECT_EQ(profile.shape, traits[0]);
            EXPECT_EQ(profile.red, traits[1]);
            EXPECT_EQ(profile.green, traits[2]);
            EXPECT_EQ(profile.blue, traits[3]);
            EXPECT_EQ(profile.organelleCount, traits[4]);
            EXPECT_EQ(cell->shape, traits[0]);
            EXPECT_EQ(cell->red, traits[1]);
            EXPECT_EQ(cell->green, traits[2]);
            EXPECT_EQ(cell->blue, traits[3]);
            EXPECT_EQ(cell->organelleCount(), static_cast<int>(traits[4]));
            EXPECT_EQ(cell->x, 0.0f);
            EXPECT_EQ(cell->y, 0.0f);
            EXPECT_EQ(cell->scale, 0.0f);
            EXPECT_FALSE(cell->matchesTargetA || cell->matchesTargetB);
        }
    }
    EXPECT_GT(redraws, 0) << "no seed exercised the redraw of a clashing row";
}

TEST(SpeciesGoalsChoice, TargetAAvoidsAnEarlierTargetB) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SpeciesGoals goals;
        seedRandomForTesting(seed);
        goals.chooseTargetB();
        goals.chooseTargetA();
        EXPECT_NE(goals.targetIndexA, goals.targetIndexB) << "seed " << seed;
    }
}

TEST(SpeciesGoalsChoice, TableHoldsTheTenSpecies) {
    const float expected[10][5] = {
        {1.5f, 1, 0, 0, 3}, {0.8f, 0, 1, 0, 3}, {1.0f, 0, 0, 1, 1}, {0.8f, 1, 1, 0, 3},
        {1.2f, 1, 0, 0, 0}, {0.9f, 0, 0, 0, 2}, {1.5f, 1, 0, 1, 0}, {1.5f, 0, 1, 1, 2},
        {0.8f, 1, 0, 0, 3}, {0.8f, 1, 0, 1, 2},
    };
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(targetTable[row][column], expected[row][column]) << row << ", " << column;
        }
    }
}

// A cell with the given traits; organelles are real, so the count is what drawing sees.
std::unique_ptr<Cell> cellWith(int organelles, float red, float green, float blue, float shape) {
    auto cell = std::make_unique<Cell>();
    cell->addOrganelles(organelles);
    cell->red = red;
    cell->green = green;
    cell->blue = blue;
    cell->shape = shape;
    return cell;
}

class SpeciesGoalsMatch : public ::testing::Test {
protected:
    void SetUp() override {
        seedRandomForTesting(3);
        goals.targetIndexA = 0;
        goals.targetA = {3.0f, 1.0f, 0.0f, 0.0f, 1.5f};  // count, red, green, blue, shape
        goals.targetIndexB = 7;
        goals.targetB = {2.0f, 0.0f, 1.0f, 1.0f, 1.5f};
    }
    SpeciesGoals goals;
};

TEST_F(SpeciesGoalsMatch, ThreeCloseTraitsMatchAndTwoDoNot) {
    // Far from B in every case: green 0.5 and blue 0.5 are far from 1.
    struct Case {
        const char* what;
        int organelles;
        float red, green, blue, shape;
        bool matchesA;
    };
    const Case cases[] = {
        {"all five", 3, 1.0f, 0.0f, 0.0f, 1.5f, true},
        {"count, red, shape", 4, 0.95f, 0.5f, 0.5f, 1.35f, true},
        {"red, green, blue", 9, 1.05f, 0.05f, 0.05f, 0.5f, true},
        {"red 0.91 is close", 9, 0.91f, 0.05f, 0.5f, 1.4f, true},
        {"red 0.9 is not", 9, 0.9f, 0.05f, 0.5f, 1.4f, false},
        {"two only", 3, 1.0f, 0.5f, 0.5f, 0.5f, false},
        {"count two away is not close", 1, 1.0f, 0.5f, 0.5f, 1.5f, false},
        {"count one away is close", 2, 1.0f, 0.5f, 0.5f, 1.5f, true},
        {"shape 0.2 away is not close", 9, 1.0f, 0.0f, 0.5f, 1.7f, false},
        {"shape 0.19 away is close", 9, 1.0f, 0.0f, 0.5f, 1.69f, true},
    };
    for (const Case& c : cases) {
        auto cell = cellWith(c.organelles, c.red, c.green, c.blue, c.shape);
        goals.matchTargets(*cell);
        EXPECT_EQ(cell->matchesTargetA, c.matchesA) << c.what;
        EXPECT_FALSE(cell->matchesTargetB) << c.what;
    }
}

TEST_F(SpeciesGoalsMatch, DifferenceIsTakenUnroundedAgainstDoubleLimits) {
    // With a red of 0.1f, these target reds put the difference just above 0.1
    // (yet below 0.1f), and just below 0.1 (yet rounding to 0.1f as a float).
    struct Case {
        float targetRed;
        bool close;
    };
    for (const Case c : {Case{3e-10f, false}, Case{1.5e-9f, true}}) {
        goals.targetA = {0.0f, c.targetRed, 0.0f, 0.0f, 1.0f};
        auto cell = cellWith(0, 0.1f, 0.5f, 0.5f, 1.0f);  // count and shape close, red decides
        goals.matchTargets(*cell);
        EXPECT_EQ(cell->matchesTargetA, c.close) << "target red " << c.targetRed;
    }
}

TEST_F(SpeciesGoalsMatch, TargetAIsTestedFirst) {
    // Close to A by count, red and shape; close to B by count, green, blue and shape.
    auto both = cellWith(2, 1.0f, 1.0f, 1.0f, 1.5f);
    both->matchesTargetB = true;
    goals.matchTargets(*both);
    EXPECT_TRUE(both->matchesTargetA);
    EXPECT_FALSE(both->matchesTargetB);

    auto onlyB = cellWith(2, 0.0f, 1.0f, 1.0f, 1.0f);
    onlyB->matchesTargetA = true;
    goals.matchTargets(*onlyB);
    EXPECT_FALSE(onlyB->matchesTargetA);
    EXPECT_TRUE(onlyB->matchesTargetB);

    auto neither = cellWith(9, 0.5f, 0.5f, 0.5f, 0.5f);
    neither->matchesTargetB = true;
    goals.matchTargets(*neither);
    EXPECT_FALSE(neither->matchesTargetA) << "a cell close to neither keeps its flags";
    EXPECT_TRUE(neither->matchesTargetB);
}

// The distance counts each trait in its own near band: one band off in one trait is 1,
// whichever the trait, and the bands add as the sides of a right angle.
TEST_F(SpeciesGoalsMatch, BandDistanceMeasuresEachTraitInItsNearBand) {
    struct Case {
        const char* what;
        int organelles;
        float red, green, blue, shape;
        double distance;
    };
    // Target A: 3 organelles, red 1, green 0, blue 0, shape 1.5.
    const Case cases[] = {
        {"the target itself", 3, 1.0f, 0.0f, 0.0f, 1.5f, 0.0},
        {"two organelles more: one band", 5, 1.0f, 0.0f, 0.0f, 1.5f, 1.0},
        {"green 0.1: one band", 3, 1.0f, 0.1f, 0.0f, 1.5f, 1.0},
        {"blue -0.1: one band", 3, 1.0f, 0.0f, -0.1f, 1.5f, 1.0},
        {"shape 0.2 short: one band", 3, 1.0f, 0.0f, 0.0f, 1.3f, 1.0},
        {"red 0.3 and eight organelles off: 3 and 4 bands", 11, 0.7f, 0.0f, 0.0f, 1.5f, 5.0},
        {"one band off in every trait", 1, 0.9f, 0.1f, 0.1f, 1.7f, std::sqrt(5.0)},
    };
    for (const Case& c : cases) {
        auto cell = cellWith(c.organelles, c.red, c.green, c.blue, c.shape);
        // The floats are a hair off their decimals: well within a millionth of a band.
        EXPECT_NEAR(SpeciesGoals::bandDistance(*cell, goals.targetA), c.distance, 1e-6) << c.what;
    }
}

TEST_F(SpeciesGoalsMatch, OnlyAChosenTargetIsGiven) {
    EXPECT_EQ(goals.chosenTarget(0), &goals.targetA);
    EXPECT_EQ(goals.chosenTarget(1), &goals.targetB);
    const SpeciesGoals unchosen;
    EXPECT_EQ(unchosen.chosenTarget(0), nullptr);
    EXPECT_EQ(unchosen.chosenTarget(1), nullptr);
}

TEST(SpeciesGoalsSetUpCells, AreTestedAgainstTwoAllZeroProfiles) {
    // Before the targets are chosen both profiles are zero, and no spawned shape is
    // below 0.8: a newcomer matches A when three of these hold.
    auto closeToZero = [](const Cell& cell) {
        const int close = (cell.organelleCount() <= 1) + (cell.red < 0.1f) +
                          (cell.green < 0.1f) + (cell.blue < 0.1f);
        return close >= 3;
    };
    int matched = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        seedRandomForTesting(seed);
        Population population;
        for (int i = 0; i < 5; ++i) population.spawnRandomCell();
        for (const auto& cell : population.cells) {
            EXPECT_EQ(cell->matchesTargetA, closeToZero(*cell)) << "seed " << seed;
            EXPECT_FALSE(cell->matchesTargetB) << "seed " << seed;
            matched += cell->matchesTargetA;
        }
    }
    EXPECT_GT(matched, 0) << "no newcomer came close to the zero profile";

    SpeciesGoals zero;
    auto dark = cellWith(1, 0.05f, 0.05f, 0.5f, 1.0f);
    zero.matchTargets(*dark);
    EXPECT_TRUE(dark->matchesTargetA);
    auto brightish = cellWith(2, 0.05f, 0.05f, 0.5f, 1.0f);
    zero.matchTargets(*brightish);
    EXPECT_FALSE(brightish->matchesTargetA);
}

}  // namespace
