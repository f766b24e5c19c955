// Replays: a stream played through the core is recorded, kept as bytes and played again
// headless to the same world; a replay altered in any way is refused with its reason,
// and no bytes at all make the reader or the check crash.
#include "game/replay_check.h"
#include "game/replay_file.h"
#include "game/replay_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "game/game_core.h"
#include "sim/rules_hash.h"
#include "sim/world_digest.h"
#include "support/scripted_player.h"

namespace {

Replay recorded(ScriptedPlayer& player) {
    EXPECT_TRUE(player.core.endStream());
    return player.core.endedReplay;
}

TEST(ReplayRecording, APlayedStreamVerifiesToTheWorldItEndedWith) {
    ScriptedPlayer player(21);
    player.play(90.0);
    const uint64_t live = worldDigest(*player.core.world);
    const unsigned seed = player.core.seed;
    const int32_t targetA = player.core.world->goals.targetIndexA;
    const int32_t targetB = player.core.world->goals.targetIndexB;
    const std::string played = Finish::formatPlayTime(player.core.world->progress.playSeconds);
    ASSERT_EQ(player.core.streams, 1) << "the stream ran out; pick another seed";
    const Replay replay = recorded(player);
    EXPECT_EQ(replay.digest, live);
    EXPECT_EQ(replay.seed, seed);
    EXPECT_EQ(replay.rules, rulesHash);
    EXPECT_GT(replay.steps(), 60u * 80);
    EXPECT_FALSE(player.core.endStream()) << "kept twice";

    Replay read;
    std::string why;
    ASSERT_TRUE(ReplayFile::read(ReplayFile::write(replay), read, why)) << why;
    EXPECT_EQ(read.moves, replay.moves);
    EXPECT_EQ(read.operands, replay.operands);
    EXPECT_EQ(read.stepMs, replay.stepMs);
    EXPECT_EQ(read.digest, replay.digest);
    const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
    EXPECT_TRUE(verdict.verified) << verdict.line;
    EXPECT_EQ(verdict.line, "verified: " + std::to_string(seed) + ", targets " + std::to_string(targetA) + " and " +
                                std::to_string(targetB) + ", not finished after " + played);
}

// A run played to its finish ends its replay there, and the replay verifies with the
// finish time the game showed.
TEST(ReplayRecording, AFinishedRunVerifiesWithItsFinishTime) {
    ScriptedPlayer player(25, 7);  // a player that breeds both targets within three minutes
    while (player.core.recorder.recording && player.core.world->progress.playSeconds < 180.0) player.play(1.0);
    ASSERT_TRUE(player.core.world->progress.finish.done()) << "no finish; pick another player";
    const Replay& replay = player.core.endedReplay;
    ASSERT_TRUE(replay.finished());
    const std::string shown = Finish::formatPlayTime(player.core.world->progress.finish.finishedAt);
    const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
    EXPECT_TRUE(verdict.verified) << verdict.line;
    const std::string end = ", both bred in " + shown;
    EXPECT_EQ(verdict.line.size() - verdict.line.rfind(end), end.size()) << verdict.line;
    // A faster time typed in is refused, and the time played is said.
    Replay faster = replay;
    faster.finishedAt -= 30.0;
    const ReplayCheck::Verdict refused = ReplayCheck::check(ReplayFile::write(faster));
    EXPECT_FALSE(refused.verified);
    EXPECT_EQ(refused.line, "does not verify: its finish time is not the one played (" + shown + ")");
}

// N ends the stream: its replay is asked to be kept, and the next stream, from a seed of
// its own, is recorded and verifies as well.
TEST(ReplayRecording, NKeepsTheStreamAndTheNextOneIsRecordedFromItsOwnSeed) {
    ScriptedPlayer player(22);
    player.core.newSeed = [] { return 777u; };
    player.play(10.0);
    // Twice: once a child has counted, one N only asks.
    player.core.input.key('n');
    player.frame();
    if (player.core.streams == 1) {
        player.core.input.key('n');
        player.frame();
    }
    ASSERT_EQ(player.core.streams, 2);
    ASSERT_TRUE(player.core.asks.keepReplay);
    const Replay first = player.core.endedReplay;
    EXPECT_EQ(first.seed, 22u);
    player.play(10.0);
    const Replay second = recorded(player);
    EXPECT_EQ(second.seed, 777u);
    for (const Replay* replay : {&first, &second}) {
        const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(*replay));
        EXPECT_TRUE(verdict.verified) << verdict.line;
    }
}

