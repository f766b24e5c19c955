// The grid's partner search against the look at every cell: on random
// populations full of ties and exact reach boundaries, near and far from the
// origin, while cells move, arrive and leave, and over whole frames of the pass.
#include "support/every_cell_search.h"
#include "sim/partner_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/vector_math.h"
#include "sim/population.h"
#include "sim/world.h"
#include "population_fixtures.h"
#include "support/fnv_hash.h"

namespace {

// The partner of the cell at position i as the cell's own search finds it, by
// looking at every other cell; -1 for none.
int32_t everyCellPartner(const Population& population, int32_t i) {
    Cell& cell = population.cellAt(i);
    const float kept = cell.partnerIndex;
    cell.partnerIndex = -7.0f;
    cell.findPartner(population);
    const float found = cell.partnerIndex;
    cell.partnerIndex = kept;
    EXPECT_NE(found, -7.0f) << "the search must run with two cells or more";
    return static_cast<int32_t>(found);
}

Cell& addCellAt(Population& population, float x, float y) {
    population.cells.push_back(std::make_unique<Cell>());
    population.cells.back()->x = x;
    population.cells.back()->y = y;
    return *population.cells.back();
}

// Where cells go in the random tests: lattices on which squared distances tie and
// hit 50 exactly (5² + 5², 1² + 7²), a lattice far from the origin where distinct
// distances round to the same 32-bit value, and now and then a place no grid box
// expects: far away, huge, infinite or NaN.
class Scatter {
public:
    explicit Scatter(unsigned seed) : generator(seed) {}

    void chooseKind() {
        kind = static_cast<int>(generator() % 4);
        const int spans[] = {4, 9, 30, 2500};
        span = spans[kind];
    }

    Point2 next() {
        if (generator() % 50 == 0) return oddPlace();
        const int gx = static_cast<int>(generator() % (2 * span + 1)) - span;
        const int gy = static_cast<int>(generator() % (2 * span + 1)) - span;
        if (kind == 3) {
            const float step = 0.0009765625f * 3;  // world units; 3000 + k * step is exact
            return {3000.0f + gx * step, 3000.0f + gy * step};
        }
        const float step = kind == 2 ? 0.5f : 1.0f;
        return {gx * step, 37.0f + gy * step};
    }

    uint32_t draw() { return generator(); }

private:
    Point2 oddPlace() {
        const float inf = std::numeric_limits<float>::infinity();
        const Point2 places[] = {{500.0f, 37.0f},   {-1e30f, 2.0f},  {3.0e38f, 3.0e38f},
                                 {inf, 10.0f},      {-inf, -inf},    {std::nanf(""), 5.0f},
                                 {4.0f, std::nanf("")}, {2.0e6f, -2.0e6f}};
        return places[generator() % (sizeof places / sizeof places[0])];
    }

    std::mt19937 generator;
    int kind = 0;
    int span = 4;
};

}  // namespace

TEST(PartnerGrid, FindsWhatALookAtEveryCellFinds) {
    seedRandomForTesting(3);
    Scatter scatter(2024);
    int ties = 0, exactFifties = 0, found = 0, none = 0, far = 0;
    for (int round = 0; round < 1500; ++round) {
        scatter.chooseKind();
        Population population;
        const int count = 2 + static_cast<int>(scatter.draw() % (round % 5 == 0 ? 400 : 40));
        for (int i = 0; i < count; ++i) {
            const Point2 place = scatter.next();
            addCellAt(population, place.x, place.y);
        }
        PartnerGrid grid;
        grid.rebuild(population);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t expected = everyCellPartner(population, i);
            ASSERT_EQ(grid.nearest(i, Cell::partnerReachSquared), expected)
                << "round " << round << " cell " << i << " of " << count << ", buckets of " << grid.bucketSize();
            if (expected == -1) ++none; else ++found;

            const Cell& cell = population.cellAt(i);
            float nearest = std::numeric_limits<float>::infinity();
            int atNearest = 0;
            for (int32_t k = 0; k < count; ++k) {
                if (k == i) continue;
                const Cell& other = population.cellAt(k);
                const float squared = static_cast<float>(distanceSquared(cell.x, cell.y, other.x, other.y));
                if (squared < nearest) {
                    nearest = squared;
                    atNearest = 1;
                } else if (squared == nearest) {
                    ++atNearest;
                }
            }
            if (atNearest > 1 && nearest < 50.0f) ++ties;
            if (nearest == 50.0f) ++exactFifties;
            if (cell.x > 2000.0f && cell.x < 4000.0f) ++far;
        }
    }
    // The populations must actually have exercised the hard cases.
    EXPECT_GT(ties, 1000);
    EXPECT_GT(exactFifties, 20);
    EXPECT_GT(found, 1000);
    EXPECT_GT(none, 1000);
    EXPECT_GT(far, 1000);
}

