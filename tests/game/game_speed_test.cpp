// The game's speed: the choices in turn, the world's step scaled and nothing else, the
// play clock at 50 %, a finish below full speed kept apart as assisted, the settings
// that keep it, and replays that record the speed and verify with it.
#include "game/game_speed.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>

#include "game/byte_reader.h"
#include "game/game_core.h"
#include "game/replay_check.h"
#include "game/replay_file.h"
#include "game/run_pace.h"
#include "render/camera.h"
#include "sim/finish.h"
#include "support/random_control.h"
#include "support/scripted_player.h"
#include "support/scripted_stream.h"

namespace {

TEST(GameSpeed, GStepsThroughTheChoicesAndEachStepIsAnExactShare) {
    GameSpeed speed;
    EXPECT_TRUE(speed.atFull());
    const int order[] = {75, 50, 100, 75};
    for (const int percent : order) {
        speed.next();
        EXPECT_EQ(speed.percent, percent);
    }
    speed.percent = 50;
    EXPECT_EQ(speed.shown(), "50 %");
    EXPECT_EQ(speed.step(0.016), static_cast<float>(0.008));
    speed.percent = 75;
    EXPECT_EQ(speed.step(0.12), static_cast<float>(0.09));
    speed.percent = 100;
    for (const double seconds : {0.0, 0.001, 0.016, 0.0333, 0.12}) {
        EXPECT_EQ(speed.step(seconds), static_cast<float>(seconds)) << "full speed is the clock's own step";
    }
    for (const int offered : {100, 75, 50}) EXPECT_TRUE(GameSpeed::offered(offered));
    for (const int other : {0, 25, 99, 101, -50}) EXPECT_FALSE(GameSpeed::offered(other));
}

TEST(RunPace, ARunIsAssistedOnceAnyStepWasSlowerAndStaysSo) {
    RunPace pace;
    EXPECT_TRUE(pace.fullSpeed()) << "before the first step";
    EXPECT_EQ(pace.note(), "");
    GameSpeed speed;
    pace.stepped(speed);
    EXPECT_TRUE(pace.fullSpeed());
    EXPECT_EQ(pace.pace(), Bests::Pace::Full);
    speed.percent = 75;
    pace.stepped(speed);
    speed.percent = 50;
    pace.stepped(speed);
    speed.percent = 100;
    pace.stepped(speed);
    EXPECT_TRUE(pace.assisted()) << "back at full speed, the run stays assisted";
    EXPECT_EQ(pace.slowest, 50);
    EXPECT_EQ(pace.pace(), Bests::Pace::Assisted);
    EXPECT_EQ(pace.note(), "Assisted, at 50 %");
}

// A game on a fake clock of frameMs a frame, the speed chosen with G on the title.
struct SpeedCore {
    uint32_t now = 1000;  // ms
    uint32_t frameMs;
    GameCore core{[this] { return now; }};
    Camera camera;
    uint64_t drawsBefore = 0;

    SpeedCore(int presses, uint32_t frameMs, unsigned seed = 7) : frameMs(frameMs) {
        seedRandomForTesting(seed);
        camera.fit(1024, 768);
        core.setUp();
        drawsBefore = randomDrawCountForTesting();
        for (int i = 0; i < presses; ++i) key('g');
        key('\r');
        key('\r');
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += frameMs;
            core.frame(camera);
        }
    }
    void key(int character) {
        core.input.key(character);
        frames(1);
    }
};

TEST(GameSpeedInPlay, AtHalfSpeedTenSecondsOfFramesAreFiveOnThePlayClock) {
    SpeedCore half(2, 16);
    ASSERT_EQ(half.core.memory.settings.speed.percent, 50);
    const double playBefore = half.core.world->progress.playSeconds;
    const double clockBefore = half.core.clockSeconds;
    half.frames(625);  // 10 s of 16 ms frames
    EXPECT_NEAR(half.core.clockSeconds - clockBefore, 10.0, 1e-9) << "the frame clock is untouched";
    EXPECT_NEAR(half.core.world->progress.playSeconds - playBefore, 5.0, 1e-4);
    EXPECT_EQ(Finish::formatPlayTime(half.core.world->progress.playSeconds - playBefore), "0:05");
    EXPECT_TRUE(half.core.pace.assisted());
    EXPECT_EQ(half.core.overlay().speed, "Speed 50 %");
}

