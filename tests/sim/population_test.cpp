// The population's frame pass: updates, breeding, fading out, leaving and
// replacement, the ceiling, spawning and the selector animation.
#include "sim/population.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/world.h"
#include "population_fixtures.h"

namespace {

// Populations that a test builds for itself skip this set-up: they share the seeded generator but
// leave goals unset, so a case that needs targets has to use the fixture's own population.
class PopulationPass : public ::testing::Test {
protected:
    void SetUp() override {
        population.goals = &speciesGoals;
        seedRandomForTesting(7);
    }
    SpeciesGoals speciesGoals;
    // Declared after speciesGoals so that it is destroyed first: it holds a pointer to those
    // goals.
    Population population;
};

TEST_F(PopulationPass, ChildIsAppendedAndUpdatedInTheFrameItIsBorn) {
    Cell& first = addGrownCell(population, 0.0f, 30.0f);
    Cell& second = addGrownCell(population, 1.0f, 30.0f);
    // A cell can breed only with one that already has a partner index. Setting it here lets first
    // breed in its own update, so second's update comes later in the same pass and must find it no
    // longer ready.
    second.partnerIndex = 0.0f;  // chosen in an earlier frame

    population.update(0.1f);

    ASSERT_EQ(population.size(), 3);
    const Cell& child = population.cellAt(2);
    // Growth is half a scale unit a second, so 0.1 s gives 0.05. A pass that fixed its end before
    // the birth would leave the child at 0.
    EXPECT_FLOAT_EQ(child.scale, 0.05f) << "the child grew in its first frame";
    EXPECT_EQ(first.childrenBred, 1);
    EXPECT_EQ(second.childrenBred, 1) << "the second parent is not ready again in the same frame";
    EXPECT_FALSE(child.matchesTargetA || child.matchesTargetB);
}

TEST_F(PopulationPass, ReplacementTakesTheLeaverCountAndIsUpdatedAtOnce) {
    struct Case {
        int children;
        bool dying;
    };
    // The second case is a parent that has had both its children: the count of two passes to the
    // newcomer, the dying flag does not.
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        Population local;
        Cell& leaver = addGrownCell(local, -60.0f, 30.0f);
        leaver.childrenBred = c.children;
        leaver.dying = c.dying;  // scale 1: nowhere near fading out
        addYoungCell(local, 0.0f, 30.0f);

        local.update(0.1f);

        ASSERT_EQ(local.size(), 2) << "children " << c.children;
        EXPECT_FALSE(contains(local, &leaver));
        // Removing the leaver moves the newborn from index 1 to 0, and the replacement is appended
        // behind it, at index 1.
        const Cell& fresh = local.cellAt(1);
        EXPECT_EQ(fresh.childrenBred, c.children);
        EXPECT_FALSE(fresh.dying);
        EXPECT_FLOAT_EQ(fresh.scale, 0.05f) << "updated in the frame it arrived";
        EXPECT_FLOAT_EQ(fresh.breedingClock, 0.1f) << "its clock runs since it counts children";
        // Entry is at x = 35 or more, and one frame of drifting cannot bring the cell down to 30.
        EXPECT_GT(fresh.x, 30.0f);
    }
}

// Removing a cell moves the next one into its slot, so the pass must look at the same index again.
// With the fading cell at 0, the newborn from index 1 lands there and would stay at scale 0 if the
// index moved on.
TEST_F(PopulationPass, EveryCellIsUpdatedAfterARemoval) {
    // Fading cells in each position, the last one included.
    for (int fading = 0; fading < 3; ++fading) {
        Population local;
        Cell* cells[3];
        for (int i = 0; i < 3; ++i) {
            cells[i] = i == fading ? &addGrownCell(local, 10.0f * i, 30.0f)
                                   : &addYoungCell(local, 10.0f * i, 30.0f);
        }
        cells[fading]->dying = true;
        cells[fading]->scale = 0.1f;

        local.update(0.05f);

        ASSERT_EQ(local.size(), 2) << "fading cell at " << fading;
        for (int i = 0; i < 2; ++i) {
            // One update of 0.05 s grows a newborn by exactly 0.025; a skipped cell would show 0
            // and one updated twice 0.05.
            EXPECT_FLOAT_EQ(local.cellAt(i).scale, 0.025f) << "survivor " << i << ", fading at " << fading;
        }
    }
}

