// Replays: how much faster than play a replay verifies (seconds of play checked per
// second), and how many bytes a minute of busy play takes, over the scripted player's
// five minutes (a run that finishes sooner ends there, as its replay does).
#include <benchmark/benchmark.h>

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "support/scripted_player.h"

namespace {

struct Recorded {
    std::string bytes;
    double playSeconds = 0.0;
};

Recorded fiveMinutes(unsigned seed) {
    ScriptedPlayer player(seed, 7);
    while (player.core.recorder.recording && player.core.world->progress.playSeconds < 300.0) player.play(1.0);
    if (player.core.recorder.recording) player.core.endStream();
    return {ReplayFile::write(player.core.endedReplay), player.core.endedReplay.playSeconds};
}

void ReplayVerify(benchmark::State& state) {
    const Recorded run = fiveMinutes(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        const ReplayCheck::Verdict verdict = ReplayCheck::check(run.bytes);
        if (!verdict.verified) state.SkipWithError(verdict.line.c_str());
    }
    // Seconds of play verified per second: the real-time factor.
    state.counters["play_s_per_s"] = benchmark::Counter(run.playSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_minute"] = run.bytes.size() / (run.playSeconds / 60.0);
    state.counters["play_minutes"] = run.playSeconds / 60.0;
}
BENCHMARK(ReplayVerify)->Arg(25)->Arg(26)->Unit(benchmark::kMillisecond);

}  // namespace
