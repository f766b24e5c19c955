// ReplayCheck: the moves applied to a world of the replay's seed as the core applied
// them live, every length and index checked before it is used.
#include "game/replay_check.h"

#include <cstring>

#include "game/byte_reader.h"
#include "game/daily_stream.h"
#include "game/game_core.h"
#include "game/pointer.h"
#include "game/replay_file.h"
#include "render/camera.h"
#include "sim/finish.h"
#include "sim/random_draws.h"
#include "sim/rules_hash.h"
#include "sim/world.h"
#include "sim/world_digest.h"

namespace {

constexpr int maxWindow = 1 << 16;  // pixels a side; beyond it no window of ours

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
    seedRandom(replay.seed);
    World world;
    world.spawnFirstCells();
    world.chooseTargets();
    if (world.goals.targetIndexA != replay.targetA || world.goals.targetIndexB != replay.targetB) {
        return refused("its targets are not its seed's");
    }
    Population& population = world.population;
    ByteReader in(replay.moves);
    ByteReader args(replay.operands);
    uint32_t steps = 0;
    bool dragged = false;
    float lastX = 0.0f;
    float lastY = 0.0f;
    int lastPixelX = 0;
    int lastPixelY = 0;
    Camera camera;
    bool windowKnown = false;
    const auto damaged = [&](const char* what) {
        return refused(std::string("damaged (") + what + " at step " + std::to_string(steps) + ")");
    };
    while (!in.atEnd()) {
        const uint8_t token = in.byte();
        if (token == Replay::step) {
            if (steps >= replay.steps()) return damaged("a step with no time");
            const uint8_t ms = static_cast<uint8_t>(replay.stepMs[steps]);
            if (ms > Replay::cutStep) return damaged("a step of no time");
            const float step = static_cast<float>(GameCore::stepSeconds(ms));
            world.update(step);
            // As the core does after a step: the chimes taken, whether or not they ring.
            world.progress.takeChime();
            world.progress.finish.takeChime();
            ++steps;
            continue;
        }
        float dragX = 0.0f;
        float dragY = 0.0f;
        switch (token) {
            case Replay::selectNone:
                population.selected = nullptr;
                continue;
            case Replay::selectCell: {
                const uint64_t cell = args.varint();
                if (args.failed || cell >= static_cast<uint64_t>(population.size())) return damaged("a cell that is not there");
                population.selected = population.cells[static_cast<size_t>(cell)].get();
                continue;
            }
            case Replay::release:
                population.resetDrag();
                continue;
            case Replay::window: {
                const uint64_t width = args.varint();
                const uint64_t height = args.varint();
                if (args.failed || width == 0 || height == 0 || width > maxWindow || height > maxWindow) {
                    return damaged("a window of no size");
                }
                camera.fit(static_cast<int>(width), static_cast<int>(height));
                windowKnown = true;
                continue;
            }
            case Replay::checkpoint: {
                const uint64_t digest = args.word64();
                if (args.failed) return damaged("a checkpoint cut short");
                if (digest != worldDigest(world)) return refused("the world differs at step " + std::to_string(steps));
                continue;
            }
            case Replay::dragSame:
                if (!dragged) return damaged("a drag with none before it");
                dragX = lastX;
                dragY = lastY;
                break;
            case Replay::dragPixels: {
                const int64_t dx = args.signedVarint();
                const int64_t dy = args.signedVarint();
                const int64_t x = lastPixelX + dx;
                const int64_t y = lastPixelY + dy;
                if (args.failed || !windowKnown || x < -maxWindow || x > maxWindow || y < -maxWindow || y > maxWindow) {
                    return damaged("a drag outside any window");
                }
                lastPixelX = static_cast<int>(x);
                lastPixelY = static_cast<int>(y);
                Pointer mapped;
                mapped.toWorld(camera, lastPixelX, lastPixelY);
                dragX = mapped.worldX;
                dragY = mapped.worldY;
                break;
            }
            case Replay::dragWorld:
                dragX = args.float32();
                dragY = args.float32();
                if (args.failed) return damaged("a drag cut short");
                break;
            default:
                return damaged("an unknown move");
        }
        population.drag(dragX, dragY);
        dragged = true;
        lastX = dragX;
        lastY = dragY;
    }
    if (steps != replay.steps() || !args.atEnd()) return damaged("steps and operands that do not add up");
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
    return {true, line};
}