// Only the seconds handed to the world are scaled: half speed on 16 ms frames is the
// same world, draw for draw, as full speed on 8 ms frames.
TEST(GameSpeedInPlay, HalfSpeedIsTheSameStreamAsFullSpeedOnHalfTheFrameTime) {
    // One game at a time: the draws are shared.
    struct Played {
        uint64_t hash;
        double playSeconds;
        bool fullSpeed;
    };
    const auto play = [](int presses, uint32_t frameMs) {
        SpeedCore game(presses, frameMs);
        game.frames(900);
        return Played{worldHash(game.core, game.drawsBefore), game.core.world->progress.playSeconds,
                      game.core.pace.fullSpeed()};
    };
    const Played half = play(2, 16);
    const Played full = play(0, 8);
    EXPECT_EQ(half.hash, full.hash);
    EXPECT_DOUBLE_EQ(half.playSeconds, full.playSeconds);
    EXPECT_FALSE(half.fullSpeed);
    EXPECT_TRUE(full.fullSpeed);
    const Played other = play(0, 16);
    EXPECT_NE(other.hash, full.hash) << "the check could not tell a faster stream";
}

TEST(GameSpeedInPlay, NothingIsSaidOfTheSpeedAtFull) {
    SpeedCore game(0, 16);
    EXPECT_EQ(game.core.overlay().speed, "");
    game.key('g');
    EXPECT_EQ(game.core.overlay().speed, "Speed 75 %");
}

TEST(GameSpeedInPlay, GIsKeptInTheSettingsOnEveryScreen) {
    SpeedCore game(0, 16);
    for (GameState shown : {GameState::Title, GameState::Instructions, GameState::Playing}) {
        game.core.screen = shown;
        const int before = game.core.memory.settings.speed.percent;
        game.key('G');
        EXPECT_NE(game.core.memory.settings.speed.percent, before);
        EXPECT_TRUE(game.core.asks.keepSettings);
        Settings read;
        std::string problem;
        ASSERT_TRUE(Settings::parse(game.core.memory.settings.format(), read, problem)) << problem;
        EXPECT_EQ(read.speed.percent, game.core.memory.settings.speed.percent);
    }
}

// A finish below full speed is kept among the assisted bests, apart from the pair's best
// at full speed, and the banner's line says it was assisted.
TEST(GameSpeedInPlay, AFinishAtHalfSpeedIsKeptApartAsAssisted) {
    SpeedCore game(2, 16);
    game.core.memory.bests.offer(3, 7, 90.0);  // a full-speed best, slower: not beaten by an assisted run
    World& world = *game.core.world;
    world.goals.targetIndexA = 3;
    world.goals.targetIndexB = 7;
    world.progress.bred[0] = world.progress.bred[1] = 1;
    world.progress.finish.check(world.progress.bred, 61.0);
    game.frames(1);
    ASSERT_TRUE(game.core.asks.keepBests) << "the first assisted finish of the pair is its assisted best";
    EXPECT_EQ(game.core.best, "Assisted, at 50 %") << "said before the best is kept";
    const Bests& bests = game.core.memory.bests;
    EXPECT_EQ(bests.best(3, 7, Bests::Pace::Assisted), 61.0);
    EXPECT_EQ(bests.best(3, 7), 90.0) << "the full-speed best stays";
    const std::string kept = PlayerMemory::mergedBests(std::string("best 3 7 90000\n"), bests);
    EXPECT_NE(kept.find("\nbest 3 7 90000\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nassisted-best 3 7 61000\n"), std::string::npos) << kept;
    game.core.bestsKept(kept, "");
    EXPECT_EQ(game.core.best, "Assisted, at 50 %: New best!");
}

TEST(GameSpeedInPlay, AFinishAtFullSpeedSaysNothingOfAssistance) {
    SpeedCore game(0, 16);
    World& world = *game.core.world;
    world.goals.targetIndexA = 3;
    world.goals.targetIndexB = 7;
    world.progress.bred[0] = world.progress.bred[1] = 1;
    world.progress.finish.check(world.progress.bred, 61.0);
    game.frames(1);
    game.core.bestsKept(PlayerMemory::mergedBests(std::nullopt, game.core.memory.bests), "");
    EXPECT_EQ(game.core.best, "New best!");
    EXPECT_EQ(game.core.memory.bests.best(3, 7), 61.0);
    EXPECT_FALSE(game.core.memory.bests.best(3, 7, Bests::Pace::Assisted));
}

