// Bests: when an offered time becomes the pair's best, and the text they are kept as:
// the round trip, what a person or a newer version may write, and the damaged texts,
// which leave no best at all and name the line.
#include "game/bests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Every pair's best, in ms (-1 for none), to compare two tables whole.
std::string allBests(const Bests& bests) {
    // Goes through the rows in a fixed order, the pairs of a row with itself included, so equal
    // strings mean equal tables.
    std::string all;
    for (int a = 0; a < Bests::rows; ++a) {
        for (int b = 0; b < Bests::rows; ++b) {
            const std::optional<double> best = bests.best(a, b);
            // Rounding removes the small binary error of seconds such as 83.017, which becomes
            // 83017. A pair without a time still leaves a dash, so later entries keep their places
            // and no time stays distinct from a time of 0.
            all += best ? std::to_string(std::llround(*best * 1000)) + " " : "- ";
        }
    }
    return all;
}

// Times are compared after rounding to milliseconds: 41.2504 and 41.2496 both become 41250, so the
// second is refused, while 41.2494 becomes 41249 and wins.
TEST(BestsOffer, KeepsTheShortestWholeMillisecondsPerOrderedPair) {
    Bests bests;
    EXPECT_FALSE(bests.best(2, 5));
    EXPECT_TRUE(bests.offer(2, 5, 41.2504)) << "the first time is the best";
    EXPECT_DOUBLE_EQ(*bests.best(2, 5), 41.250);
    EXPECT_FALSE(bests.best(5, 2)) << "the upper and lower targets swapped are another pair";
    EXPECT_FALSE(bests.offer(2, 5, 50.0)) << "longer";
    EXPECT_FALSE(bests.offer(2, 5, 41.2496)) << "the same whole milliseconds is no better";
    EXPECT_TRUE(bests.offer(2, 5, 41.2494)) << "one millisecond shorter";
    EXPECT_DOUBLE_EQ(*bests.best(2, 5), 41.249);
    // Offered for the swapped pair, so the 41.249 of the pair 2, 5 must survive it.
    EXPECT_TRUE(bests.offer(5, 2, 60.0));
    EXPECT_DOUBLE_EQ(*bests.best(2, 5), 41.249);
    EXPECT_DOUBLE_EQ(*bests.best(5, 2), 60.0);
}

