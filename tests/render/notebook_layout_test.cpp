// The notebook's layout and texts, without GL: play time written as minutes, the plot's
// span and ticks, the figures line, and a family tree that never crowds its own nodes.
#include "render/notebook_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/progress.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population_fixtures.h"

namespace {

// Seconds are cut, not rounded, so 59.99 stays 0:59 and 754.5 gives 12 minutes and 34 seconds. A
// negative time reads as zero, and minutes run on past an hour: 6000 seconds is 100:00.
TEST(NotebookLayoutTexts, PlayTimeIsMinutesAndWholeSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0.0, "0:00"},   {59.99, "0:59"},    {60.0, "1:00"},
                          {754.5, "12:34"}, {-3.0, "0:00"},    {6000.0, "100:00"}};
    for (const Case& c : cases) EXPECT_EQ(NotebookLayout::clock(c.seconds), c.text) << c.seconds;
}

// Every birth raises the bred figure, but only a child close enough to a target raises the counted
// one and fixes the time of the first.
TEST(NotebookLayoutTexts, FiguresCountEveryChildOfThePlayersAndTheFirstCounted) {
    seedRandomForTesting(3);
    const SpeciesGoals goals = twoGoals();
    Progress progress;
    Cell parent, partner;
    Cell far;  // like neither target
    far.red = 0.5f;
    Cell close;  // target A's traits
    close.addOrganelles(3);
    close.green = 0.0f;
    close.blue = 0.0f;
    close.shape = 1.5f;
    // With no child counted the line still has all three parts, the last in words instead of a
    // time.
    EXPECT_EQ(NotebookLayout::figures(progress.record), "CHILDREN BRED 0   COUNTED 0   FIRST COUNTED NOT YET");
    startPlayFrame(progress, 30.0f, &parent);
    progress.record.noteBirth(far, parent, partner, goals, progress);
    // The second argument is the frame's length, which adds to the play time: 30 + 65 = 95
    // seconds, hence 1:35 below. The far child born at 0:30 must not set that time.
    startPlayFrame(progress, 65.0f, &parent);
    progress.record.noteBirth(close, parent, partner, goals, progress);
    EXPECT_EQ(NotebookLayout::figures(progress.record), "CHILDREN BRED 2   COUNTED 1   FIRST COUNTED AT 1:35");
}

TEST(NotebookLayoutPlot, SpanIsWholeMinutesAndTicksStayFew) {
    struct Case {
        double playSeconds;
        double span;
        int step;  // minutes between labelled ticks
    };
    // The cases sit on both sides of each change of step. A span of 600 s has ten one-minute steps
    // and keeps them; 601 s rounds up to 660 s, eleven minutes, so the step becomes 2. Likewise
    // 1260 s is 21 minutes, too many for steps of 2, and 3060 s is 51, too many for steps of 5.
    const Case cases[] = {
        {0.0, 60.0, 1},       {59.0, 60.0, 1},      {60.0, 60.0, 1},    {61.0, 120.0, 1},
        {599.0, 600.0, 1},    {601.0, 660.0, 2},    {1200.0, 1200.0, 2}, {1201.0, 1260.0, 5},
        {3000.0, 3000.0, 5},  {3001.0, 3060.0, 10}, {36000.0, 36000.0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playSeconds);
        EXPECT_EQ(NotebookLayout::plotSpan(c.playSeconds), c.span);
        EXPECT_EQ(NotebookLayout::minuteStep(c.span), c.step);
        // Divided as doubles, so a part step counts: 21 minutes by 2 is 10.5 and would fail, where
        // whole numbers would give 10 and pass.
        EXPECT_LE(c.span / 60.0 / c.step, 10.0);
    }
    // The corners, and a point beyond either end kept on the plot.
    const NotebookLayout::Spot origin = NotebookLayout::plotSpot(0.0, 0.0, 120.0);
    EXPECT_EQ(origin.x, NotebookLayout::plotLeft);
    EXPECT_EQ(origin.y, NotebookLayout::plotBottom);
    // The full span and all five traits land exactly on the far corner; y grows downwards, so more
    // near traits means a smaller y.
    const NotebookLayout::Spot top = NotebookLayout::plotSpot(120.0, 5.0, 120.0);
    EXPECT_EQ(top.x, NotebookLayout::plotRight);
    EXPECT_EQ(top.y, NotebookLayout::plotTop);
    // Both values are out of range, 500 s of 120 and 7 traits of 5, and each is held at its own
    // edge.
    const NotebookLayout::Spot beyond = NotebookLayout::plotSpot(500.0, 7.0, 120.0);
    EXPECT_EQ(beyond.x, NotebookLayout::plotRight);
    EXPECT_EQ(beyond.y, NotebookLayout::plotTop);
}

