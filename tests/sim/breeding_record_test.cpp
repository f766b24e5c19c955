// BreedingRecord: a line bred through the population by a held drag, found again as a
// family tree and a closeness plot; the stream's own births leave nothing; the closest
// child and the plot follow the rule "more near traits, then a smaller distance"; and
// the bounds hold, keeping the best lines whole.
#include "sim/breeding_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/progress.h"
#include "population_fixtures.h"
#include "support/cell_hash.h"
#include "support/fnv_hash.h"

namespace {

using Traits = BreedingRecord::Traits;
using Member = BreedingRecord::Member;

Traits traitsOf(const Cell& cell) {
    return {cell.organelleCount(), cell.red, cell.green, cell.blue, cell.shape};
}

void expectTraits(const Traits& got, const Traits& want, const char* who) {
    EXPECT_EQ(got.organelles, want.organelles) << who;
    EXPECT_EQ(got.red, want.red) << who;
    EXPECT_EQ(got.green, want.green) << who;
    EXPECT_EQ(got.blue, want.blue) << who;
    EXPECT_EQ(got.shape, want.shape) << who;
}

int nearTraits(const Cell& cell, const SpeciesGoals& goals, int target) {
    int count = 0;
    for (uint32_t mask = Progress::likeness(cell, goals, target); mask != 0; mask >>= 1) count += mask & 1u;
    return count;
}

// ---------------------------------------------------------------------------------------
// The line: two newcomers A and B breed C1 and, five seconds later, C2; then C1 and C2
// breed G. The test places the cells (they would swim off with the stream) and the
// player's drag holds A for the first generation and C1 for the second.

enum class Hold {
    Player,    // the drag holds A, then C1
    Nobody,    // no drag: the same births are the stream's
    Stranger,  // the drag holds a cell far from every mating
};

struct Birth {
    uint64_t child, parent, partner;
    Traits traits;
    double at;  // the play clock at the birth
    int near[BreedingRecord::targetCount];
};

struct LineRun {
    std::vector<Birth> births;
    uint64_t founders[2] = {0, 0};  // A, B
    Traits founderTraits[2];
    uint64_t cellsHash = 14695981039346656037ull;  // every cell at the end
    uint64_t draws = 0;                            // random draws of the whole run
};

Cell& placedFounder(Population& population, float x, float y, int organelles, float red, float green, float blue,
                    float shape) {
    Cell& cell = addGrownCell(population, x, y);
    cell.addOrganelles(organelles);
    cell.red = red;
    cell.green = green;
    cell.blue = blue;
    cell.shape = shape;
    return cell;
}

LineRun breedLine(const SpeciesGoals& goals, Hold hold, bool recording, Progress& progress) {
    constexpr float dt = 0.05f;
    seedRandomForTesting(31);
    const uint64_t drawsBefore = randomDrawCountForTesting();
    LineRun run;
    Population population;
    population.onBirth = [&](const Cell& child, const Cell& parent, const Cell& partner) {
        progress.noteBirth(child, parent, partner, goals);
        if (recording) progress.record.noteBirth(child, parent, partner, goals, progress);
        run.births.push_back({child.serial, parent.serial, partner.serial, traitsOf(child), progress.playSeconds,
                              {nearTraits(child, goals, 0), nearTraits(child, goals, 1)}});
    };
    Cell& a = placedFounder(population, 0.0f, 30.0f, 3, 1.0f, 0.3f, 0.0f, 1.3f);
    Cell& b = placedFounder(population, 3.0f, 30.0f, 2, 0.8f, 0.0f, 0.3f, 1.6f);
    Cell& stranger = placedFounder(population, -30.0f, 5.0f, 1, 0.2f, 0.9f, 0.5f, 1.0f);
    run.founders[0] = a.serial;
    run.founders[1] = b.serial;
    run.founderTraits[0] = traitsOf(a);
    run.founderTraits[1] = traitsOf(b);
    std::map<uint64_t, Point2> pins = {{a.serial, {0.0f, 30.0f}}, {b.serial, {3.0f, 30.0f}},
                                       {stranger.serial, {-30.0f, 5.0f}}};
    Point2 pointer{0.0f, 0.0f};
    const auto press = [&](Cell& cell) {
        population.resetDrag();
        pointer = pins[cell.serial];
        population.pick(cell.x, cell.y);
        population.drag(cell.x, cell.y);
    };
    if (hold == Hold::Player) press(a);
    if (hold == Hold::Stranger) press(stranger);

    for (int frame = 0; frame < 400 && run.births.size() < 3; ++frame) {
        // As the game does at a frame's start: the held drag first, then the rest placed.
        if (population.holding()) population.drag(pointer.x, pointer.y);
        for (const auto& cell : population.cells) {
            const auto pin = pins.find(cell->serial);
            if (pin == pins.end() || cell.get() == population.selected) continue;
            cell->x = pin->second.x;
            cell->y = pin->second.y;
        }
        progress.beginFrame(dt, population);
        const size_t bornBefore = run.births.size();
        population.update(dt);
        if (bornBefore < 1 && run.births.size() >= 1) pins[run.births[0].child] = {0.0f, 50.0f};
        if (bornBefore < 2 && run.births.size() >= 2) {
            pins[run.births[1].child] = {3.0f, 50.0f};
            // The player lets go of A and takes C1 to C2.
            if (hold == Hold::Player) {
                for (const auto& cell : population.cells) {
                    if (cell->serial == run.births[0].child) press(*cell);
                }
            }
        }
    }
    for (const auto& cell : population.cells) mixCell(run.cellsHash, *cell);
    run.draws = randomDrawCountForTesting() - drawsBefore;
    return run;
}

TEST(BreedingRecordLine, ThreeGenerationsBredByAHeldDragAreFoundAsATreeAndAPlot) {
    // A first run finds the grandchild's traits; the second makes them target A, so the
    // grandchild is the closest child and its tree reaches back to A and B.
    Progress probe;
    const LineRun first = breedLine(twoGoals(), Hold::Player, true, probe);
    ASSERT_EQ(first.births.size(), 3u) << "the scene breeds C1, C2 and then G";
    const Traits g = first.births[2].traits;
    SpeciesGoals goals = twoGoals();
    goals.targetA = {static_cast<float>(g.organelles), g.red, g.green, g.blue, g.shape};

    Progress progress;
    const LineRun run = breedLine(goals, Hold::Player, true, progress);
    ASSERT_EQ(run.births.size(), 3u);
    const Birth& c1 = run.births[0];
    const Birth& c2 = run.births[1];
    const Birth& grandchild = run.births[2];
    expectTraits(grandchild.traits, g, "the goals changed the scene");
    // The line is what it should be: C1 and C2 of A and B, G of C1 and C2.
    for (const Birth* child : {&c1, &c2}) {
        EXPECT_TRUE((child->parent == run.founders[0] && child->partner == run.founders[1]) ||
                    (child->parent == run.founders[1] && child->partner == run.founders[0]));
    }
    ASSERT_TRUE((grandchild.parent == c1.child && grandchild.partner == c2.child) ||
                (grandchild.parent == c2.child && grandchild.partner == c1.child));
    EXPECT_LT(c1.at, c2.at);
    EXPECT_LT(c2.at, grandchild.at);

    const BreedingRecord& record = progress.record;
    EXPECT_EQ(record.childrenBred(), 3);
    EXPECT_EQ(record.childrenKept(), 3u);
    EXPECT_EQ(record.members().size(), 5u) << "three children and the two newcomers";
    EXPECT_EQ(record.best(0).child, grandchild.child);
    EXPECT_EQ(record.best(0).near, 5);
    EXPECT_EQ(record.best(0).distance, 0.0);
    EXPECT_EQ(record.best(0).at, grandchild.at);

    const BreedingRecord::FamilyTree tree = record.familyTree(0);
    std::map<uint64_t, const Birth*> bornOf = {{c1.child, &c1}, {c2.child, &c2}, {grandchild.child, &grandchild}};
    const auto expectChild = [&](const Member* member, uint64_t serial, const char* who) {
        ASSERT_NE(member, nullptr) << who;
        const Birth& birth = *bornOf.at(serial);
        EXPECT_EQ(member->serial, serial) << who;
        EXPECT_TRUE(member->playersChild) << who;
        EXPECT_EQ(member->bornAt, birth.at) << who;
        EXPECT_EQ(member->parent, birth.parent) << who;
        EXPECT_EQ(member->partner, birth.partner) << who;
        expectTraits(member->traits, birth.traits, who);
    };
    const auto expectFounder = [&](const Member* member, uint64_t serial, const char* who) {
        ASSERT_NE(member, nullptr) << who;
        const int f = serial == run.founders[0] ? 0 : 1;
        EXPECT_EQ(member->serial, run.founders[f]) << who;
        EXPECT_FALSE(member->playersChild) << who;
        EXPECT_EQ(member->bornAt, -1.0) << who;
        EXPECT_EQ(member->parent, 0u) << who;
        expectTraits(member->traits, run.founderTraits[f], who);
    };
    expectChild(tree.child, grandchild.child, "child");
    EXPECT_EQ(tree.child->nearMask[0], 0b11111u);
    expectChild(tree.parents[0], grandchild.parent, "first parent");
    expectChild(tree.parents[1], grandchild.partner, "second parent");
    for (int p = 0; p < 2; ++p) {
        const Birth& parent = *bornOf.at(p == 0 ? grandchild.parent : grandchild.partner);
        expectFounder(tree.grandparents[2 * p], parent.parent, "grandparent");
        expectFounder(tree.grandparents[2 * p + 1], parent.partner, "grandparent");
    }

    // A point for each child, with the best so far after it: rising to all five traits.
    const std::vector<BreedingRecord::PlotPoint>& plot = record.plot();
    ASSERT_EQ(plot.size(), 3u);
    int bestNear[2] = {-1, -1};
    int counted = 0;
    double firstCounted = -1.0;
    for (size_t i = 0; i < plot.size(); ++i) {
        const Birth& birth = run.births[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(plot[i].at, birth.at);
        EXPECT_EQ(plot[i].child, birth.child);
        for (int t = 0; t < 2; ++t) {
            bestNear[t] = std::max(bestNear[t], birth.near[t]);
            EXPECT_EQ(plot[i].near[t], birth.near[t]);
            EXPECT_EQ(plot[i].bestNear[t], bestNear[t]);
        }
        if (birth.near[0] >= 3 || birth.near[1] >= 3) {
            if (counted++ == 0) firstCounted = birth.at;
        }
    }
    EXPECT_EQ(plot.back().bestNear[0], 5);
    EXPECT_EQ(plot.back().bestDistance[0], 0.0);
    EXPECT_EQ(record.childrenCounted(), counted);
    EXPECT_EQ(record.firstCountedAt(), firstCounted);
    EXPECT_GE(counted, 1) << "G is target A itself";
}

TEST(BreedingRecordLine, RecordingDrawsNothingAndLeavesTheSceneAsItWas) {
    Progress recorded, unrecorded;
    const LineRun with = breedLine(twoGoals(), Hold::Player, true, recorded);
    const LineRun without = breedLine(twoGoals(), Hold::Player, false, unrecorded);
    ASSERT_EQ(with.births.size(), 3u);
    EXPECT_EQ(recorded.record.childrenBred(), 3);
    EXPECT_EQ(with.cellsHash, without.cellsHash);
    EXPECT_EQ(with.draws, without.draws);
}

TEST(BreedingRecordLine, TheStreamsOwnBirthsAddNothing) {
    for (Hold hold : {Hold::Nobody, Hold::Stranger}) {
        SCOPED_TRACE(hold == Hold::Nobody ? "nobody held" : "a far cell held");
        Progress progress;
        const LineRun run = breedLine(twoGoals(), hold, true, progress);
        ASSERT_EQ(run.births.size(), 3u) << "the same line, bred by the stream";
        const BreedingRecord& record = progress.record;
        EXPECT_EQ(record.childrenBred(), 0);
        EXPECT_EQ(record.childrenCounted(), 0);
        EXPECT_EQ(record.firstCountedAt(), -1.0);
        EXPECT_TRUE(record.members().empty());
        EXPECT_TRUE(record.plot().empty());
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(record.best(t).child, 0u);
            EXPECT_EQ(record.familyTree(t).child, nullptr);
        }
        for (const Birth& birth : run.births) EXPECT_EQ(record.find(birth.child), nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Births fed by hand: the parent is held, the clock runs half a second a birth.

class HandFedRecord : public ::testing::Test {
protected:
    void SetUp() override { seedRandomForTesting(5); }

    Cell& newcomer() {
        cells.push_back(std::make_unique<Cell>());
        return *cells.back();
    }
    // A child with these traits (organelles are real, so the count is what drawing sees).
    Cell& child(int organelles, float red, float green, float blue, float shape) {
        Cell& cell = newcomer();
        cell.addOrganelles(organelles);
        cell.red = red;
        cell.green = green;
        cell.blue = blue;
        cell.shape = shape;
        return cell;
    }
    void born(const Cell& c, Cell& parent, Cell& partner) {
        startPlayFrame(progress, 0.5f, &parent);
        progress.record.noteBirth(c, parent, partner, goals, progress);
    }
    // A child like neither target, of two newcomers.
    const Cell& plainChild() {
        Cell& c = child(9, 0.5f, 0.5f, 0.5f, 0.5f);
        born(c, newcomer(), newcomer());
        return c;
    }

    SpeciesGoals goals = twoGoals();  // A: 3 organelles, red 1, green 0, blue 0, shape 1.5
    Progress progress;
    std::vector<std::unique_ptr<Cell>> cells;
};

TEST_F(HandFedRecord, ClosestIsMostNearTraitsThenSmallestDistance) {
    struct Step {
        const char* what;
        int organelles;
        float red, green, blue, shape;
        int bestIs;  // index of the step whose child is then closest to A
    };
    const Step steps[] = {
        {"two near traits", 3, 1.0f, 0.5f, 0.5f, 0.5f, 0},
        {"two near, farther off", 3, 1.0f, 0.6f, 0.6f, 0.5f, 0},
        {"two near, nearer", 3, 1.0f, 0.3f, 0.3f, 0.5f, 2},
        {"two near at exactly the same distance", 3, 1.0f, 0.3f, 0.3f, 0.5f, 2},
        {"three near though farther overall", 4, 0.95f, 0.05f, 0.9f, 0.2f, 4},
        {"one near", 9, 1.0f, 0.5f, 0.5f, 0.2f, 4},
    };
    std::vector<uint64_t> serials;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const Cell& c = child(s.organelles, s.red, s.green, s.blue, s.shape);
        serials.push_back(c.serial);
        born(c, newcomer(), newcomer());
        EXPECT_EQ(progress.record.best(0).child, serials[static_cast<size_t>(s.bestIs)]);
        EXPECT_EQ(progress.record.plot().back().bestNear[0], progress.record.best(0).near);
        EXPECT_EQ(progress.record.plot().back().bestDistance[0], progress.record.best(0).distance);
    }
    EXPECT_GT(progress.record.find(serials[4])->distance[0], progress.record.find(serials[2])->distance[0])
        << "the three-trait child is farther overall, so only the count made it closest";
    EXPECT_EQ(progress.record.best(0).near, 3);
    EXPECT_EQ(progress.record.best(0).at, 2.5);
    EXPECT_EQ(progress.record.childrenCounted(), 1);
    EXPECT_EQ(progress.record.firstCountedAt(), 2.5);
    EXPECT_EQ(progress.record.childrenBred(), 6);
}

TEST_F(HandFedRecord, ATargetNotChosenHasNoBestAndNoNearTraits) {
    goals.targetIndexB = -1;
    const Cell& c = child(2, 0.0f, 1.0f, 1.0f, 1.5f);  // B's traits exactly
    born(c, newcomer(), newcomer());
    const Member* member = progress.record.find(c.serial);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->nearMask[1], 0u);
    EXPECT_TRUE(std::isinf(member->distance[1]));
    EXPECT_EQ(progress.record.best(1).child, 0u);
    EXPECT_EQ(progress.record.plot().back().bestNear[1], -1);
    EXPECT_EQ(progress.record.familyTree(1).child, nullptr);
    EXPECT_EQ(progress.record.best(0).child, c.serial) << "A still has its closest child";
}

TEST_F(HandFedRecord, AParentBredByThePlayerIsKeptOnceWithItsOwnParents) {
    Cell& a = newcomer();
    Cell& b = newcomer();
    Cell& c1 = child(1, 0.5f, 0.5f, 0.5f, 1.0f);
    born(c1, a, b);
    Cell& c2 = child(1, 0.5f, 0.5f, 0.5f, 1.0f);
    born(c2, b, a);  // the other way round
    Cell& g = child(1, 0.5f, 0.5f, 0.5f, 1.0f);
    born(g, c2, c1);
    EXPECT_EQ(progress.record.members().size(), 5u) << "A and B kept once each";
    const Member* kept = progress.record.find(c2.serial);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->parent, b.serial);
    EXPECT_EQ(kept->bornAt, 1.0);
}

// 600 children, past the bound of 512. Children 1 and 2 breed child 3, the exact target
// A; every other child is like neither target and has two newcomers for parents.
TEST_F(HandFedRecord, PastTheBoundTheOldestChildOffTheBestLinesIsForgotten) {
    constexpr int total = 600;
    static_assert(total > static_cast<int>(BreedingRecord::maxChildren));
    Cell* grandparents[4] = {&newcomer(), &newcomer(), &newcomer(), &newcomer()};
    Cell& c1 = child(9, 0.5f, 0.5f, 0.5f, 0.5f);
    born(c1, *grandparents[0], *grandparents[1]);
    Cell& c2 = child(9, 0.5f, 0.5f, 0.5f, 0.5f);
    born(c2, *grandparents[2], *grandparents[3]);
    Cell& best = child(3, 1.0f, 0.0f, 0.0f, 1.5f);
    born(best, c1, c2);
    std::vector<uint64_t> plain;
    for (int i = 3; i < total; ++i) {
        plain.push_back(plainChild().serial);
        ASSERT_LE(progress.record.childrenKept(), BreedingRecord::maxChildren);
        ASSERT_LE(progress.record.members().size(), BreedingRecord::maxMembers);
        ASSERT_LE(progress.record.plot().size(), BreedingRecord::maxPlotPoints);
    }
    const BreedingRecord& record = progress.record;
    EXPECT_EQ(record.childrenBred(), total);
    EXPECT_EQ(record.childrenKept(), BreedingRecord::maxChildren);
    // The best line is whole; of the rest, the newest 509 are kept with their parents.
    const size_t keptPlain = BreedingRecord::maxChildren - 3;
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(record.find(plain[i]) != nullptr, i >= plain.size() - keptPlain) << "child " << i + 4;
    }
    EXPECT_EQ(record.members().size(), BreedingRecord::maxChildren + 2 * keptPlain + 4)
        << "forgotten children's newcomer parents are forgotten too";
    const BreedingRecord::FamilyTree tree = record.familyTree(0);
    ASSERT_NE(tree.child, nullptr);
    EXPECT_EQ(tree.child->serial, best.serial);
    ASSERT_NE(tree.parents[0], nullptr);
    ASSERT_NE(tree.parents[1], nullptr);
    EXPECT_EQ(tree.parents[0]->serial, c1.serial);
    EXPECT_EQ(tree.parents[1]->serial, c2.serial);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(tree.grandparents[i], nullptr) << i;
        EXPECT_EQ(tree.grandparents[i]->serial, grandparents[i]->serial);
    }

    // The plot: the newest points, and the two that raised A's near count (the first
    // child and the exact one), kept from the start.
    const std::vector<BreedingRecord::PlotPoint>& plot = record.plot();
    ASSERT_EQ(plot.size(), BreedingRecord::maxPlotPoints);
    EXPECT_EQ(plot[0].child, c1.serial);
    EXPECT_EQ(plot[1].child, best.serial);
    EXPECT_EQ(plot[1].bestNear[0], 5);
    EXPECT_EQ(plot.back().child, plain.back());
    EXPECT_EQ(plot[2].child, plain[plain.size() - (BreedingRecord::maxPlotPoints - 2)]);
    for (size_t i = 1; i < plot.size(); ++i) EXPECT_LT(plot[i - 1].at, plot[i].at);
}