TEST(ReplayRecording, TheFinishEndsTheRecordingAndAsksToKeepIt) {
    ScriptedPlayer player(23);
    player.play(2.0);
    Progress& progress = player.core.world->progress;
    progress.bred[0] = progress.bred[1] = 1;
    progress.finish.check(progress.bred, progress.playSeconds);
    player.frame();
    EXPECT_TRUE(player.core.asks.keepReplay);
    EXPECT_TRUE(player.core.endedReplay.finished());
    EXPECT_FALSE(player.core.recorder.recording);
    EXPECT_FALSE(player.core.endStream()) << "the finished run was already kept";
}

std::string withByteFlipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

// What a cheat, or a damaged disk, would make of a replay: each refused with its reason.
TEST(ReplayCheck, RefusesEveryAlteredReplayWithItsReason) {
    ScriptedPlayer player(21);
    player.play(40.0);
    const Replay honest = recorded(player);
    ASSERT_TRUE(ReplayCheck::check(ReplayFile::write(honest)).verified);
    ASSERT_GT(honest.moves.size(), 100u);

    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* line;  // the start of the one line said
    };
    const auto altered = [&](const std::function<void(Replay&)>& change) {
        Replay replay = honest;
        change(replay);
        return ReplayFile::write(replay);
    };
    const Case cases[] = {
        {"a finish typed in", [&] { return altered([](Replay& r) { r.finishedAt = 12.0; }); },
         "does not verify: it claims a finish that was never played"},
        {"a play time typed in", [&] { return altered([](Replay& r) { r.playSeconds -= 5.0; }); },
         "does not verify: its play time is not the one played ("},
        {"a changed seed", [&] { return altered([](Replay& r) { r.seed += 1; }); },
         "does not verify: its targets are not its seed's"},
        {"a step's milliseconds changed",
         [&] { return altered([](Replay& r) { r.stepMs[0] = static_cast<char>(r.stepMs[0] + 1); }); },
         "does not verify: the world differs at step 1800"},
        {"a step taken out at the end",
         [&] {
             return altered([](Replay& r) {
                 r.moves.erase(r.moves.rfind(static_cast<char>(Replay::step)), 1);
                 r.stepMs.pop_back();
             });
         },
         "does not verify: its play time is not the one played"},
        {"other rules", [&] { return altered([](Replay& r) { r.rules ^= 1; }); },
         "does not verify: recorded under other rules"},
        {"a flipped byte in the steps", [&] { return withByteFlipped(ReplayFile::write(honest), 100); },
         "does not verify: damaged"},
        {"a flipped byte in the checksum",
         [&] { const std::string b = ReplayFile::write(honest); return withByteFlipped(b, b.size() - 1); },
         "does not verify: damaged"},
        {"a truncated file", [&] { const std::string b = ReplayFile::write(honest); return b.substr(0, b.size() / 2); },
         "does not verify: damaged"},
        {"an empty file", [] { return std::string(); }, "does not verify: not a replay"},
        {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n0000000000000000", 24); },
         "does not verify: not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayCheck::Verdict verdict = ReplayCheck::check(c.bytes());
        EXPECT_FALSE(verdict.verified);
        EXPECT_EQ(verdict.line.rfind(c.line, 0), 0u) << verdict.line;
        EXPECT_EQ(verdict.line.find('\n'), std::string::npos);
    }
}

// Random damage, to the file and to the moves inside a sound file: every outcome is a
// verdict of one line, never a crash, and damaged moves never verify by chance.
TEST(ReplayCheck, NoDamageCrashesTheReaderOrTheCheck) {
    ScriptedPlayer player(24);
    player.play(8.0);
    const Replay honest = recorded(player);
    const std::string file = ReplayFile::write(honest);
    std::mt19937 damage(99);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes = file;
            const int flips = 1 + static_cast<int>(damage() % 4);
            for (int i = 0; i < flips; ++i) bytes[damage() % bytes.size()] = static_cast<char>(damage());
            if (damage() % 3 == 0) bytes.resize(damage() % bytes.size());
        } else {
            Replay replay = honest;
            const int flips = 1 + static_cast<int>(damage() % 4);
            for (int i = 0; i < flips; ++i) {
                replay.moves[damage() % replay.moves.size()] = static_cast<char>(damage());
            }
            if (damage() % 3 == 0) replay.moves.resize(damage() % replay.moves.size());
            if (damage() % 4 == 0) replay.stepMs[damage() % replay.stepMs.size()] = static_cast<char>(damage());
            if (damage() % 4 == 0) replay.operands[damage() % replay.operands.size()] = static_cast<char>(damage());
            if (damage() % 5 == 0) replay.operands.resize(damage() % replay.operands.size());
            if (replay.moves == honest.moves && replay.stepMs == honest.stepMs && replay.operands == honest.operands) {
                continue;
            }
            bytes = ReplayFile::write(replay);
        }
        const ReplayCheck::Verdict verdict = ReplayCheck::check(bytes);
        EXPECT_EQ(verdict.line.find('\n'), std::string::npos);
        refused += !verdict.verified;
    }
    EXPECT_GE(refused, 390) << "damaged replays verified";
}

// The size of replays for each minute of busy play (picks, drags, holds, pauses, the
// notebook, a resized window, finishes; a frame clock with a millisecond of jitter
// either way), over five minutes of recorded play by each of eight scripted players: at
// most 8 KB for five minutes. Each replay verifies, finished or not, and says which.
TEST(ReplaySize, FiveMinutesOfBusyPlayFitInEightKilobytes) {
    for (unsigned seed = 25; seed < 33; ++seed) {
        SCOPED_TRACE(seed);
        ScriptedPlayer player(seed, seed * 3);
        std::vector<Replay> replays;
        double minutes = 0.0;
        size_t bytes = 0;
        while (minutes < 5.0) {
            const int streams = player.core.streams;
            player.play(1.0);
            const bool ended = player.core.asks.keepReplay || player.core.streams != streams;
            if (!ended && minutes + player.core.world->progress.playSeconds / 60.0 < 5.0) continue;
            if (!ended) player.core.endStream();
            replays.push_back(player.core.endedReplay);
            minutes += replays.back().playSeconds / 60.0;
            bytes += ReplayFile::write(replays.back()).size();
            if (player.core.streams == streams) {
                player.core.input.key('n');
                player.core.input.key('n');
                player.frame();
            }
        }
        size_t finished = 0;
        for (const Replay& replay : replays) finished += replay.finished();
        std::printf("replays of player %u: %zu bytes for %.2f minutes of play in %zu streams (%zu finished), %.0f bytes "
                    "a minute\n",
                    seed, bytes, minutes, replays.size(), finished, bytes / minutes);
        EXPECT_LE(bytes / minutes * 5.0, 8.0 * 1024.0);
        for (const Replay& replay : replays) {
            const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
            EXPECT_TRUE(verdict.verified) << verdict.line;
            const std::string end = replay.finished() ? "both bred in " + Finish::formatPlayTime(replay.finishedAt)
                                                      : "not finished after " + Finish::formatPlayTime(replay.playSeconds);
            EXPECT_EQ(verdict.line.size() - verdict.line.rfind(end), end.size()) << verdict.line;
        }
    }
}

}  // namespace