TEST_F(PopulationPass, DyingCellGoesAtExactlyFivePercent) {
    // 0.1f - 0.05f is exactly 0.05f: the fading test sees the boundary value.
    ASSERT_EQ(static_cast<float>(0.1f - static_cast<double>(0.05f)), 0.05f);
    struct Case {
        float scale;
        bool removed;
    };
    // The second scale is the next float above 0.1f, which ends the frame just over 0.05 and so
    // keeps the cell. Together the cases pin the comparison as "at or below".
    for (const Case c : {Case{0.1f, true}, Case{std::nextafter(0.1f, 1.0f), false}}) {
        Population local;
        Cell& cell = addGrownCell(local, 0.0f, 30.0f);
        cell.dying = true;
        cell.scale = c.scale;
        local.update(0.05f);
        EXPECT_EQ(local.size(), c.removed ? 0 : 1) << "scale before the frame " << c.scale;
    }
}

TEST_F(PopulationPass, CellLeavesOnlyWhenLeftOfTheEdge) {
    // Both cells have their wander point at their own position, so they hold still and the edge
    // test sees exactly these x values. The edge itself, -50, still counts as inside.
    Cell& onEdge = addYoungCell(population, -50.0f, 30.0f);
    Cell& pastEdge = addYoungCell(population, std::nextafter(-50.0f, -100.0f), 30.0f);

    population.update(0.1f);

    ASSERT_EQ(population.size(), 2);
    EXPECT_EQ(&population.cellAt(0), &onEdge);
    EXPECT_EQ(onEdge.x, -50.0f);
    EXPECT_FALSE(contains(population, &pastEdge));
    EXPECT_GT(population.cellAt(1).x, 30.0f) << "the replacement enters on the right";
}

// Both reasons to go hold in this frame: the scale falls from 0.1 to 0.05 and x is past -50.
// Fading has to win, or a dead cell would bring in a newcomer.
TEST_F(PopulationPass, CellFadingLeftOfTheEdgeIsNotReplaced) {
    Cell& cell = addGrownCell(population, -60.0f, 30.0f);
    cell.dying = true;
    cell.scale = 0.1f;
    population.update(0.05f);
    EXPECT_EQ(population.size(), 0);
}

TEST_F(PopulationPass, RemovalClearsTheSelectionButNotTheDragAnchor) {
    Population fading;
    Cell& fader = addGrownCell(fading, 0.0f, 30.0f);
    fader.dying = true;
    fader.scale = 0.1f;
    Population leaving;
    Cell& leaver = addGrownCell(leaving, -60.0f, 30.0f);

    // The two ways out of the list, fading and leaving at the edge, must treat the selection
    // alike, so each gets the same checks.
    for (auto [local, cell] : {std::pair{&fading, &fader}, std::pair{&leaving, &leaver}}) {
        Cell& other = addYoungCell(*local, 20.0f, 30.0f);
        local->selected = cell;
        // Four different values, so that a swapped or overwritten field would show.
        local->dragAnchor = Population::DragAnchor{1.0f, 2.0f, 3.0f, 4.0f};
        local->update(0.05f);
        EXPECT_EQ(local->selected, nullptr);
        ASSERT_TRUE(local->dragAnchor.has_value());
        EXPECT_EQ(local->dragAnchor->pointerX, 1.0f);
        EXPECT_EQ(local->dragAnchor->pointerY, 2.0f);
        EXPECT_EQ(local->dragAnchor->cellX, 3.0f);
        EXPECT_EQ(local->dragAnchor->cellY, 4.0f);

        local->selected = &other;
        local->update(0.05f);
        EXPECT_EQ(local->selected, &other) << "a selection stays while its cell lives";
    }
}

