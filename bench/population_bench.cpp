// Cost of one frame of the population pass (every cell's update and partner
// search, breeding, removal and replacement) at growing population sizes, up to
// the ceiling. Each iteration starts from the same freshly scattered stream.
#include <benchmark/benchmark.h>

#include <memory>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"
#include "sim/world.h"

namespace {

// `count` newcomers scattered over the whole field; grown ones are ready to breed
// with whoever is in reach, young ones are still growing.
void scatter(Population& population, int count, bool grown) {
    population.cells.clear();
    seedRandomForTesting(99);
    for (int i = 0; i < count; ++i) {
        population.spawnRandomCell();
        Cell& cell = population.cellAt(i);
        cell.x = randomRange(-50.0f, 50.0f);
        cell.y = randomRange(0.0f, 75.0f);
        cell.wanderX = cell.x + randomRange(-10.0f, 10.0f);
        if (grown) {
            cell.scale = 1.0f;
            cell.previousScale = 0.9f;
            cell.growing = false;
        }
    }
}

void frame(benchmark::State& state, bool grown) {
    const int count = static_cast<int>(state.range(0));
    Population population;
    for (auto _ : state) {
        state.PauseTiming();
        scatter(population, count, grown);
        state.ResumeTiming();
        population.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(population.cells.data());
    }
    state.counters["cellsAfter"] = population.size();
    state.SetItemsProcessed(state.iterations() * count);
}

void youngStreamFrame(benchmark::State& state) { frame(state, false); }
void grownStreamFrame(benchmark::State& state) { frame(state, true); }

BENCHMARK(youngStreamFrame)->Arg(100)->Arg(500)->Arg(Population::maxCells)->Unit(benchmark::kMillisecond);
BENCHMARK(grownStreamFrame)->Arg(100)->Arg(500)->Arg(Population::maxCells)->Unit(benchmark::kMillisecond);

}  // namespace