// Every child closer to A than the one before and its child: A's best line holds every
// kept child, so the oldest go, but never a closest child itself: the first is B's.
TEST_F(HandFedRecord, ALineLongerThanTheBoundLosesItsOldestGenerations) {
    const int total = static_cast<int>(BreedingRecord::maxChildren) + 8;
    Cell* previous = &newcomer();
    std::vector<uint64_t> line;
    for (int i = 0; i < total; ++i) {
        // Red creeps toward A's 1: each child nearer than the one before.
        Cell& c = child(9, static_cast<float>(i) / total, 0.5f, 0.5f, 0.5f);
        born(c, *previous, newcomer());
        line.push_back(c.serial);
        previous = &c;
    }
    const BreedingRecord& record = progress.record;
    EXPECT_EQ(record.childrenKept(), BreedingRecord::maxChildren);
    EXPECT_EQ(record.best(0).child, line.back());
    EXPECT_EQ(record.best(1).child, line.front()) << "red 0 is B's; the reds only rise after it";
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(record.find(line[i]) != nullptr, i == 0 || i > 8) << "generation " << i;
    }
    EXPECT_NE(record.closest(1), nullptr);
    const BreedingRecord::FamilyTree tree = record.familyTree(0);
    ASSERT_NE(tree.grandparents[0], nullptr);
    EXPECT_EQ(tree.grandparents[0]->serial, line[line.size() - 3]);
    EXPECT_LE(record.members().size(), BreedingRecord::maxMembers);
}

}  // namespace
