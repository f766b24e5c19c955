// ReplayStore on the desktop: a replay kept whole in $XDG_DATA_HOME/plasmoria/replays/
// under its name, no temporary file left, the old ones let go; a folder that cannot be
// made costs one line on stderr and nothing else.
#include "platform/replay_store.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/replay_file.h"
#include "game/replay_shelf.h"

namespace {

// Points XDG_DATA_HOME at a new folder for each test, so that ReplayStore, which is given no path,
// keeps its replays where the test can look. The variable belongs to the whole process, so its
// earlier value is saved and put back.
class ReplayStoreFolder : public ::testing::Test {
protected:
    std::string home;
    std::string previous;

    void SetUp() override {
        char made[] = "/tmp/plasmoria-replays-XXXXXX";
        ASSERT_NE(mkdtemp(made), nullptr);
        home = made;
        const char* was = std::getenv("XDG_DATA_HOME");
        previous = was != nullptr ? was : "";
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        // The game makes its folders only under a data folder that is there.
        ASSERT_EQ(mkdir((home + "/data").c_str(), 0700), 0);
    }
    void TearDown() override {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
        std::system(("rm -rf '" + home + "'").c_str());
    }
    std::string folder() const { return home + "/data/plasmoria/replays"; }
    // A folder that is not there gives an empty set. Names beginning with a dot are skipped, "."
    // and ".." among them, so the counts below cover visible files only.
    std::set<std::string> files() const {
        std::set<std::string> names;
        if (DIR* dir = opendir(folder().c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.') names.insert(entry->d_name);
            }
            closedir(dir);
        }
        return names;
    }
    // The parts agree with each other: three steps of 0x10 = 16 ms make 48 ms, the 0.048 seconds
    // played, and there is one move for each step. Tests vary only the first target and the
    // finishing time.
    static Replay sample(int32_t a, double finishedAt) {
        Replay replay;
        replay.gameVersion = "1.0.0";
        replay.seed = 5;
        replay.targetA = a;
        replay.targetB = 9;
        replay.stepMs = std::string(3, '\x10');
        replay.moves = std::string(3, static_cast<char>(Replay::step));
        replay.playSeconds = 0.048;
        replay.finishedAt = finishedAt;
        return replay;
    }
};

TEST_F(ReplayStoreFolder, KeepsTheReplayWholeUnderItsName) {
    const Replay replay = sample(2, 61.5);
    ASSERT_TRUE(ReplayStore::keep(replay));
    ASSERT_TRUE(ReplayStore::keep(replay));  // the same second: a name of its own
    const std::set<std::string> kept = files();
    ASSERT_EQ(kept.size(), 2u);
    for (const std::string& name : kept) {
        ReplayShelf::Label label;
        EXPECT_TRUE(ReplayShelf::read(name, label)) << name;
        // The date and time before this text take 18 characters, as in 2000-01-01T000000Z, and
        // 61.5 seconds become 61500ms. Both names must match here, so whatever tells the second
        // replay from the first comes after this part.
        EXPECT_EQ(name.find("_targets-2-9_bred-in-61500ms"), 18u) << name;
        std::ifstream in(folder() + "/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Replay read;
        std::string why;
        ASSERT_TRUE(ReplayFile::read(bytes.str(), read, why)) << why;
        EXPECT_EQ(read.stepMs, replay.stepMs);
        // 61.5 has an exact binary form, so plain equality is enough.
        EXPECT_EQ(read.finishedAt, replay.finishedAt);
    }
}

TEST_F(ReplayStoreFolder, LetsGoOfAllButTheLatestHundredBesidesTheBests) {
    ASSERT_TRUE(ReplayStore::keep(sample(1, 50.0)));  // the best of pair 1-9
    std::system(("mkdir -p '" + folder() + "'").c_str());
    // Each file gets a second of its own: i = 75 gives T000115Z. All are dated long before the
    // replays kept through the store.
    for (int i = 0; i < 120; ++i) {
        char name[80];
        std::snprintf(name, sizeof name, "/2000-01-01T00%02d%02dZ_targets-3-9_not-finished.plrp", i / 60, i % 60);
        std::ofstream(folder() + name) << "old";
    }
    std::ofstream(folder() + "/notes.txt") << "mine";
    ASSERT_TRUE(ReplayStore::keep(sample(4, -1.0)));
    const std::set<std::string> kept = files();
    // The unfinished replay just kept and the 120 old ones make 121 that compete for 100 places,
    // so 21 go. The best of pair 1-9 and the notes take none of those places.
    EXPECT_EQ(kept.size(), 1u + 100u + 1u);  // the best, the latest 100, the notes
    EXPECT_EQ(kept.count("notes.txt"), 1u);
    EXPECT_EQ(kept.count("2000-01-01T0000Z_targets-3-9_not-finished.plrp"), 0u);
}

TEST_F(ReplayStoreFolder, AFolderThatCannotBeMadeSaysSoInOneLine) {
    std::ofstream(home + "/data/plasmoria") << "a file where the folder should be";
    // Capturing has to begin before the call, and reading the captured text below ends it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReplayStore::keep(sample(2, -1.0)));
    const std::string said = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the prefix.
    EXPECT_EQ(said.rfind("plasmoria: the replay was not kept: ", 0), 0u) << said;
    // The first line break must also be the last character, which rules out both a second line and
    // an unfinished one.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
