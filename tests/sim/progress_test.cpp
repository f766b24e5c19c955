// Progress: children of a real, seeded mating measured against both targets for
// display only; the counters, pulses, chimes and sparkles, which only the player's
// matings earn; and proof that none of it draws a random number or changes a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/progress.h"
#include "sim/world.h"
#include "population_fixtures.h"

namespace {

struct Genes {
    float red, green, blue, shape;
    int organelles;
};

Cell grownParent(const Genes& g) {
    Cell cell;
    cell.red = g.red;
    cell.green = g.green;
    cell.blue = g.blue;
    cell.shape = g.shape;
    cell.addOrganelles(g.organelles);
    cell.scale = 1.0f;
    cell.previousScale = 0.9f;
    cell.growing = false;
    cell.partnerIndex = 1.0f;
    return cell;
}

// Every field the rules read or write, as bytes, so that any change shows.
std::string fieldsOf(const Cell& c) {
    std::string bytes;
    auto add = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
    for (float f : {c.x, c.y, c.heading, c.headingTarget, c.wanderX, c.wanderY, c.red, c.green, c.blue,
                    c.shape, c.partnerIndex, c.breedingClock, c.previousScale, c.scale}) {
        add(&f, sizeof f);
    }
    add(&c.childrenBred, sizeof c.childrenBred);
    for (bool b : {c.growing, c.dying, c.matchesTargetA, c.matchesTargetB}) add(&b, sizeof b);
    add(c.organelleOffsets.data(), c.organelleOffsets.size() * sizeof(Point2));
    add(c.organelleOffsetTargets.data(), c.organelleOffsetTargets.size() * sizeof(Point2));
    add(c.organelleAngles.data(), c.organelleAngles.size() * sizeof(float));
    add(c.organelleAngleTargets.data(), c.organelleAngleTargets.size() * sizeof(float));
    return bytes;
}

struct ChildCase {
    const char* name;
    Genes parents;  // both parents alike
    unsigned seed;
    bool closeToA, closeToB;
};

// The child takes the parents' mean with up to 0.25 of variation on each gene, so
// alike parents give children on either side of the 0.1 and 0.2 thresholds.
const ChildCase childCases[] = {
    {"red parents, red child", {1.0f, 0.0f, 0.0f, 1.5f, 3}, 1, true, false},
    {"red parents, child too blue and green", {1.0f, 0.0f, 0.0f, 1.5f, 3}, 3, false, false},
    {"cyan parents, cyan child", {0.0f, 1.0f, 1.0f, 1.5f, 2}, 1, false, true},
    {"cyan parents, child too red-less and pale", {0.0f, 1.0f, 1.0f, 1.5f, 2}, 2, false, false},
    {"magenta parents, child close to both", {1.0f, 0.5f, 1.0f, 1.5f, 3}, 1, true, true},
    {"magenta parents, child close to the upper only", {1.0f, 0.5f, 1.0f, 1.5f, 3}, 2, true, false},
    {"grey round parents, child like neither", {0.5f, 0.5f, 0.5f, 0.9f, 0}, 1, false, false},
};

TEST(ProgressChildren, ClosenessOfRealChildrenAgreesWithTheMarkingRule) {
    const SpeciesGoals goals = twoGoals();
    for (const ChildCase& c : childCases) {
        SCOPED_TRACE(c.name);
        seedRandomForTesting(c.seed);
        Cell first = grownParent(c.parents);
        Cell second = grownParent(c.parents);
        std::unique_ptr<Cell> child = first.mateWith(second);
        ASSERT_NE(child, nullptr);

        bool close[Progress::targetCount];
        Progress::closeTargets(*child, goals, close);
        EXPECT_EQ(close[0], c.closeToA);
        EXPECT_EQ(close[1], c.closeToB);

        // The goals' own test on a copy: the upper target wins when both are close.
        Cell probe = *child;
        goals.matchTargets(probe);
        EXPECT_EQ(probe.matchesTargetA, c.closeToA);
        EXPECT_EQ(probe.matchesTargetB, c.closeToB && !c.closeToA);
    }
}

TEST(ProgressChildren, NotingABirthDrawsNothingAndChangesNoCell) {
    const SpeciesGoals goals = twoGoals();
    seedRandomForTesting(1);
    Cell first = grownParent(childCases[4].parents);
    Cell second = grownParent(childCases[4].parents);
    std::unique_ptr<Cell> child = first.mateWith(second);
    ASSERT_NE(child, nullptr);
    const std::string before[3] = {fieldsOf(first), fieldsOf(second), fieldsOf(*child)};
    const uint64_t draws = randomDrawCountForTesting();
    const unsigned probeSeed = 77;
    seedRandomForTesting(probeSeed);

    Progress progress;
    startPlayFrame(progress, 0.1f, &second);
    progress.noteBirth(*child, first, second, goals);
    Population population;
    progress.update(0.1f, population);
    EXPECT_EQ(Progress::likeness(*child, goals, 1), 0b11001u) << "organelles, blue and shape close";

    EXPECT_EQ(randomDrawCountForTesting(), draws);
    Replay replay(probeSeed);
    const int expected = replay.index(1 << 30);
    // No hidden draw either: the shared sequence is where the seed left it.
    EXPECT_EQ(takeRandomForTesting() % (1 << 30), expected);
    EXPECT_EQ(fieldsOf(first), before[0]);
    EXPECT_EQ(fieldsOf(second), before[1]);
    EXPECT_EQ(fieldsOf(*child), before[2]);
    EXPECT_EQ(progress.bred[0], 1);
    EXPECT_EQ(progress.bred[1], 1);
}

TEST(ProgressLikeness, OneMarkPerCloseTraitAndNoneForATargetNotChosen) {
    const SpeciesGoals goals = twoGoals();
    Cell cell;
    cell.addOrganelles(2);  // within 2 of both targets' counts
    cell.red = 0.95f;       // close to A's 1
    cell.green = 0.5f;      // close to neither
    cell.blue = 0.91f;      // close to B's 1: 0.09 off
    cell.shape = 1.3f;      // 0.2 off both 1.5: not close
    constexpr uint32_t organelles = 1u, red = 2u, blue = 8u;
    EXPECT_EQ(Progress::likeness(cell, goals, 0), organelles | red);
    EXPECT_EQ(Progress::likeness(cell, goals, 1), organelles | blue);
    cell.shape = 1.4f;
    EXPECT_EQ(Progress::likeness(cell, goals, 0), organelles | red | 16u);

    SpeciesGoals unchosen;
    EXPECT_EQ(Progress::likeness(cell, unchosen, 0), 0u);
    bool close[Progress::targetCount] = {true, true};
    Progress::closeTargets(cell, unchosen, close);
    EXPECT_FALSE(close[0] || close[1]) << "no target yet: nothing to be close to";
}

// A child close to the upper target only, in the population.
Cell& redChild(Population& population) {
    Cell& child = addGrownCell(population, 5.0f, 30.0f);
    child.red = 1.0f;
    child.green = 0.0f;
    child.addOrganelles(3);
    return child;
}

// A child the player bred, close to the upper target, with its sparkle.
class ProgressTimers : public ::testing::Test {
protected:
    void SetUp() override {
        startPlayFrame(progress, 0.0f, &parent);
        progress.noteBirth(child, parent, partner, goals);
        ASSERT_EQ(progress.sparkles.size(), 1u);
    }
    const SpeciesGoals goals = twoGoals();
    Population population;
    Cell& child = redChild(population);
    Cell parent, partner;
    Progress progress;
};

TEST_F(ProgressTimers, SparkleFollowsItsChildThenFadesWhereItWasLastSeen) {
    child.x = 4.0f;
    progress.update(0.5f, population);
    EXPECT_EQ(progress.sparkles[0].x, 4.0f);
    population.cells.clear();  // the child leaves; its address is not read again
    progress.update(0.5f, population);
    ASSERT_EQ(progress.sparkles.size(), 1u);
    EXPECT_EQ(progress.sparkles[0].x, 4.0f);
    EXPECT_EQ(progress.sparkles[0].child, 0u);
    progress.update(Progress::sparkleSeconds - 1.0f, population);
    EXPECT_TRUE(progress.sparkles.empty()) << "gone after its time";
}

// A child leaves and a newcomer is built in the very memory it had: the sparkle stays
// where the child was last seen and never jumps to the newcomer.
TEST_F(ProgressTimers, SparkleNeverFollowsANewCellAtADepartedChildsAddress) {
    child.x = 4.0f;
    progress.update(0.1f, population);
    ASSERT_EQ(progress.sparkles.size(), 1u);
    ASSERT_EQ(progress.sparkles[0].x, 4.0f);

    Cell* memory = population.cells.back().release();
    population.cells.pop_back();
    memory->~Cell();
    Cell* newcomer = new (memory) Cell();  // the same address, another cell
    population.cells.emplace_back(newcomer);
    newcomer->x = -20.0f;
    newcomer->y = 60.0f;
    ASSERT_EQ(population.cells.back().get(), &child) << "the address is reused";

    progress.update(0.1f, population);
    ASSERT_EQ(progress.sparkles.size(), 1u);
    EXPECT_EQ(progress.sparkles[0].x, 4.0f) << "the sparkle jumped to the newcomer";
    EXPECT_EQ(progress.sparkles[0].y, 30.0f);
    EXPECT_EQ(progress.sparkles[0].child, 0u);
}

// Which births count: a parent held now, or let go of at most 2 s before; never a
// mating of cells the player did not touch. The clock runs in exact binary steps.
struct GraceCase {
    const char* name;
    bool holdParent;     // the drag held the parent (else the partner)
    bool stillHeld;      // and still holds it at the birth
    double afterRelease; // seconds from the last frame that saw it held to the birth
    bool counts;
};

const GraceCase graceCases[] = {
    {"parent held at the birth", true, true, 0.0, true},
    {"partner held at the birth", false, true, 0.0, true},
    {"let go of just before this frame", true, false, 0.0, true},
    {"let go of 1.75 s before", true, false, 1.75, true},
    {"let go of exactly 2 s before", true, false, 2.0, true},
    {"partner let go of exactly 2 s before", false, false, 2.0, true},
    {"let go of 2.0625 s before", true, false, 2.0625, false},
    {"let go of 5 s before", true, false, 5.0, false},
};

TEST(ProgressPlayer, ABirthCountsOnlyWithAParentHeldOrLetGoOfWithinTwoSeconds) {
    const SpeciesGoals goals = twoGoals();
    for (const GraceCase& c : graceCases) {
        SCOPED_TRACE(c.name);
        Population population;
        Cell& child = redChild(population);
        Cell parent, partner;
        Cell& held = c.holdParent ? parent : partner;
        Progress progress;
        startPlayFrame(progress, 0.25f, &held);
        // Then at least one more frame; the time runs in steps of at most 1/4 s.
        double left = c.afterRelease;
        do {
            const double step = std::min(left, 0.25);
            startPlayFrame(progress, static_cast<float>(step), c.stillHeld ? &held : nullptr);
            left -= step;
        } while (left > 0.0);
        progress.noteBirth(child, parent, partner, goals);
        EXPECT_EQ(progress.bred[0], c.counts ? 1 : 0);
        EXPECT_EQ(progress.sparkles.size(), c.counts ? 1u : 0u);
        EXPECT_EQ(progress.takeChime(), c.counts);
    }
}

TEST(ProgressPlayer, TheStreamsOwnBirthsLeaveNoTrace) {
    const SpeciesGoals goals = twoGoals();
    Population population;
    Cell& child = redChild(population);
    Cell parent, partner, someoneElse;
    Progress progress;
    startPlayFrame(progress, 0.1f, nullptr);
    progress.noteBirth(child, parent, partner, goals);
    startPlayFrame(progress, 0.1f, &someoneElse);  // the player holds another cell
    progress.noteBirth(child, parent, partner, goals);
    progress.update(0.1f, population);
    EXPECT_EQ(progress.bred[0], 0);
    EXPECT_EQ(progress.bred[1], 0);
    EXPECT_TRUE(progress.sparkles.empty());
    EXPECT_LT(progress.pulseAge[0], 0.0f);
    EXPECT_FALSE(progress.takeChime());
}

// A seeded scene as the player plays it: two newcomers drift in, the player presses
// on one and holds it beside the other, as the game re-applies a held drag at each
// frame's start, and they breed. The counter, pulse and chime follow the births, and
// the cells end exactly as they do with nobody watching.
class ProgressScene : public ::testing::Test {
protected:
    static constexpr float frameDt = 1.0f / 60.0f;

