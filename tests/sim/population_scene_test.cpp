// Scripted scenes on a seeded generator: a player drags one cell to another and
// watches them breed, refuse each other, fade and vanish.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/world.h"
#include "population_fixtures.h"

namespace {

constexpr float frameDt = 1.0f / 60.0f;

class PopulationScene : public ::testing::Test {
protected:
    void SetUp() override {
        population.goals = &speciesGoals;
        seedRandomForTesting(20240611);
        population.spawnRandomCell();
        population.spawnRandomCell();
        // Far apart while they grow, so that nothing happens before the player acts.
        population.cellAt(0).y = 12.0f;
        population.cellAt(1).y = 62.0f;
        for (const auto& cell : population.cells) {
            cell->matchesTargetA = false;
            cell->matchesTargetB = false;
        }
        first = &population.cellAt(0);
        second = &population.cellAt(1);
    }

    // Runs frames until both cells are grown; no birth may happen meanwhile.
    void growApart() {
        for (int frame = 0; frame < 240 && !(first->previousScale > 0.8f && second->previousScale > 0.8f);
             ++frame) {
            population.update(frameDt);
            ASSERT_EQ(population.size(), 2) << "frame " << frame;
        }
        ASSERT_GT(first->previousScale, 0.8f);
        ASSERT_GT(second->previousScale, 0.8f);
        ASSERT_GT(first->x, 10.0f) << "the scene needs room to the left";
        ASSERT_GT(second->x, 10.0f);
        const float dx = first->x - second->x;
        const float dy = first->y - second->y;
        ASSERT_GT(dx * dx + dy * dy, 50.0f) << "out of each other's reach until the drag";
    }

    // What the pointer does: hover over the selected cell, press, move so that it
    // lands `dx` to the right of the other cell, release.
    void dragNextTo(Cell& moved, const Cell& other, float dx) {
        population.pick(moved.x, moved.y);
        ASSERT_EQ(population.selected, &moved);
        population.drag(moved.x, moved.y);
        population.drag(other.x + dx, other.y);
        population.resetDrag();
    }

    SpeciesGoals speciesGoals;
    Population population;
    Cell* first = nullptr;
    Cell* second = nullptr;
};

TEST_F(PopulationScene, DraggedPairBreedsAndAParentFadesAfterItsSecondChild) {
    growApart();

    dragNextTo(*first, *second, 3.0f);
    population.update(frameDt);

    ASSERT_EQ(population.size(), 3) << "the pair breeds in the next frame";
    EXPECT_EQ(first->childrenBred, 1);
    EXPECT_EQ(second->childrenBred, 1);
    const Cell& child = population.cellAt(2);
    EXPECT_NEAR(child.x, (first->x + second->x) / 2, 0.5f);
    EXPECT_NEAR(child.y, (first->y + second->y) / 2, 0.5f);
    // Children are never matched, even against a target they come close to.
    Cell probe = child;
    speciesGoals.targetA = {static_cast<float>(child.organelleCount()), child.red, child.green,
                            child.blue, child.shape};
    speciesGoals.matchTargets(probe);
    ASSERT_TRUE(probe.matchesTargetA);
    EXPECT_FALSE(child.matchesTargetA || child.matchesTargetB);
    speciesGoals = SpeciesGoals{};

    // The player keeps the first parent next to the second until it has bred again.
    int frame = 0;
    for (; frame < 600 && first->childrenBred < 2; ++frame) {
        ASSERT_TRUE(contains(population, second)) << "frame " << frame;
        dragNextTo(*first, *second, 3.0f);
        population.update(frameDt);
        ASSERT_TRUE(contains(population, first)) << "frame " << frame;
    }
    ASSERT_EQ(first->childrenBred, 2) << "no second child within ten seconds";
    EXPECT_GE(frame, 5 * 60) << "a parent waits five seconds between children";
    EXPECT_TRUE(first->dying);
    EXPECT_FALSE(first->growing);

    // It fades while selected and vanishes with its selection; the anchor stays.
    population.pick(first->x, first->y);
    ASSERT_EQ(population.selected, first);
    population.drag(first->x, first->y);
    ASSERT_TRUE(population.dragAnchor.has_value());
    const float anchorX = population.dragAnchor->pointerX;
    int fading = 0;
    while (contains(population, first)) {
        ASSERT_LT(++fading, 120) << "still there after two seconds of fading";
        ASSERT_EQ(population.selected, first);
        population.update(frameDt);
    }
    EXPECT_GE(fading, 50) << "it shrinks by one scale unit a second";
    EXPECT_EQ(population.selected, nullptr);
    ASSERT_TRUE(population.dragAnchor.has_value());
    EXPECT_EQ(population.dragAnchor->pointerX, anchorX);
    population.drag(0.0f, 0.0f);  // nothing selected: nothing to move, nothing to read
}

TEST_F(PopulationScene, MarkedAndUnmarkedCellsNeverBreed) {
    first->matchesTargetB = true;
    growApart();
    dragNextTo(*first, *second, 3.0f);

    population.update(frameDt);

    // The dragged cell looked for its partner first, but the other had none yet:
    // the unmarked one tries in its own update, and it is the one that starts dying.
    EXPECT_EQ(population.size(), 2) << "no child";
    EXPECT_TRUE(second->dying);
    EXPECT_FALSE(first->dying);

    population.update(frameDt);
    EXPECT_EQ(population.size(), 2) << "no child";
    EXPECT_TRUE(first->dying) << "now the marked one tried";
    EXPECT_EQ(first->childrenBred, 0);
    EXPECT_EQ(second->childrenBred, 0);

    for (int frame = 0; frame < 120 && population.size() > 0; ++frame) {
        population.update(frameDt);
        ASSERT_LE(population.size(), 2) << "a refused pair never has a child";
    }
    EXPECT_EQ(population.size(), 0) << "both faded out";
}

}  // namespace
