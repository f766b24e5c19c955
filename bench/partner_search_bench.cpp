// The partner search through the grid against the look at every cell, measured
// side by side in the same run: the search of every cell, the whole frame pass
// on a fresh stream and on one that has run for a while, from the ceiling up to
// 10,000 cells (beyond the ceiling nobody mates, so
// the stream keeps its size). Counters: CPU milliseconds of each way (median of
// several runs) and how many times faster the grid is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/partner_grid.h"
#include "sim/population.h"
#include "sim/world.h"
#include "support/every_cell_search.h"

namespace {

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// Median CPU time of `runs` calls, each after an untimed `prepare`.
double medianMilliseconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const double start = cpuMilliseconds();
        work();
        times.push_back(cpuMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// `count` grown newcomers over the field and a little beyond its right edge, as
// the stream holds them.
void scatter(Population& population, int count) {
    population.cells.clear();
    population.selected = nullptr;
    seedRandomForTesting(99);
    for (int i = 0; i < count; ++i) {
        population.spawnRandomCell();
        Cell& cell = population.cellAt(i);
        cell.x = randomRange(-50.0f, 55.0f);
        cell.y = randomRange(0.0f, 75.0f);
        cell.wanderX = cell.x + randomRange(-10.0f, 10.0f);
        cell.scale = 1.0f;
        cell.previousScale = 0.9f;
        cell.growing = false;
    }
}

void searchEveryCell(const Population& population) {
    for (int32_t i = 0; i < population.size(); ++i) population.cellAt(i).findPartner(population);
}

void searchThroughGrid(const Population& population, PartnerGrid& grid) {
    grid.rebuild(population);
    for (int32_t i = 0; i < population.size(); ++i) {
        population.cellAt(i).partnerIndex = static_cast<float>(grid.nearest(i, Cell::partnerReachSquared));
    }
}

// The search of every cell of a still stream; the grid is built inside the timing.
void partnerSearch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Population population;
    scatter(population, count);
    PartnerGrid grid;
    for (auto _ : state) {
        searchThroughGrid(population, grid);
        benchmark::DoNotOptimize(population.cellAt(0).partnerIndex);
    }
    const auto nothing = [] {};
    const int slowRuns = count > 5000 ? 3 : 9;
    const double everyCell = medianMilliseconds(slowRuns, nothing, [&] { searchEveryCell(population); });
    const double throughGrid = medianMilliseconds(51, nothing, [&] { searchThroughGrid(population, grid); });
    state.counters["everyCellMs"] = everyCell;
    state.counters["gridMs"] = throughGrid;
    state.counters["timesFaster"] = everyCell / throughGrid;
}
BENCHMARK(partnerSearch)->Arg(Population::maxCells)->Arg(10000)->Unit(benchmark::kMillisecond);

// One whole frame of the pass (updates, searches, breeding, removals) on a
// freshly scattered stream, through the grid and with the look at every cell.
void framePass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Population population;
    bool everyCell = false;  // which search the next frames take
    for (auto _ : state) {
        state.PauseTiming();
        scatter(population, count);
        state.ResumeTiming();
        population.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(population.cells.data());
    }
    const auto prepare = [&](bool lookAtEveryCell) {
        return [&population, &everyCell, count, lookAtEveryCell] {
            scatter(population, count);
            everyCell = lookAtEveryCell;
        };
    };
    const auto frame = [&] { updatePopulation(population, 1.0f / 60.0f, everyCell); };
    const int slowRuns = count > 5000 ? 3 : 9;
    const double everyCellMs = medianMilliseconds(slowRuns, prepare(true), frame);
    const double throughGrid = medianMilliseconds(51, prepare(false), frame);
    state.counters["everyCellMs"] = everyCellMs;
    state.counters["gridMs"] = throughGrid;
    state.counters["timesFaster"] = everyCellMs / throughGrid;
    population.cells.clear();
}
BENCHMARK(framePass)->Arg(Population::maxCells)->Arg(10000)->Unit(benchmark::kMillisecond);

// Frame after frame of one stream at the ceiling, as the game runs it: the grid
// is rebuilt every frame and follows moves into buckets across many frames.
void streamAtTheCeiling(benchmark::State& state) {
    Population population;
    scatter(population, Population::maxCells);
    for (auto _ : state) {
        population.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(population.cells.data());
    }
    const auto nothing = [] {};
    const auto frame = [&] { population.update(1.0f / 60.0f); };
    const double throughGrid = medianMilliseconds(301, nothing, frame);
    const double everyCell =
        medianMilliseconds(31, nothing, [&] { updatePopulation(population, 1.0f / 60.0f, true); });
    state.counters["cells"] = population.size();
    state.counters["everyCellMs"] = everyCell;
    state.counters["gridMs"] = throughGrid;
    state.counters["timesFaster"] = everyCell / throughGrid;
    population.cells.clear();
}
BENCHMARK(streamAtTheCeiling)->Unit(benchmark::kMillisecond);

}  // namespace
