// The finish: it comes once, when the player has bred a child close to each target,
// with the play time in its banner; play and counting go on after it.
#include <gtest/gtest.h>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/finish.h"
#include "sim/progress.h"
#include "population_fixtures.h"

namespace {

struct TimeCase {
    double seconds;
    const char* shown;
};

TEST(FinishTime, WholeSecondsAsMinutesAndTwoDigitSeconds) {
    const TimeCase cases[] = {
        {0.0, "0:00"},    {0.999, "0:00"}, {5.0, "0:05"},     {59.999, "0:59"},  {60.0, "1:00"},
        {65.9, "1:05"},   {754.0, "12:34"}, {3599.5, "59:59"}, {3605.0, "60:05"}, {-3.0, "0:00"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(Finish::formatPlayTime(c.seconds), c.shown) << c.seconds << " s";
    Finish finish;
    EXPECT_EQ(finish.bannerText(), "") << "nothing to say before the finish";
    finish.finishedAt = 83.4;
    EXPECT_EQ(finish.bannerText(), "Both species bred in 1:23");
}

// A child of the given colour with its parents' organelle count; with twoGoals, red
// (1, 0, 1) and three organelles is close to the upper target only, cyan (0, 1, 1)
// with two to the lower one only, and magenta (1, 0.5, 1) with three and a long shape to both.
Cell& child(Population& population, float red, float green, int organelles, float shape = 1.0f) {
    Cell& cell = addGrownCell(population, 0.0f, 30.0f);
    cell.red = red;
    cell.green = green;
    cell.blue = 1.0f;
    cell.shape = shape;
    cell.addOrganelles(organelles);
    return cell;
}

class FinishOfPlay : public ::testing::Test {
protected:
    // A birth the player earned, after `seconds` of play in frames of 1/4 s.
    void playerBreeds(Cell& born, double seconds) {
        for (; seconds > 0.0; seconds -= 0.25) startPlayFrame(progress, 0.25f, &parent);
        progress.noteBirth(born, parent, partner, goals);
    }

    const SpeciesGoals goals = twoGoals();
    Population population;
    Cell parent, partner;
    Progress progress;
};

TEST_F(FinishOfPlay, ComesOnceWhenBothAreBredAndPlayGoesOn) {
    Cell& red = child(population, 1.0f, 0.0f, 3);
    Cell& cyan = child(population, 0.0f, 1.0f, 2);
    const uint64_t draws = randomDrawCountForTesting();

    playerBreeds(red, 40.0);
    playerBreeds(red, 10.0);
    progress.update(0.25f, population);
    EXPECT_FALSE(progress.finish.done()) << "only the upper target so far";
    EXPECT_FALSE(progress.finish.takeChime());

    playerBreeds(cyan, 15.0);
    ASSERT_TRUE(progress.finish.done());
    EXPECT_DOUBLE_EQ(progress.finish.finishedAt, 65.0);
    EXPECT_EQ(progress.finish.bannerText(), "Both species bred in 1:05");
    EXPECT_TRUE(progress.finish.bannerShowing());
    EXPECT_TRUE(progress.finish.takeChime());
    EXPECT_FALSE(progress.finish.takeChime()) << "one chime";
    EXPECT_TRUE(progress.takeChime()) << "the lower target's first child is still announced to the caller";

    // Play goes on: more children count, the finish and its time stay as they were.
    playerBreeds(cyan, 30.0);
    playerBreeds(red, 1.0);
    EXPECT_EQ(progress.bred[0], 3);
    EXPECT_EQ(progress.bred[1], 2);
    EXPECT_DOUBLE_EQ(progress.finish.finishedAt, 65.0);
    EXPECT_FALSE(progress.finish.takeChime());

    // The banner stays about five seconds.
    for (int i = 0; i < 19; ++i) progress.update(0.25f, population);
    EXPECT_TRUE(progress.finish.bannerShowing()) << "after 4.75 s";
    progress.update(0.25f, population);
    EXPECT_FALSE(progress.finish.bannerShowing()) << "after 5 s";
    EXPECT_TRUE(progress.finish.done()) << "the slots stay done";
    EXPECT_EQ(randomDrawCountForTesting(), draws);
}

TEST_F(FinishOfPlay, OneChildCloseToBothFinishesAtOnce) {
    Cell& magenta = child(population, 1.0f, 0.5f, 3, 1.5f);
    playerBreeds(magenta, 7.5);
    EXPECT_EQ(progress.bred[0], 1);
    EXPECT_EQ(progress.bred[1], 1);
    ASSERT_TRUE(progress.finish.done());
    EXPECT_EQ(progress.finish.bannerText(), "Both species bred in 0:07");
}

TEST_F(FinishOfPlay, TheStreamsChildrenNeverFinish) {
    Cell& red = child(population, 1.0f, 0.0f, 3);
    Cell& cyan = child(population, 0.0f, 1.0f, 2);
    playerBreeds(red, 1.0);
    for (int i = 0; i < 20; ++i) startPlayFrame(progress, 0.25f, nullptr);  // let go of 5 s ago
    progress.noteBirth(cyan, parent, partner, goals);
    EXPECT_EQ(progress.bred[1], 0);
    EXPECT_FALSE(progress.finish.done());
}

}  // namespace