TEST_F(PopulationPass, MarkedCellRefusedByAnUnmarkedPartnerStartsDying) {
    Cell& marked = addGrownCell(population, 0.0f, 30.0f);
    marked.matchesTargetB = true;
    // Having a partner index already, this cell can be tried by the marked one, which is updated
    // first. In its own update it finds the newborn 2 away and the marked cell 3 away, so it turns
    // to the newborn and makes no try itself.
    Cell& unmarked = addGrownCell(population, 3.0f, 30.0f);
    unmarked.partnerIndex = 2.0f;  // nearest to the newborn, which is not ready
    addYoungCell(population, 5.0f, 30.0f);

    population.update(0.05f);

    EXPECT_EQ(population.size(), 3) << "no child";
    EXPECT_TRUE(marked.dying) << "the cell that tried starts dying";
    EXPECT_EQ(marked.childrenBred, 0);
    EXPECT_FALSE(unmarked.dying);
    EXPECT_EQ(unmarked.childrenBred, 0);
}

TEST_F(PopulationPass, PartnerIndexNamingNoOtherCellIsSkipped) {
    // A lone cell keeps the index of an earlier, longer list; none of these may be read.
    const float indices[] = {0.0f, -0.5f, 1.0f, 5.0f, -2.0f, 1e9f, -1e9f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    // 0 names the cell itself, -0.5 would become 0 if simply cut to an int, and 1 is just past the
    // end of a one-cell list. Infinity and NaN have no defined conversion to int, so the range
    // check must come before the cast.
    for (const float index : indices) {
        Population local;
        Cell& cell = addGrownCell(local, 0.0f, 30.0f);
        cell.partnerIndex = index;
        local.update(0.05f);
        ASSERT_EQ(local.size(), 1) << "partner index " << index;
        EXPECT_EQ(cell.childrenBred, 0) << "partner index " << index;
        EXPECT_FALSE(cell.dying) << "partner index " << index;
    }
}

// A population of `count` cells: newborns that cannot breed yet, spread over
// the left half, and a ready pair far from them on the right.
void fillWithReadyPair(Population& population, int count) {
    // Rows of 30, with x from -45 to -1.5, which keeps every newborn more than 30 units away from
    // the pair.
    for (int i = 0; population.size() < count - 2; ++i) {
        addYoungCell(population, -45.0f + 1.5f * static_cast<float>(i % 30),
                     2.0f + 2.0f * static_cast<float>(i / 30));
    }
    addGrownCell(population, 30.0f, 30.0f);
    Cell& second = addGrownCell(population, 31.0f, 30.0f);
    // The pair takes the last two places, so count - 2 is the index of the first of them.
    second.partnerIndex = static_cast<float>(count - 2);
}

TEST_F(PopulationPass, ReadyPairBreedsBelowTheCeiling) {
    fillWithReadyPair(population, Population::maxCells - 1);
    // With maxCells - 1 cells the pair sits at maxCells - 3 and maxCells - 2, and its child takes
    // the last free place.
    Cell& first = population.cellAt(Population::maxCells - 3);

    population.update(1.0f / 60.0f);

    EXPECT_EQ(population.size(), Population::maxCells);
    EXPECT_EQ(first.childrenBred, 1);
}

TEST_F(PopulationPass, ReadyPairDoesNotBreedAtTheCeiling) {
    fillWithReadyPair(population, Population::maxCells);
    Cell& first = population.cellAt(Population::maxCells - 2);
    Cell& second = population.cellAt(Population::maxCells - 1);
    first.matchesTargetB = true;  // even a refusal would change a parent
    // The leaver comes first in the list, so its place is free for a moment before the pair's
    // turn. The replacement must fill it at once, or the pair would find room and breed.
    Cell& leaver = population.cellAt(0);
    leaver.x = -60.0f;
    leaver.wanderX = -60.0f;

    population.update(1.0f / 60.0f);

    EXPECT_EQ(population.size(), Population::maxCells) << "the leaver was still replaced";
    EXPECT_FALSE(contains(population, &leaver));
    for (const Cell* parent : {&first, &second}) {
        EXPECT_EQ(parent->childrenBred, 0);
        EXPECT_EQ(parent->breedingClock, 0.0f);
        EXPECT_FALSE(parent->dying);
    }

    // Once a place is free again, the pair breeds.
    population.cellAt(0).dying = true;
    // At scale 0 the cell fades out in the next frame, and being inside the edge it is not
    // replaced. The count drops to maxCells - 1 and the child brings it back to maxCells.
    population.cellAt(0).scale = 0.0f;
    first.matchesTargetB = false;
    population.update(1.0f / 60.0f);
    EXPECT_EQ(population.size(), Population::maxCells);
    EXPECT_EQ(first.childrenBred, 1);
}

TEST_F(PopulationPass, SpawnDrawsInItsFixedOrder) {
    constexpr unsigned seed = 4242;
    seedRandomForTesting(seed);
    population.spawnRandomCell();
    population.spawnReplacementCell(2);

    // Each range or index call below uses up one draw, so the order of these checks is itself what
    // is tested. Moving one, or adding a draw to the spawn, shifts every value after it, the
    // second cell's included.
    Replay replay(seed);
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = population.cellAt(i);
        SCOPED_TRACE(i);
        replay.skip(2);  // the constructor's wander point, replaced below
        EXPECT_FLOAT_EQ(cell.blue, replay.range(0.0f, 1.0f));
        EXPECT_FLOAT_EQ(cell.green, replay.range(0.0f, 1.0f));
        EXPECT_FLOAT_EQ(cell.red, replay.range(0.0f, 1.0f));
        EXPECT_FLOAT_EQ(cell.shape, replay.range(0.8f, 1.5f));
        EXPECT_FLOAT_EQ(cell.y, replay.range(10.0f, 60.0f));
        EXPECT_FLOAT_EQ(cell.x, replay.range(0.0f, 20.0f) + 35.0f);
        EXPECT_FLOAT_EQ(cell.wanderY, replay.range(20.0f, 50.0f));
        EXPECT_FLOAT_EQ(cell.wanderX, replay.range(-20.0f, 10.0f));
        // Read before the skip, because the number of draws that follow depends on it: six for
        // each organelle, so 18 for three and none for zero.
        const int organelles = replay.index(4);
        EXPECT_EQ(cell.organelleCount(), organelles);
        replay.skip(6 * organelles);
        EXPECT_FLOAT_EQ(cell.heading, replay.range(0.0f, 360.0f));
        EXPECT_EQ(cell.childrenBred, i == 0 ? 0 : 2);
        EXPECT_EQ(cell.scale, 0.0f);
        EXPECT_TRUE(cell.growing);
        EXPECT_EQ(cell.partnerIndex, -1.0f);
    }
}