// A new stream starts a run of its own: at full speed, it is no longer assisted.
TEST(GameSpeedInPlay, ANewStreamIsARunOfItsOwn) {
    SpeedCore game(2, 16);
    game.frames(10);
    ASSERT_TRUE(game.core.pace.assisted());
    game.key('g');  // back to full speed
    game.key('n');
    ASSERT_EQ(game.core.streams, 2);
    game.frames(10);
    EXPECT_TRUE(game.core.pace.fullSpeed());
}

// The replay of a run holds its speeds: played at 100, 75 and then 50 %, it verifies and
// says it was assisted.
TEST(GameSpeedReplay, ARunAtLowerSpeedsVerifiesWithThemAndNotWithout) {
    ScriptedPlayer player(21);
    player.core.memory.settings.speed.percent = 75;
    player.play(20.0, false);
    player.core.input.key('g');  // 75 -> 50 in play
    player.play(20.0, false);
    ASSERT_EQ(player.core.memory.settings.speed.percent, 50);
    const std::string played = Finish::formatPlayTime(player.core.world->progress.playSeconds);
    ASSERT_TRUE(player.core.endStream());
    const Replay replay = player.core.endedReplay;
    EXPECT_EQ(replay.speedPercent, 100) << "the first step was before the speed was set";
    EXPECT_EQ(std::count(replay.moves.begin(), replay.moves.end(), static_cast<char>(Replay::speed)), 2)
        << "a token for each change: 75 %, then 50 %";
    const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
    EXPECT_TRUE(verdict.verified) << verdict.line;
    EXPECT_NE(verdict.line.find("not finished after " + played + " (assisted, at 50 %)"), std::string::npos)
        << verdict.line;
}

TEST(GameSpeedReplay, TheSpeedOfTheFirstStepIsInTheHeader) {
    ScriptedPlayer player(21);
    player.core.memory.settings.speed.percent = 50;
    player.core.newStream();  // recorded from its first step at 50 %
    player.play(15.0, false);
    ASSERT_TRUE(player.core.endStream());
    Replay replay = player.core.endedReplay;
    EXPECT_EQ(replay.speedPercent, 50);
    EXPECT_EQ(replay.moves.find(static_cast<char>(Replay::speed)), std::string::npos) << "no change, no token";
    Replay read;
    std::string why;
    ASSERT_TRUE(ReplayFile::read(ReplayFile::write(replay), read, why)) << why;
    EXPECT_EQ(read.speedPercent, 50);
    EXPECT_TRUE(ReplayCheck::check(replay).verified);
    for (const int typed : {100, 75}) {
        replay.speedPercent = typed;
        const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
        EXPECT_FALSE(verdict.verified) << typed;
        EXPECT_EQ(verdict.line.rfind("does not verify: ", 0), 0u) << verdict.line;
    }
    replay.speedPercent = 60;
    EXPECT_EQ(ReplayCheck::check(ReplayFile::write(replay)).line, "does not verify: damaged (a speed the game does not offer)");
}

// The bytes of a replay as the first format kept them: no speed in the header.
std::string asFirstFormat(const std::string& bytes) {
    ByteReader in(bytes);
    for (int i = 0; i < 4; ++i) in.byte();
    const size_t formatAt = in.offset();
    in.varint();
    in.word64();
    in.text(64);
    in.varint();
    in.text(64);
    in.varint();
    in.varint();
    const size_t speedAt = in.offset();
    std::string old = bytes.substr(0, bytes.size() - 4);
    old[formatAt] = 1;
    old.erase(speedAt, 1);  // 100 and less take one byte
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(old.data()), static_cast<uInt>(old.size()));
    for (int i = 0; i < 4; ++i) old.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    return old;
}

TEST(GameSpeedReplay, AReplayOfTheFirstFormatWasPlayedAtFullSpeed) {
    ScriptedPlayer player(22);
    player.play(15.0, false);
    ASSERT_TRUE(player.core.endStream());
    const std::string old = asFirstFormat(ReplayFile::write(player.core.endedReplay));
    Replay read;
    std::string why;
    ASSERT_TRUE(ReplayFile::read(old, read, why)) << why;
    EXPECT_EQ(read.speedPercent, 100);
    const ReplayCheck::Verdict verdict = ReplayCheck::check(old);
    EXPECT_TRUE(verdict.verified) << verdict.line;
    EXPECT_EQ(verdict.line.find("assisted"), std::string::npos) << verdict.line;
    std::string newer = ReplayFile::write(player.core.endedReplay);
    newer[4] = 3;
    EXPECT_EQ(ReplayCheck::check(newer).line, "does not verify: a replay format this game does not know (3)");
}

}  // namespace
