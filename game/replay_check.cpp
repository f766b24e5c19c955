// ReplayCheck: a world of the replay's seed, its moves applied by a ReplayPlayback and
// its steps taken as the core took them live, then its end compared bit for bit.
#include "game/replay_check.h"

#include <cstring>

#include "game/daily_stream.h"
#include "game/game_core.h"
#include "game/game_speed.h"
#include "game/replay_playback.h"
#include "game/replay_file.h"
#include "game/run_pace.h"
#include "sim/finish.h"
#include "sim/random_draws.h"
#include "sim/rules_hash.h"
#include "sim/world.h"
#include "sim/world_digest.h"

namespace {

ReplayCheck::Verdict refused(const std::string& why) { return {false, "does not verify: " + why}; }

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string describedSeed(const Replay& replay) {
    return replay.daily.empty() ? std::to_string(replay.seed) : "daily " + replay.daily;
}

}  // namespace

ReplayCheck::Verdict ReplayCheck::check(const std::string& bytes) {
    Replay replay;
    std::string why;
    if (!ReplayFile::read(bytes, replay, why)) return refused(why);
    return check(replay);
}

ReplayCheck::Verdict ReplayCheck::check(const Replay& replay) {
    if (replay.rules != rulesHash) {
        return refused("recorded under other rules (plasmoria " + replay.gameVersion + ")");
    }
    // A daily stream's seed is its date's: a replay cannot claim a day it was not played on.
    if (!replay.daily.empty()) {
        if (!DailyStream::isDate(replay.daily)) return refused("its daily stream's date is no date");
        if (replay.seed != DailyStream::seedOf(replay.daily)) {
            return refused("its seed is not the daily stream's of " + replay.daily);
        }
    }
    if (!GameSpeed::offered(replay.speedPercent)) return refused("damaged (a speed the game does not offer)");
    seedRandom(replay.seed);
    World world;
    world.spawnFirstCells();
    world.chooseTargets();
    if (world.goals.targetIndexA != replay.targetA || world.goals.targetIndexB != replay.targetB) {
        return refused("its targets are not its seed's");
    }
    ReplayPlayback playback(replay);
    RunPace pace;
    for (;;) {
        const ReplayPlayback::Next next = playback.next(world);
        if (next == ReplayPlayback::Next::Refused) return refused(playback.why);
        if (next == ReplayPlayback::Next::End) break;
        // Played as the core plays it: the frame clock's step, scaled by the speed.
        world.update(playback.speed.step(GameCore::stepSeconds(playback.stepMs)));
        pace.stepped(playback.speed);
        // As the core does after a step: the chimes taken, whether or not they ring.
        world.progress.takeChime();
        world.progress.finish.takeChime();
        playback.stepped();
    }
    const uint32_t steps = playback.steps;
    const Finish& finish = world.progress.finish;
    if (!sameBits(finish.finishedAt, replay.finishedAt)) {
        return refused(finish.done() ? "its finish time is not the one played (" +
                                           Finish::formatPlayTime(finish.finishedAt) + ")"
                                     : "it claims a finish that was never played");
    }
    if (!sameBits(world.progress.playSeconds, replay.playSeconds)) {
        return refused("its play time is not the one played (" + Finish::formatPlayTime(world.progress.playSeconds) + ")");
    }
    if (worldDigest(world) != replay.digest) return refused("the world differs at step " + std::to_string(steps));
    std::string line = "verified: " + describedSeed(replay) + ", targets " + std::to_string(replay.targetA) + " and " +
                       std::to_string(replay.targetB) + ", ";
    line += finish.done() ? "both bred in " + Finish::formatPlayTime(finish.finishedAt)
                          : "not finished after " + Finish::formatPlayTime(world.progress.playSeconds);
    if (pace.assisted()) line += " (assisted, at " + std::to_string(pace.slowest) + " %)";
    return {true, line};
}