// Each parent above its own two parents' middle, the child between its parents; no two
// discs or mark rows meet, and each generation's labels end above the next one's discs.
TEST(NotebookLayoutTree, NodesSitAsAFamilyTreeWithoutOverlapping) {
    for (int t = 0; t < BreedingRecord::targetCount; ++t) {
        SCOPED_TRACE(t);
        const NotebookLayout::Spot child = NotebookLayout::nodeSpot(t, 0, 0);
        const NotebookLayout::Spot parents[2] = {NotebookLayout::nodeSpot(t, 1, 0), NotebookLayout::nodeSpot(t, 1, 1)};
        EXPECT_FLOAT_EQ(child.x, (parents[0].x + parents[1].x) * 0.5f);
        for (int p = 0; p < 2; ++p) {
            // Parent p has its own parents at 2p and 2p + 1 in the next generation: 0 and 1 for
            // the first, 2 and 3 for the second.
            const NotebookLayout::Spot left = NotebookLayout::nodeSpot(t, 2, 2 * p), right = NotebookLayout::nodeSpot(t, 2, 2 * p + 1);
            EXPECT_FLOAT_EQ(parents[p].x, (left.x + right.x) * 0.5f);
        }
        for (int generation = 0; generation < 3; ++generation) {
            // Each generation back doubles the nodes: 1, 2, then 4.
            const int count = 1 << generation;
            for (int i = 0; i < count; ++i) {
                const NotebookLayout::Spot spot = NotebookLayout::nodeSpot(t, generation, i);
                const NotebookLayout::Spot firstMark = NotebookLayout::markSpot(spot, 0), lastMark = NotebookLayout::markSpot(spot, 4);
                // A spot is a mark's middle, so half a side is added to reach its edge. The first
                // and last of the five marks stand for the whole row.
                EXPECT_GE(firstMark.x - NotebookLayout::markSide / 2, NotebookLayout::sectionLeft[t]);
                EXPECT_LE(lastMark.x + NotebookLayout::markSide / 2, NotebookLayout::sectionLeft[t] + NotebookLayout::sectionWidth);
                EXPECT_GT(firstMark.y - NotebookLayout::markSide / 2, spot.y + NotebookLayout::nodeRadius) << "marks under the disc";
                // The baseline less the capitals' height is the top of the label, which must lie
                // below the marks' lower edge.
                EXPECT_GT(NotebookLayout::labelBaseline(spot) - NotebookLayout::smallText, firstMark.y + NotebookLayout::markSide / 2);
                // The last node of a row has no neighbour to its right. Ten glyphs at 0.83 take
                // 8.3 capital heights, so a distance of over 10 leaves a gap between labels.
                if (i + 1 < count) {
                    const NotebookLayout::Spot next = NotebookLayout::nodeSpot(t, generation, i + 1);
                    // The widest label, "BORN 99:59", fits between two neighbours: a glyph
                    // advances 0.83 of the capitals' height.
                    EXPECT_GT(next.x - spot.x, 10.0f * NotebookLayout::smallText);
                }
                // Older generations stand higher on the page, so a row's labels are held against
                // the discs of the generation after it, with 8 pixels to spare; the child's row
                // has none below.
                if (generation > 0) {
                    const NotebookLayout::Spot below = NotebookLayout::nodeSpot(t, generation - 1, 0);
                    EXPECT_LT(NotebookLayout::labelBaseline(spot) + 8.0f, below.y - NotebookLayout::nodeRadius);
                }
            }
        }
        // The child's label is the lowest of the tree, so it alone is checked against the top of
        // the legend's text.
        EXPECT_LT(NotebookLayout::labelBaseline(child) + 8.0f, NotebookLayout::legendBaseline - NotebookLayout::smallText);
    }
}

}  // namespace
