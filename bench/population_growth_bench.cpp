// How the population grows when nobody plays: the simulation of the game's
// set-up and frame update at 60 frames per second with no input, for several
// seeds. It reports the size after each stretch of simulated time, the peak, and
// when the stream first passed 150 cells and reached the ceiling.
//
// By default a short run (2 simulated minutes, 3 seeds) keeps `make bench` quick.
// A long run: PLASMORIA_GROWTH_MINUTES=15 PLASMORIA_GROWTH_SEEDS=20 ./population_growth_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/random_draws.h"
#include "support/random_control.h"
#include "sim/world.h"

namespace {

constexpr float frameDt = 1.0f / 60.0f;
constexpr int framesPerMinute = 60 * 60;

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// A stream as the game's set-up starts it: the water layers place their bubbles with
// the first draws, then the first cells and the targets.
std::unique_ptr<World> setUpStream(unsigned seed) {
    seedRandomForTesting(seed);
    auto world = std::make_unique<World>();
    world->spawnFirstCells();
    world->chooseTargets();
    return world;
}

void growth(benchmark::State& state, unsigned seed, int minutes) {
    for (auto _ : state) {
        const std::unique_ptr<World> world = setUpStream(seed);
        const Population& population = world->population;
        int peak = population.size();
        double minuteTo150 = -1.0;
        double minuteToCeiling = -1.0;
        std::string sizes;
        for (int frame = 1; frame <= minutes * framesPerMinute; ++frame) {
            world->update(frameDt);
            const int size = population.size();
            if (size > peak) peak = size;
            const double minute = static_cast<double>(frame) / framesPerMinute;
            if (minuteTo150 < 0.0 && size > 150) minuteTo150 = minute;
            if (minuteToCeiling < 0.0 && size >= Population::maxCells) minuteToCeiling = minute;
            if (frame % framesPerMinute == 0) sizes += (sizes.empty() ? "" : " ") + std::to_string(size);
        }
        state.counters["final"] = population.size();
        state.counters["peak"] = peak;
        state.counters["minTo150"] = minuteTo150;
        state.counters["minToCeiling"] = minuteToCeiling;
        state.SetLabel("cells each minute: " + sizes);
    }
}

const bool registered = [] {
    const int minutes = fromEnvironment("PLASMORIA_GROWTH_MINUTES", 2);
    const int seeds = fromEnvironment("PLASMORIA_GROWTH_SEEDS", 3);
    for (int seed = 1; seed <= seeds; ++seed) {
        const std::string name = "growth/seed:" + std::to_string(seed) + "/minutes:" + std::to_string(minutes);
        benchmark::RegisterBenchmark(name.c_str(), [seed, minutes](benchmark::State& state) {
            growth(state, static_cast<unsigned>(seed), minutes);
        })->Iterations(1)->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace
