// Cost of a frame of cell behaviour: the update of every cell of a stream
// (partner search included, which looks at every other cell), and the search
// alone, over growing population sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "sim/cell.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/population.h"

namespace {

void fill(Population& population, int count) {
    seedRandomForTesting(4242);
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_unique<Cell>();
        cell->x = randomRange(-50.0f, 50.0f);
        cell->y = randomRange(0.0f, 75.0f);
        cell->chooseWanderTarget();
        cell->addOrganelles(1 + randomIndex(5));
        population.cells.push_back(std::move(cell));
    }
}

void updateEveryCell(benchmark::State& state) {
    Population population;
    fill(population, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int32_t i = 0; i < population.size(); ++i) population.cellAt(i).update(0.016f, population);
        // Keep the stream in view so that every frame does the same kind of work.
        for (auto& cell : population.cells) {
            if (cell->x < -50.0f) {
                cell->x += 100.0f;
                cell->wanderX += 100.0f;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * population.size());
}
BENCHMARK(updateEveryCell)->Arg(50)->Arg(200)->Arg(500)->Arg(1024);

void findPartnerForEveryCell(benchmark::State& state) {
    Population population;
    fill(population, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int32_t i = 0; i < population.size(); ++i) population.cellAt(i).findPartner(population);
        benchmark::DoNotOptimize(population.cellAt(0).partnerIndex);
    }
    state.SetItemsProcessed(state.iterations() * population.size());
}
BENCHMARK(findPartnerForEveryCell)->Arg(50)->Arg(200)->Arg(500)->Arg(1024);

void mateTwoCells(benchmark::State& state) {
    Population population;
    fill(population, 2);
    Cell& first = population.cellAt(0);
    Cell& second = population.cellAt(1);
    for (auto _ : state) {
        first.childrenBred = second.childrenBred = 0;
        std::unique_ptr<Cell> child = first.mateWith(second);
        benchmark::DoNotOptimize(child.get());
    }
}
BENCHMARK(mateTwoCells);

}  // namespace