// A cell just beyond the buckets searched so far whose squared distance rounds
// down onto the bound those buckets guarantee: it ties with the nearest cell
// found, stands later in the list, and must win.
TEST(PartnerGrid, DistanceRoundingOntoTheSearchedBoundStillCounts) {
    seedRandomForTesting(3);
    const float tiny = std::ldexp(1.0f, -26);
    Population population;
    addCellAt(population, -tiny, 0.0f);  // the searcher
    addCellAt(population, -tiny, 1.0f);  // exactly 1 away
    addCellAt(population, 1.0f, 0.0f);   // 1 + 2^-26 away, squared rounds to 1
    const Cell& searcher = population.cellAt(0);
    ASSERT_GT(static_cast<double>(population.cellAt(2).x) - searcher.x, 1.0);
    ASSERT_EQ(static_cast<float>(distanceSquared(searcher.x, searcher.y, 1.0, 0.0)), 1.0f);
    ASSERT_EQ(everyCellPartner(population, 0), 2);

    PartnerGrid grid;
    grid.rebuild(population);
    EXPECT_EQ(grid.nearest(0, Cell::partnerReachSquared), 2) << "buckets of " << grid.bucketSize();
}

// Cells move (also out of the grid's box and to places that are not finite),
// arrive and leave one at a time; after each change every search must still
// agree with the look at every cell.
TEST(PartnerGrid, FollowsMovesArrivalsAndDepartures) {
    seedRandomForTesting(3);
    Scatter scatter(77);
    int moves = 0, arrivals = 0, departures = 0;
    for (int round = 0; round < 60; ++round) {
        scatter.chooseKind();
        Population population;
        const int count = 2 + static_cast<int>(scatter.draw() % 60);
        for (int i = 0; i < count; ++i) {
            const Point2 place = scatter.next();
            addCellAt(population, place.x, place.y);
        }
        PartnerGrid grid;
        grid.rebuild(population);
        for (int change = 0; change < 80; ++change) {
            const uint32_t what = scatter.draw() % 10;
            if (what < 6 || population.size() < 3) {
                const auto i = static_cast<int32_t>(scatter.draw() % static_cast<uint32_t>(population.size()));
                Cell& cell = population.cellAt(i);
                if (what % 2 == 0) {
                    const Point2 place = scatter.next();
                    cell.x = place.x;
                    cell.y = place.y;
                } else {  // a small step, as swimming makes
                    cell.x = static_cast<float>(cell.x + (static_cast<int>(scatter.draw() % 9) - 4) * 0.25);
                    cell.y = static_cast<float>(cell.y + (static_cast<int>(scatter.draw() % 9) - 4) * 0.25);
                }
                grid.move(i, cell.x, cell.y);
                ++moves;
            } else if (what < 8) {
                const Point2 place = scatter.next();
                addCellAt(population, place.x, place.y);
                grid.append(place.x, place.y);
                ++arrivals;
            } else {
                const auto i = static_cast<int32_t>(scatter.draw() % static_cast<uint32_t>(population.size()));
                population.cells.erase(population.cells.begin() + i);
                grid.remove(i);
                ++departures;
            }
            ASSERT_EQ(grid.size(), population.size());
            for (int32_t i = 0; i < population.size(); ++i) {
                ASSERT_EQ(grid.nearest(i, Cell::partnerReachSquared), everyCellPartner(population, i))
                    << "round " << round << " change " << change << " cell " << i;
            }
        }
    }
    EXPECT_GT(moves, 1000);
    EXPECT_GT(arrivals, 300);
    EXPECT_GT(departures, 300);
}