    // Runs the scene; with `watch` the progress is told of every birth.
    std::string play(bool watch, Progress& progress) {
        SpeciesGoals speciesGoals;
        Population population;
        population.goals = &speciesGoals;
        seedRandomForTesting(20240611);
        population.spawnRandomCell();
        population.spawnRandomCell();
        Cell* first = &population.cellAt(0);
        Cell* second = &population.cellAt(1);
        first->y = 12.0f;
        second->y = 62.0f;
        // The targets are the parents' mean: their children land close to A.
        speciesGoals.targetIndexA = 3;
        speciesGoals.targetA = {static_cast<float>(first->organelleCount()), (first->red + second->red) / 2,
                                (first->green + second->green) / 2, (first->blue + second->blue) / 2,
                                (first->shape + second->shape) / 2};
        speciesGoals.targetIndexB = 5;
        speciesGoals.targetB = {9.0f, 5.0f, 5.0f, 5.0f, 9.0f};  // nothing comes near
        if (watch) {
            population.onBirth = [&](const Cell& child, const Cell& parent, const Cell& partner) {
                progress.noteBirth(child, parent, partner, speciesGoals);
            };
        }

        std::string trace;
        int births = 0;
        for (int frame = 0; frame < 900; ++frame) {
            const bool bothThere = contains(population, first) && contains(population, second);
            if (frame == 150 && bothThere) {
                // The press: a pick where the cell is, and the drag anchored there at once.
                population.pick(first->x, first->y);
                population.drag(first->x, first->y);
            }
            if (population.holding() && bothThere) population.drag(second->x + 3.0f, second->y);
            if (watch) progress.beginFrame(frameDt, population);
            const int before = population.size();
            population.update(frameDt);
            if (watch) progress.update(frameDt, population);
            if (population.size() > before) ++births;
            if (watch && frame % 10 == 0) {
                trace += std::to_string(frame) + ":" + std::to_string(progress.bred[0]) + " ";
                if (progress.takeChime()) trace += "chime ";
                if (progress.pulseAge[0] >= 0.0f) trace += "pulse ";
            }
        }
        std::string cells;
        for (const auto& cell : population.cells) cells += fieldsOf(*cell);
        births_ = births;
        trace_ = trace;
        return cells;
    }

