// Picking a cell under the pointer and dragging the selected one.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/population.h"
#include "population_fixtures.h"

namespace {

// Places grown cells at known spots, then picks and drags with made-up pointer positions. Picking
// sets or clears the selected cell, and dragging moves that cell by way of an anchor which the
// first drag stores and a reset drops. The order matters: a drag without a selection does nothing,
// and the first one after a reset moves nothing.
TEST(PopulationPick, BoxIsStrictOnAllFourSides) {
    Population population;
    Cell& cell = addGrownCell(population, 10.0f, 20.0f);
    cell.shape = 1.5f;  // half-height 6
    cell.scale = 0.3f;  // scale and heading do not shrink or turn the box
    cell.heading = 45.0f;
    struct Case {
        float x, y;
        bool picked;
    };
    // The box is 4 to each side and 6 up and down, so its edges lie at x 6 and 14 and y 14 and 26.
    // A point on an edge misses, and the nearest float inside it hits.
    const Case cases[] = {
        {10.0f, 20.0f, true},
        {6.0f, 20.0f, false}, {14.0f, 20.0f, false},
        {10.0f, 14.0f, false}, {10.0f, 26.0f, false},
        {std::nextafter(6.0f, 10.0f), 20.0f, true}, {std::nextafter(14.0f, 10.0f), 20.0f, true},
        {10.0f, std::nextafter(14.0f, 20.0f), true}, {10.0f, std::nextafter(26.0f, 20.0f), true},
        {13.9f, 25.9f, true}, {13.9f, 26.1f, false},
    };
    for (const Case& c : cases) {
        // Selecting the cell beforehand makes a miss prove that picking clears the old selection.
        population.selected = &cell;
        population.pick(c.x, c.y);
        EXPECT_EQ(population.selected, c.picked ? &cell : nullptr) << "pointer at " << c.x << ", " << c.y;
    }
}

TEST(PopulationPick, OlderCellWinsWhereBoxesOverlap) {
    Population population;
    Cell& older = addGrownCell(population, 0.0f, 30.0f);
    Cell& newer = addGrownCell(population, 3.0f, 30.0f);
    // The boxes span x -4 to 4 and -1 to 7, so 2 lies in both, 5 only in the newer and 20 in
    // neither.
    population.pick(2.0f, 30.0f);
    EXPECT_EQ(population.selected, &older);
    population.pick(5.0f, 30.0f);
    EXPECT_EQ(population.selected, &newer);
    population.pick(20.0f, 30.0f);
    EXPECT_EQ(population.selected, nullptr);
}

TEST(PopulationDrag, KeepsTheOffsetFromWhereTheDragBegan) {
    Population population;
    Cell& cell = addGrownCell(population, 10.0f, 20.0f);
    population.pick(11.0f, 21.0f);
    ASSERT_EQ(population.selected, &cell);

    population.drag(11.0f, 21.0f);
    EXPECT_EQ(cell.x, 10.0f) << "the first drag only anchors";
    EXPECT_EQ(cell.y, 20.0f);
    EXPECT_EQ(population.dragAnchor->pointerX, 11.0f);
    EXPECT_EQ(population.dragAnchor->pointerY, 21.0f);
    EXPECT_EQ(population.dragAnchor->cellX, 10.0f);
    EXPECT_EQ(population.dragAnchor->cellY, 20.0f);

    cell.x = 0.0f;  // its own swimming between two events is overridden
    // The pointer has moved by 4 and 10 from the anchor, so the cell goes to 10 + 4 = 14 and 20 +
    // 10 = 30, wherever it swam meanwhile.
    population.drag(15.0f, 31.0f);
    EXPECT_EQ(cell.x, 14.0f);
    EXPECT_EQ(cell.y, 30.0f);
    EXPECT_EQ(population.dragAnchor->pointerX, 11.0f) << "the anchor stays for the whole drag";

    population.resetDrag();
    EXPECT_FALSE(population.dragAnchor.has_value());
    population.drag(0.0f, 0.0f);
    EXPECT_EQ(cell.x, 14.0f) << "a new drag anchors afresh";
    EXPECT_EQ(cell.y, 30.0f);
}

TEST(PopulationDrag, WithNothingSelectedLeavesTheAnchorAlone) {
    Population population;
    addGrownCell(population, 10.0f, 20.0f);
    population.drag(10.0f, 20.0f);
    EXPECT_FALSE(population.dragAnchor.has_value()) << "at rest";

    // None of these values matches the pointer or the cell, so an anchor taken anew would show.
    population.dragAnchor = Population::DragAnchor{1.0f, 2.0f, 3.0f, 4.0f};
    population.drag(10.0f, 20.0f);
    EXPECT_EQ(population.dragAnchor->pointerX, 1.0f) << "mid-drag";
    EXPECT_EQ(population.dragAnchor->pointerY, 2.0f);
    EXPECT_EQ(population.dragAnchor->cellX, 3.0f);
    EXPECT_EQ(population.dragAnchor->cellY, 4.0f);
    // Had the drag been applied, x would be 3 + (10 - 1) = 12.
    EXPECT_EQ(population.cellAt(0).x, 10.0f);
}

}  // namespace