TEST_F(PopulationPass, SelectorSpinsAndPulses) {
    struct Case {
        float angle, scale;
        bool growing;
        float dt;
        float angleAfter, scaleAfter;
        bool growingAfter;
    };
    // The selector turns 125 degrees and changes its scale by 2.5 a second, so 0.1 s gives 12.5
    // and 0.25. From 359 the angle reaches 371.5 and wraps to 11.5. The scale is not clamped at
    // its limits: 17.4 goes on to 17.65 and only the direction flips, which is where the third
    // case starts.
    const Case cases[] = {
        {0.0f, 14.0f, true, 0.1f, 12.5f, 14.25f, true},
        {359.0f, 17.4f, true, 0.1f, 11.5f, 17.65f, false},  // wraps once; turns at 17.5
        {100.0f, 17.65f, false, 0.1f, 112.5f, 17.4f, false},
        {100.0f, 14.1f, false, 0.1f, 112.5f, 13.85f, true},  // turns at 14
    };
    for (const Case& c : cases) {
        // The population is empty, so the animation must run without any cells.
        Population local;
        local.selectorAngle = c.angle;
        local.selectorScale = c.scale;
        local.selectorGrowing = c.growing;
        local.update(c.dt);
        EXPECT_NEAR(local.selectorAngle, c.angleAfter, 1e-4) << "from " << c.angle;
        EXPECT_NEAR(local.selectorScale, c.scaleAfter, 1e-4) << "from " << c.scale;
        EXPECT_EQ(local.selectorGrowing, c.growingAfter) << "from " << c.scale;
    }
}

}  // namespace