TEST(BestsOffer, IgnoresTimesAndRowsThatCannotBe) {
    struct Case {
        const char* what;
        int rowA, rowB;
        double seconds;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Two of these sit on the edge of rounding. -0.0001 s would round to 0 ms, a valid time, so
    // the sign has to be judged before rounding; 4294967.2956 s rounds up to 4294967296 ms, one
    // more than the longest kept.
    const Case cases[] = {
        {"NaN", 1, 2, nan},
        {"negative", 1, 2, -1.0},
        {"just below zero", 1, 2, -0.0001},
        {"infinite", 1, 2, infinity},
        {"past 2^32 - 1 ms", 1, 2, 4294967.2956},
        {"the same target twice", 3, 3, 10.0},
        {"row -1", -1, 2, 10.0},
        {"row 10", 1, 10, 10.0},
    };
    // Each case starts from a fresh table holding 30 s for the pair 1, 2. A wrongly accepted -1 s
    // would count as shorter and replace it, so the comparison of the whole table would show it.
    for (const Case& c : cases) {
        Bests bests;
        ASSERT_TRUE(bests.offer(1, 2, 30.0));
        const std::string before = allBests(bests);
        EXPECT_FALSE(bests.offer(c.rowA, c.rowB, c.seconds)) << c.what;
        EXPECT_EQ(allBests(bests), before) << c.what;
    }
    Bests bests;
    EXPECT_TRUE(bests.offer(0, 9, 4294967.295)) << "2^32 - 1 ms is the longest kept";
    EXPECT_TRUE(bests.offer(9, 0, 0.0)) << "zero is a time";
}

// The offers cover both ends of the rows and of the time range, and one pair in both orders with
// different times, so swapped rows or a clipped time would show after reading back.
TEST(BestsText, FormatReadsBackToTheSameTable) {
    Bests kept;
    ASSERT_TRUE(kept.offer(0, 1, 0.0));
    ASSERT_TRUE(kept.offer(9, 8, 4294967.295));
    ASSERT_TRUE(kept.offer(3, 7, 83.017));
    ASSERT_TRUE(kept.offer(7, 3, 12.5));
    const std::string text = kept.format();
    EXPECT_EQ(text.rfind("# ", 0), 0u) << "a first comment line says what the file is:\n" << text;
    Bests read;
    std::string problem;
    ASSERT_TRUE(Bests::parse(text, read, problem)) << problem << "\n" << text;
    EXPECT_EQ(allBests(read), allBests(kept)) << text;
    // Formatting the table that was read must give the same bytes, so saving and loading
    // repeatedly does not alter the text.
    EXPECT_EQ(read.format(), text);

    // A table without any time must also give a text that parses, and reading it adds no best.
    Bests none;
    ASSERT_TRUE(Bests::parse(Bests().format(), none, problem)) << problem;
    EXPECT_EQ(allBests(none), allBests(Bests()));
}

TEST(BestsText, ReadsWhatAPersonOrANewerVersionMayWrite) {
    struct Case {
        const char* what;
        std::string text;
        int rowA, rowB;
        double seconds;
    };
    // The times in the text are milliseconds and the expected values seconds, so 1500 is 1.5.
    // Digits are read as decimal even after zeros: 0010 is 10 ms, not octal 8. Lines with an
    // unknown key are passed over whatever number of words follows, and the best line between them
    // still counts.
    const Case cases[] = {
        {"comments, blank lines and tabs", "# mine\n\n\tbest\t4  6 1500\t\n", 4, 6, 1.5},
        {"no newline at the end", "best 0 9 20", 0, 9, 0.02},
        {"Windows line ends", "best 9 0 7\r\n", 9, 0, 0.007},
        {"leading zeros", "best 01 02 0010\n", 1, 2, 0.01},
        {"keys not known yet", "worst 1 2 3 4\nbest 1 2 5000\ncount\n", 1, 2, 5.0},
    };
    for (const Case& c : cases) {
        Bests read;
        std::string problem;
        ASSERT_TRUE(Bests::parse(c.text, read, problem)) << c.what << ": " << problem;
        ASSERT_TRUE(read.best(c.rowA, c.rowB)) << c.what;
        EXPECT_DOUBLE_EQ(*read.best(c.rowA, c.rowB), c.seconds) << c.what;
    }
}

TEST(BestsText, ADamagedTextLeavesNoBestAndNamesTheLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"row 10", "best 10 2 100\n", "line 1: row 10 is not 0 to 9"},
        {"a negative row", "# c\nbest 1 -1 100\n", "line 2: row -1 is not 0 to 9"},
        {"a row that is no number", "best x 2 100\n", "line 1: row x is not 0 to 9"},
        {"a row with a sign", "best +1 2 100\n", "line 1: row +1 is not 0 to 9"},
        {"the same target twice", "best 4 4 100\n", "line 1: both targets are row 4"},
        {"a time that is no number", "best 1 2 fast\n", "line 1: the time fast is not a whole number of milliseconds"},
        {"a fraction", "best 1 2 1.5\n", "line 1: the time 1.5 is not a whole number of milliseconds"},
        {"a negative time", "best 1 2 -5\n", "line 1: the time -5 is negative"},
        {"2^32 ms", "best 1 2 4294967296\n", "line 1: the time 4294967296 is too long"},
        {"far past 64 bits", "best 1 2 99999999999999999999999\n",
         "line 1: the time 9999999999999999... is too long"},
        {"a pair twice", "best 1 2 100\nbest 2 1 100\n\nbest 1 2 90\n", "line 4: the pair 1 2 was already given on line 1"},
        {"too few words", "best 1 2\n", "line 1: best takes two rows and a time in milliseconds"},
        {"too many words", "best 1 2 3 4\n", "line 1: best takes two rows and a time in milliseconds"},
        {"a line that is no key", "best 1 2 100\n1 2 100\n", "line 2: not a key and its value"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n", 8), "line 1: not a key and its value"},
        {"control characters are not echoed", "best 1 2 \x1b[31m\n",
         "line 1: the time ?[31m is not a whole number of milliseconds"},
        {"longer than 64 KiB", std::string(Bests::maxTextBytes + 1, '#'), "larger than 64 KiB"},
        {"a daily date that is no day", "daily 2026-02-30 100\n", "line 1: the date 2026-02-30 is no YYYY-MM-DD day"},
        {"a daily line without its time", "daily 2026-12-18\n", "line 1: daily takes a date and a time in milliseconds"},
        {"a daily time that is no number", "daily 2026-12-18 1:01\n",
         "line 1: the time 1:01 is not a whole number of milliseconds"},
        {"a date twice", "daily 2026-12-18 100\ndaily 2026-12-18 90\n", "line 2: the date 2026-12-18 was already given"},
    };
    for (const Case& c : cases) {
        Bests read;
        ASSERT_TRUE(read.offer(5, 6, 1.0));  // a best that a damaged text must not leave
        std::string problem;
        EXPECT_FALSE(Bests::parse(c.text, read, problem)) << c.what;
        EXPECT_EQ(allBests(read), allBests(Bests())) << c.what;
        // The whole message is compared, so a change of wording in parse has to be made here too.
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

TEST(BestsText, SixtyFourKiBIsStillRead) {
    std::string text = "best 3 4 250\n";
    // Pads with one long comment line up to exactly the limit. Together with the refused text of
    // one byte more in the damaged cases, this pins the limit as inclusive.
    text += std::string(Bests::maxTextBytes - text.size(), '#');
    ASSERT_EQ(text.size(), Bests::maxTextBytes);
    Bests read;
    std::string problem;
    ASSERT_TRUE(Bests::parse(text, read, problem)) << problem;
    ASSERT_TRUE(read.best(3, 4));
    EXPECT_DOUBLE_EQ(*read.best(3, 4), 0.25);
}

// Each day's time of its daily stream: the first offered stays, kept in the text beside the
// pairs and read back, and merged per date with the shorter time winning.
TEST(BestsDaily, TheFirstTimeOfADayStaysAndIsKeptBesideThePairs) {
    // offerDaily keeps the first time of a date where offer keeps the shortest: 50 s does not
    // replace 61 s here, although it would for a pair.
    Bests bests;
    EXPECT_FALSE(bests.daily("2026-12-18"));
    EXPECT_TRUE(bests.offerDaily("2026-12-18", 61.0));
    EXPECT_FALSE(bests.offerDaily("2026-12-18", 50.0)) << "a later finish of the day replaced its time";
    EXPECT_EQ(bests.daily("2026-12-18"), 61.0);
    // The date has to be an existing day written as YYYY-MM-DD; a 32nd of December and a day-first
    // date are both refused.
    for (const char* date : {"", "2026-12-32", "18.12.2026"}) EXPECT_FALSE(bests.offerDaily(date, 1.0)) << date;
    EXPECT_FALSE(bests.offerDaily("2026-12-19", -1.0));
    // Offered after the December date but expected before it in the text, which shows that the
    // days are written in date order.
    EXPECT_TRUE(bests.offerDaily("2026-01-02", 0.5));
    bests.offer(3, 7, 70.0);
    const std::string text = bests.format();
    // One search over three whole lines checks their order and that nothing stands between them:
    // the pairs first, then the days.
    EXPECT_NE(text.find("best 3 7 70000\ndaily 2026-01-02 500\ndaily 2026-12-18 61000\n"), std::string::npos) << text;
    Bests read;
    std::string problem;
    ASSERT_TRUE(Bests::parse(text, read, problem)) << problem;
    EXPECT_EQ(read.format(), text);

    // Merging follows another rule than offering: for a date both tables have, the shorter time
    // wins, so 59 replaces 61. A date only the other table has is added, and one only this table
    // has stays.
    Bests theirs;
    theirs.offerDaily("2026-12-18", 59.0);
    theirs.offerDaily("2026-12-20", 80.0);
    bests.merge(theirs);
    EXPECT_EQ(bests.daily("2026-12-18"), 59.0);
    EXPECT_EQ(bests.daily("2026-12-20"), 80.0);
    EXPECT_EQ(bests.daily("2026-01-02"), 0.5);
}

// The two tables share two pairs, and each side is shorter once: 10 against 12 keeps this table's
// time, 25 against 30 takes the other's.
TEST(BestsMerge, EveryPairTakesTheShorterTimeOfTheTwo) {
    Bests mine;
    mine.offer(0, 1, 10.0);
    mine.offer(2, 3, 30.0);
    Bests theirs;
    theirs.offer(2, 3, 25.0);
    theirs.offer(4, 5, 50.0);
    theirs.offer(0, 1, 12.0);
    mine.merge(theirs);
    struct Case {
        int a, b;
        std::optional<double> best;
    };
    // The last two cases are known pairs with their rows swapped, which must still have no time
    // after the merge.
    const Case cases[] = {{0, 1, 10.0}, {2, 3, 25.0}, {4, 5, 50.0}, {5, 4, std::nullopt}, {1, 0, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(mine.best(c.a, c.b), c.best) << c.a << "," << c.b;
    Bests copy = mine;
    copy.merge(Bests());
    EXPECT_EQ(allBests(copy), allBests(mine)) << "nothing merged in changes nothing";
}

// Assisted runs' bests are a table of their own, in the same text: an older game reads
// the full-speed lines and passes over the assisted ones.
TEST(BestsAssisted, KeptApartFromTheFullSpeedBestsInTheSameText) {
    // The assisted 61 s is offered first, so that the slower full-speed 90 s would be refused if
    // both paces shared one table. The assisted 70 s is then refused against 61, although it would
    // beat the 90.
    Bests bests;
    EXPECT_TRUE(bests.offer(3, 7, 61.0, Bests::Pace::Assisted));
    EXPECT_FALSE(bests.best(3, 7)) << "an assisted finish is no full-speed best";
    EXPECT_TRUE(bests.offer(3, 7, 90.0)) << "a slower full-speed finish is still the pair's first";
    EXPECT_FALSE(bests.offer(3, 7, 70.0, Bests::Pace::Assisted)) << "assisted runs beat assisted runs only";
    EXPECT_TRUE(bests.offer(3, 7, 50.0, Bests::Pace::Assisted));
    const std::string text = bests.format();
    // The newline at the front ties the match to the start of a line. Without it, best 3 7 would
    // also be found inside an assisted-best line.
    EXPECT_NE(text.find("\nbest 3 7 90000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nassisted-best 3 7 50000\n"), std::string::npos) << text;
    Bests read;
    std::string problem;
    ASSERT_TRUE(Bests::parse(text, read, problem)) << problem;
    EXPECT_EQ(read.best(3, 7), 90.0);
    EXPECT_EQ(read.best(3, 7, Bests::Pace::Assisted), 50.0);
    EXPECT_EQ(Bests().format().find("assisted"), std::string::npos) << "no assisted lines, no word of them";

    // Merging compares within one pace: 40 replaces the assisted 50, and the new assisted time for
    // the pair 1, 2 must not turn up as a full-speed best.
    Bests other;
    other.offer(3, 7, 40.0, Bests::Pace::Assisted);
    other.offer(1, 2, 80.0, Bests::Pace::Assisted);
    read.merge(other);
    EXPECT_EQ(read.best(3, 7, Bests::Pace::Assisted), 40.0);
    EXPECT_EQ(read.best(1, 2, Bests::Pace::Assisted), 80.0);
    EXPECT_FALSE(read.best(1, 2));

    // Repeats are counted for each key separately: the same pair twice under assisted-best is
    // damage, but once under each key is valid. The messages name the key that was used.
    EXPECT_FALSE(Bests::parse("assisted-best 3 7 100\nassisted-best 3 7 90\n", read, problem));
    EXPECT_EQ(problem, "line 2: the pair 3 7 was already given on line 1");
    ASSERT_TRUE(Bests::parse("best 3 7 100\nassisted-best 3 7 90\n", read, problem)) << "one of each: " << problem;
    EXPECT_FALSE(Bests::parse("assisted-best 3 7\n", read, problem));
    EXPECT_EQ(problem, "line 1: assisted-best takes two rows and a time in milliseconds");
}

}  // namespace
