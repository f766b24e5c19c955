// The daily stream: a UTC date from the wall clock, a seed from the date and the rules,
// the same targets and first cells for every start on a date and others on another day,
// the first finish of a day kept as its time and later ones practice, and a daily replay
// that verifies only with its date's seed.
#include "game/daily_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game_core.h"
#include "game/replay_check.h"
#include "game/replay_file.h"
#include "render/camera.h"
#include "sim/world_digest.h"
#include "support/random_control.h"

namespace {

constexpr int64_t day = 86400;
constexpr int64_t dec18 = 1797552000;  // 2026-12-18 00:00 UTC
// The targets of 2026-12-18's stream, A * 10 + B, under the rules of rulesHash.
constexpr int32_t dailyTargets20261218 = 73;

TEST(DailyStreamDate, TheUtcDayOfAMoment) {
    struct Case {
        int64_t seconds;
        const char* date;
    };
    const Case cases[] = {
        {0, "1970-01-01"},
        {day - 1, "1970-01-01"},
        {day, "1970-01-02"},
        {-1, "1969-12-31"},  // before 1970 a moment belongs to the day it falls in
        {-day, "1969-12-31"},
        {951782400, "2000-02-29"},  // a leap day of a year divisible by 400
        {4107542400 - 1, "2100-02-28"},  // 2100 is no leap year
        {4107542400, "2100-03-01"},
        {dec18 + day - 1, "2026-12-18"},
        {INT64_MIN, "0000-01-01"},
        {INT64_MAX, "9999-12-31"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyStream::dateOf(c.seconds), c.date) << c.seconds;
}

TEST(DailyStreamDate, OnlyRealDaysWrittenAsDateOfWritesThemAreDates) {
    for (const char* good : {"2026-12-18", "2000-02-29", "0000-01-01", "9999-12-31"}) {
        EXPECT_TRUE(DailyStream::isDate(good)) << good;
    }
    for (const char* bad : {"", "2026-12-1", "2026-12-180", "2026/12/18", "2026-13-01", "2026-00-10", "2026-02-29",
                            "2100-02-29", "2026-04-31", "2026-12-00", "20a6-12-18", "+026-12-18", " 2026-12-18"}) {
        EXPECT_FALSE(DailyStream::isDate(bad)) << bad;
    }
}

TEST(DailyStreamSeed, EachDateItsOwnSeedTheSameEachTime) {
    EXPECT_EQ(DailyStream::seedOf("2026-12-18"), DailyStream::seedOf(std::string("2026-12-") + "18"));
    EXPECT_NE(DailyStream::seedOf("2026-12-18"), DailyStream::seedOf("2026-12-19"));
    EXPECT_NE(DailyStream::seedOf("2026-12-18"), DailyStream::seedOf("2027-12-18"));
}

// A core on the title, with a fake frame clock and a fake wall clock; whatever drew from
// the shared sequence before it.
struct TitleCore {
    uint32_t now = 1000;  // ms
    int64_t wall = dec18 + 3600;
    GameCore core{[this] { return now; }};
    Camera camera;

    explicit TitleCore(unsigned firstSeed) {
        seedRandomForTesting(firstSeed);
        core.wallClock = [this] { return wall; };
        camera.fit(1024, 768);
        core.setUp();
        frames(5);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            core.frame(camera);
        }
    }
    void key(int character) {
        core.input.key(character);
        frames(1);
    }
};

// Today's stream as dailyStream builds it, from a game whose first stream drew from firstSeed.
struct Started {
    std::string date;
    int32_t targetA, targetB;
    uint64_t digest;
};
Started dailyFrom(unsigned firstSeed, int64_t wall) {
    TitleCore t(firstSeed);
    t.wall = wall;
    t.core.dailyStream();
    const World& world = *t.core.world;
    return {t.core.daily, world.goals.targetIndexA, world.goals.targetIndexB, worldDigest(world)};
}

TEST(DailyStreamStart, TheSameDateGivesTheSameStreamAndAnotherDateAnother) {
    const Started morning = dailyFrom(5, dec18 + 60);
    const Started night = dailyFrom(9876, dec18 + day - 1);  // another first stream, later the same day
    const Started tomorrow = dailyFrom(5, dec18 + day);
    EXPECT_EQ(morning.date, "2026-12-18");
    EXPECT_EQ(night.date, "2026-12-18");
    EXPECT_EQ(tomorrow.date, "2026-12-19");
    EXPECT_EQ(night.targetA, morning.targetA);
    EXPECT_EQ(night.targetB, morning.targetB);
    EXPECT_EQ(night.digest, morning.digest) << "the first cells differ";
    EXPECT_NE(tomorrow.digest, morning.digest);
    // The same date's stream on every platform: the web's test expects these targets too.
    EXPECT_EQ(morning.targetA * 10 + morning.targetB, dailyTargets20261218);
}

TEST(DailyStreamStart, DOnTheTitlePlaysTodaysStreamAndNowhereElse) {
    TitleCore t(5);
    EXPECT_EQ(t.core.titleLine(), "D: today's stream, 2026-12-18");
    t.key('d');
    EXPECT_EQ(t.core.screen, GameState::Playing);
    EXPECT_EQ(t.core.daily, "2026-12-18");
    EXPECT_EQ(t.core.seed, DailyStream::seedOf("2026-12-18"));
    EXPECT_EQ(t.core.recorder.replay.daily, "2026-12-18");
    EXPECT_EQ(t.core.overlay().stream, "Daily 2026-12-18");
    EXPECT_TRUE(t.core.asks.clearWindow);
    const unsigned dailySeed = t.core.seed;
    t.key('D');
    EXPECT_EQ(t.core.seed, dailySeed) << "D in play started another stream";
    t.key('n');
    EXPECT_TRUE(t.core.daily.empty()) << "N's stream is no daily stream";
    EXPECT_EQ(t.core.overlay().stream, "");

    TitleCore instructions(5);
    instructions.key('\r');
    instructions.key('d');
    EXPECT_EQ(instructions.core.screen, GameState::Instructions);
    EXPECT_TRUE(instructions.core.daily.empty());
}

TEST(DailyStreamStart, SetUpStraightIntoTheDailyStream) {
    uint32_t now = 1000;
    GameCore core{[&now] { return now; }};
    core.wallClock = [] { return dec18 + 5; };
    core.dailyAtSetUp = true;
    seedRandomForTesting(3);
    core.setUp();
    EXPECT_EQ(core.screen, GameState::Playing);
    EXPECT_EQ(core.daily, "2026-12-18");
    EXPECT_EQ(core.seed, DailyStream::seedOf("2026-12-18"));
}

// Both targets bred at `seconds` of play, noticed at the next frame.
void finishAt(TitleCore& t, double seconds) {
    World& world = *t.core.world;
    world.progress.bred[0] = world.progress.bred[1] = 1;
    world.progress.finish.check(world.progress.bred, seconds);
    t.frames(1);
}

TEST(DailyStreamFinish, TheFirstFinishOfADayIsItsTimeAndLaterOnesPractice) {
    TitleCore first(5);
    first.key('d');
    finishAt(first, 61.0);
    EXPECT_TRUE(first.core.asks.keepBests);
    EXPECT_EQ(first.core.best, "Today's time: 1:01");
    EXPECT_EQ(first.core.memory.bests.daily("2026-12-18"), 61.0);
    EXPECT_EQ(first.core.endedReplay.daily, "2026-12-18");
    EXPECT_EQ(first.core.titleLine(), "Today's stream done in 1:01; D: practise it");
    const std::string kept = PlayerMemory::mergedBests(std::nullopt, first.core.memory.bests);
    first.core.bestsKept(kept, "");
    EXPECT_EQ(first.core.best, "Today's time: 1:01") << "the pair's best took the daily line's place";

    // The next game of the day reads the day's time and plays practice.
    TitleCore later(6);
    later.core.remember(std::nullopt, kept);
    EXPECT_EQ(later.core.titleLine(), "Today's stream done in 1:01; D: practise it");
    later.key('d');
    EXPECT_TRUE(later.core.dailyPractice);
    EXPECT_EQ(later.core.overlay().stream, "Daily 2026-12-18, practice");
    finishAt(later, 50.0);
    EXPECT_EQ(later.core.best, "Practice: the day's time is 1:01");
    EXPECT_EQ(later.core.memory.bests.daily("2026-12-18"), 61.0) << "practice changed the day's time";

    // Another day has no time yet.
    TitleCore tomorrow(5);
    tomorrow.wall = dec18 + day + 10;
    tomorrow.core.remember(std::nullopt, kept);
    EXPECT_EQ(tomorrow.core.titleLine(), "D: today's stream, 2026-12-19");
}

TEST(DailyStreamReplay, ADailyReplayVerifiesUnderItsDateAndNoOther) {
    TitleCore t(5);
    t.key('d');
    t.frames(240);
    ASSERT_TRUE(t.core.endStream());
    const Replay replay = t.core.endedReplay;
    ASSERT_EQ(replay.daily, "2026-12-18");
    const ReplayCheck::Verdict verdict = ReplayCheck::check(ReplayFile::write(replay));
    EXPECT_TRUE(verdict.verified) << verdict.line;
    EXPECT_EQ(verdict.line.rfind("verified: daily 2026-12-18, targets ", 0), 0u) << verdict.line;
    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2026-12-19", "does not verify: its seed is not the daily stream's of 2026-12-19"},
        {"2026-02-30", "does not verify: its daily stream's date is no date"},
    };
    for (const Case& c : cases) {
        Replay moved = replay;
        moved.daily = c.date;
        const ReplayCheck::Verdict refused = ReplayCheck::check(ReplayFile::write(moved));
        EXPECT_FALSE(refused.verified) << c.date;
        EXPECT_EQ(refused.line, c.line);
    }
}

}  // namespace