namespace {

uint64_t stateHash(const Population& population) {
    uint64_t hash = 14695981039346656037ull;
    mix(hash, static_cast<uint32_t>(population.size()));
    for (const auto& cell : population.cells) {
        for (float value : {cell->x, cell->y, cell->heading, cell->headingTarget, cell->wanderX, cell->wanderY,
                            cell->red, cell->green, cell->blue, cell->shape, cell->scale, cell->previousScale,
                            cell->breedingClock, cell->partnerIndex}) {
            mixFloat(hash, value);
        }
        mix(hash, static_cast<uint32_t>(cell->childrenBred));
        mix(hash, static_cast<uint32_t>(cell->dying) | static_cast<uint32_t>(cell->growing) << 1 |
                      static_cast<uint32_t>(cell->matchesTargetA) << 2 |
                      static_cast<uint32_t>(cell->matchesTargetB) << 3);
        for (const Point2& offset : cell->organelleOffsets) {
            mixFloat(hash, offset.x);
            mixFloat(hash, offset.y);
        }
    }
    mix(hash, static_cast<uint32_t>(takeRandomForTesting()));  // where the shared sequence stands
    return hash;
}

struct StreamRun {
    std::vector<uint64_t> hashes;  // one a frame
    int sizeChanges = 0;           // frames in which cells were born or faded out
    int departures = 0;            // cells gone in a frame (a new one at a reused address is missed)
    int peak = 0;
};

// A seeded stream run through the population's own pass. Between frames a cell
// is now and then put somewhere else, as a drag does: onto another cell, exactly
// sqrt(50) from one, or off the field.
StreamRun runStream(bool searchEveryCell, unsigned seed, int startCells, int frames) {
    seedRandomForTesting(seed);
    Population population;
    for (int i = 0; i < startCells; ++i) {
        population.spawnRandomCell();
        Cell& cell = population.cellAt(i);
        cell.x = randomRange(-50.0f, 50.0f);
        cell.y = randomRange(10.0f, 60.0f);
        if (i % 3 != 0) {
            cell.scale = 1.0f;
            cell.previousScale = 0.9f;
            cell.growing = false;
        }
    }
    std::mt19937 drags(seed);
    const float steps[] = {0.016f, 0.017f, 0.033f, 0.12f, 0.008f, 0.05f, 0.0167f};
    StreamRun run;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 5 == 0 && population.size() >= 2) {
            Cell& dragged = population.cellAt(static_cast<int32_t>(drags() % population.cells.size()));
            const Cell& other = population.cellAt(static_cast<int32_t>(drags() % population.cells.size()));
            switch (drags() % 3) {
            case 0: dragged.x = other.x; dragged.y = other.y; break;
            case 1: dragged.x = static_cast<float>(other.x + 5.0); dragged.y = static_cast<float>(other.y - 5.0); break;
            default: dragged.x = 45.0f; dragged.y = 300.0f; break;
            }
        }
        const int before = population.size();
        std::vector<const Cell*> present;
        for (const auto& cell : population.cells) present.push_back(cell.get());
        updatePopulation(population, steps[frame % 7], searchEveryCell);
        for (const Cell* cell : present) run.departures += contains(population, cell) ? 0 : 1;
        run.hashes.push_back(stateHash(population));
        run.peak = std::max(run.peak, population.size());
        if (population.size() != before) ++run.sizeChanges;
    }
    return run;
}

}  // namespace

// The whole pass with the grid gives, frame for frame, the state that the pass
// with the look at every cell gives: children, departures, replacements and drags
// between frames included, up to the ceiling.
TEST(PartnerGrid, WholeFramesMatchTheLookAtEveryCell) {
    struct Case {
        const char* name;
        unsigned seed;
        int startCells, frames;
        int minimumPeak, minimumSizeChanges, minimumDepartures;
    };
    const Case cases[] = {
        {"a small stream", 11u, 40, 3000, 60, 100, 300},
        {"a crowd at the ceiling", 12u, 1000, 150, Population::maxCells, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StreamRun grid = runStream(false, c.seed, c.startCells, c.frames);
        const StreamRun everyCell = runStream(true, c.seed, c.startCells, c.frames);
        ASSERT_EQ(grid.hashes.size(), everyCell.hashes.size());
        for (size_t frame = 0; frame < grid.hashes.size(); ++frame) {
            ASSERT_EQ(grid.hashes[frame], everyCell.hashes[frame]) << "first differs after frame " << frame;
        }
        EXPECT_GE(everyCell.peak, c.minimumPeak);
        EXPECT_GT(everyCell.sizeChanges, c.minimumSizeChanges);
        EXPECT_GT(everyCell.departures, c.minimumDepartures);
    }
}
