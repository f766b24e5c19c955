// ReplayShelf: the names of replay files, read back, and which replays stay: each pair's
// best finish for good, the latest 100 of the others.
#include "game/replay_shelf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets just the fields that the name tells; the rest stay as Replay initialises them. A finishedAt
// of -1.0 gives a run that is named not-finished.
Replay replayOf(int32_t a, int32_t b, double finishedAt) {
    Replay replay;
    replay.targetA = a;
    replay.targetB = b;
    replay.finishedAt = finishedAt;
    return replay;
}

TEST(ReplayShelf, NamesTellTheTimeTheTargetsAndTheFinish) {
    const std::time_t ended = 1797592805;  // 2026-12-18 11:20:05 UTC
    struct Case {
        Replay replay;
        const char* name;
    };
    // The finish stands in the name in whole milliseconds, so 125.4 s becomes 125400ms. Both runs
    // end at the same moment, so only the targets and the finish tell the names apart.
    const Case cases[] = {
        {replayOf(3, 7, 125.4), "2026-12-18T112005Z_targets-3-7_bred-in-125400ms.plrp"},
        {replayOf(0, 12, -1.0), "2026-12-18T112005Z_targets-0-12_not-finished.plrp"},
    };
    for (const Case& c : cases) {
        const std::string name = ReplayShelf::nameOf(c.replay, ended);
        EXPECT_EQ(name, c.name);
        ReplayShelf::Label label;
        ASSERT_TRUE(ReplayShelf::read(name, label)) << name;
        EXPECT_EQ(label.stamp, "2026-12-18T112005Z");
        EXPECT_EQ(label.targetA, c.replay.targetA);
        EXPECT_EQ(label.targetB, c.replay.targetB);
        EXPECT_EQ(label.finished, c.replay.finished());
        if (c.replay.finished()) {
            EXPECT_EQ(label.finishMs, 125400u);
        }
    }
    ReplayShelf::Label label;
    // A number may follow the finish, as _2 does here, while _x in the list below is refused.
    ASSERT_TRUE(ReplayShelf::read("2026-12-18T112005Z_targets-3-7_not-finished_2.plrp", label));
    EXPECT_FALSE(label.finished);
    for (const char* other : {"notes.txt", ".", "..", "2026-12-18T112005Z_targets-3-7_not-finished.png",
                              "2026-12-18T112005Z_targets-3-7.plrp", "2026-12-18T112005Z_targets-3-7_bred-in-ms.plrp",
                              "2026-12-18T112005Z_targets-3-7_not-finished_x.plrp", "x_targets-1-2_not-finished.plrp",
                              ".plrp"}) {
        EXPECT_FALSE(ReplayShelf::read(other, label)) << other;
    }
}

// Names a minute apart, the latest last.
std::string nameAt(int minute, const char* rest) {
    char stamp[64];
    // Every field is padded with zeros, so the order of the texts is the order of the times:
    // minute 129 gives 2026-12-01T020900Z.
    std::snprintf(stamp, sizeof stamp, "2026-12-%02dT%02d%02d00Z_", 1 + minute / 1440, minute / 60 % 24, minute % 60);
    return std::string(stamp) + rest + ".plrp";
}

TEST(ReplayShelf, KeepsEachPairsBestForGoodAndTheLatestHundredOfTheRest) {
    std::vector<std::string> names = {"notes.txt", ".", ".."};
    for (int minute = 0; minute < 130; ++minute) names.push_back(nameAt(minute, "targets-1-2_not-finished"));
    // Pair 3-7: its best is old, a slower run and an equal one later; pair 4-5 has one run.
    const std::string best37 = nameAt(1, "targets-3-7_bred-in-90000ms");
    // Ties with best37 a minute later: the earlier of two equal runs stays as the pair's best, and
    // this one counts among the others.
    const std::string equal37 = nameAt(2, "targets-3-7_bred-in-90000ms");
    const std::string slower37 = nameAt(3, "targets-3-7_bred-in-95000ms");
    const std::string only45 = nameAt(4, "targets-4-5_bred-in-200000ms");
    for (const std::string& name : {best37, equal37, slower37, only45}) names.push_back(name);
    std::reverse(names.begin(), names.end());  // the folder's order is none

    // Of the 132 others the 32 oldest go: equal37, slower37 and the unfinished runs of minutes 0
    // to 29. Minute 30 is then the oldest that stays.
    const std::vector<std::string> gone = ReplayShelf::letGo(names);
    const std::set<std::string> goneSet(gone.begin(), gone.end());
    // Fails if one name is listed twice, which the set alone would hide.
    EXPECT_EQ(goneSet.size(), gone.size());
    // 130 unfinished and 2 other finishes: 132 besides the bests, 100 stay.
    EXPECT_EQ(gone.size(), 32u);
    // notes.txt is no replay's name, so it must neither go nor take one of the 100 places.
    for (const std::string& kept : {best37, only45, nameAt(129, "targets-1-2_not-finished"),
                                    nameAt(30, "targets-1-2_not-finished"), std::string("notes.txt")}) {
        EXPECT_EQ(goneSet.count(kept), 0u) << kept;
    }
    for (const std::string& dropped : {equal37, slower37, nameAt(0, "targets-1-2_not-finished"),
                                       nameAt(27, "targets-1-2_not-finished")}) {
        EXPECT_EQ(goneSet.count(dropped), 1u) << dropped;
    }
    // After the reversal these 50 are the four finishes and minutes 129 down to 84. That leaves 48
    // besides the two bests, fewer than 100, so nothing goes.
    EXPECT_TRUE(ReplayShelf::letGo(std::vector<std::string>(names.begin(), names.begin() + 50)).empty());
}

}  // namespace