    int births_ = 0;
    std::string trace_;
};

TEST_F(ProgressScene, CountsBredTargetsAndLeavesTheSceneAsItWas) {
    Progress unwatched;
    const uint64_t start = randomDrawCountForTesting();
    const std::string alone = play(false, unwatched);
    const int birthsAlone = births_;
    const uint64_t drawsAlone = randomDrawCountForTesting() - start;

    Progress progress;
    const uint64_t restart = randomDrawCountForTesting();
    const std::string watched = play(true, progress);
    EXPECT_EQ(watched, alone) << "watching changed the scene";
    EXPECT_EQ(births_, birthsAlone);
    EXPECT_EQ(randomDrawCountForTesting() - restart, drawsAlone);

    ASSERT_GE(birthsAlone, 2) << "the scene breeds at least twice";
    EXPECT_GE(progress.bred[0], 1) << trace_;
    EXPECT_LE(progress.bred[0], birthsAlone);
    EXPECT_EQ(progress.bred[1], 0);
    // One chime and one pulse, for the first child only.
    size_t chimes = 0;
    for (size_t at = trace_.find("chime"); at != std::string::npos; at = trace_.find("chime", at + 1)) ++chimes;
    EXPECT_EQ(chimes, 1u) << trace_;
    EXPECT_NE(trace_.find("pulse"), std::string::npos) << trace_;
    EXPECT_LT(progress.pulseAge[0], 0.0f) << "the pulse is over by the end";
}

// Five minutes of play with no input, at 60 frames a second: the stream breeds
// children close to both targets by itself (two dozen with this seed), as it does in
// the game, and none of them counts.
TEST(ProgressPlayer, FiveMinutesOfTheStreamAloneBreedTargetLikeChildrenAndCountNone) {
    constexpr float frameDt = 1.0f / 60.0f;
    constexpr int frames = 5 * 60 * 60;
    seedRandomForTesting(1);
    SpeciesGoals speciesGoals;
    GlassCase glassCase;
    glassCase.showTargets(speciesGoals);
    Population population;
    population.goals = &speciesGoals;
    for (int i = 0; i < 5; ++i) population.spawnRandomCell();
    Progress progress;
    int targetLike[Progress::targetCount] = {0, 0};
    population.onBirth = [&](const Cell& child, const Cell& parent, const Cell& partner) {
        bool close[Progress::targetCount];
        Progress::closeTargets(child, speciesGoals, close);
        for (int t = 0; t < Progress::targetCount; ++t) targetLike[t] += close[t] ? 1 : 0;
        progress.noteBirth(child, parent, partner, speciesGoals);
    };
    int chimes = 0;
    for (int frame = 0; frame < frames; ++frame) {
        progress.beginFrame(frameDt, population);
        population.update(frameDt);
        progress.update(frameDt, population);
        chimes += progress.takeChime() ? 1 : 0;
    }

    EXPECT_NEAR(progress.playSeconds, 300.0, 0.01);
    EXPECT_GT(targetLike[0] + targetLike[1], 0) << "the stream bred nothing like a target: the run shows nothing";
    std::printf("children like the upper target %d, like the lower %d\n", targetLike[0], targetLike[1]);
    EXPECT_EQ(progress.bred[0], 0);
    EXPECT_EQ(progress.bred[1], 0);
    EXPECT_EQ(chimes, 0);
    EXPECT_TRUE(progress.sparkles.empty());
    EXPECT_FALSE(progress.finish.done());
}

}  // namespace
