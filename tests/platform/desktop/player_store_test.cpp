// The desktop's PlayerStore (and PageSaver beside it) as the game calls them. Two games
// keeping their best times at once: each write re-reads the file under a lock and merges,
// so neither loses the other's, through PlayerFiles::update with one writer held inside
// its lock, and through PlayerStore. And the folders made only under a home or an XDG
// folder that is there: the home itself is never made.
#include "platform/player_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "game/player_memory.h"
#include "platform/desktop/leftover_sweep.h"
#include "platform/desktop/player_files.h"
#include "platform/page_saver.h"

namespace {

namespace fs = std::filesystem;

class PlayerStoreOnDisk : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plasmoria_two_writers_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The kept table with one more pair's best of ours merged in.
    static std::string withBest(const std::optional<std::string>& kept, int rowA, int rowB, double seconds) {
        Bests ours;
        ours.offer(rowA, rowB, seconds);
        return PlayerMemory::mergedBests(kept, ours);
    }
    static Bests parsed(const std::string& text) {
        Bests bests;
        std::string problem;
        EXPECT_TRUE(Bests::parse(text, bests, problem)) << problem;
        return bests;
    }

    fs::path root;
};

// The first writer has read the file and written its new text, and waits before the
// rename; the second starts its update then. Without the lock the second would read the
// file as it was and one of the two bests would be lost.
TEST_F(PlayerStoreOnDisk, TheSecondReadsWhatTheFirstWrote) {
    const std::string path = (root / "plasmoria" / "bests").string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0) << std::strerror(errno);
    if (first == 0) {
        close(ready[0]);
        std::string problem;
        const auto kept = PlayerFiles::update(
            root.string(), path, [](const std::optional<std::string>& kept) { return withBest(kept, 1, 2, 50.0); }, problem,
            [&](const std::string&) {
                const char go = 'g';
                if (write(ready[1], &go, 1) != 1) _exit(3);
                usleep(300 * 1000);  // long enough for the second to read, were it let
            });
        _exit(kept ? 0 : 1);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1) << "the first writer never reached its rename";
    close(ready[0]);
    std::string problem;
    const std::optional<std::string> kept = PlayerFiles::update(
        root.string(), path, [](const std::optional<std::string>& kept) { return withBest(kept, 6, 3, 80.0); }, problem);
    ASSERT_TRUE(kept) << problem;
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first writer failed";

    const Bests both = parsed(contents(path));
    EXPECT_EQ(both.best(1, 2), 50.0) << contents(path);
    EXPECT_EQ(both.best(6, 3), 80.0) << contents(path);
    EXPECT_EQ(*kept, contents(path)) << "the text returned is the text kept";
}

// A link planted at the lock's name is not followed: nothing is written, its target neither.
TEST_F(PlayerStoreOnDisk, ALinkAtTheLocksNameIsRefused) {
    fs::create_directories(root / "plasmoria");
    std::ofstream(root / "victim") << "the player's own file";
    fs::create_symlink(root / "victim", root / "plasmoria" / ".bests.lock");
    std::string problem;
    const auto kept = PlayerFiles::update(
        root.string(), (root / "plasmoria" / "bests").string(),
        [](const std::optional<std::string>& kept) { return withBest(kept, 1, 2, 50.0); }, problem);
    EXPECT_FALSE(kept);
    EXPECT_EQ(problem, "cannot lock " + (root / "plasmoria" / ".bests.lock").string() + ": " + std::strerror(ELOOP));
    EXPECT_EQ(contents(root / "victim"), "the player's own file");
    EXPECT_FALSE(fs::exists(root / "plasmoria" / "bests"));
}

// Two games, each keeping a new best for targets of its own, over and over at once, as
// GameHost keeps them: at the end the file holds every best of both.
TEST_F(PlayerStoreOnDisk, TwoGamesKeepingBestsAtOnceBothEndInTheFile) {
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    constexpr int rounds = 20;
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = fork();
        ASSERT_GE(games[game], 0) << std::strerror(errno);
        if (games[game] != 0) continue;
        // Game 0 finishes targets with upper rows 0 to 4, game 1 those with 5 to 9.
        Bests mine;
        for (int round = 0; round < rounds; ++round) {
            mine.offer(game * 5 + round % 5, (game * 5 + round % 5 + 1 + round / 5) % 10, 10.0 + round);
            std::string reason;
            const Bests ours = mine;
            const auto kept = PlayerStore::update(
                PlayerStore::Kind::Bests,
                [ours](const std::optional<std::string>& text) { return PlayerMemory::mergedBests(text, ours); },
                reason);
            if (!kept) _exit(1);
        }
        _exit(0);
    }
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game could not keep its bests";
    }
    unsetenv("XDG_DATA_HOME");
    const Bests all = parsed(contents(root / "plasmoria" / "bests"));
    for (int game = 0; game < 2; ++game) {
        for (int round = 0; round < rounds; ++round) {
            const int a = game * 5 + round % 5, b = (a + 1 + round / 5) % 10;
            EXPECT_TRUE(all.best(a, b)) << "game " << game << " lost " << a << "," << b;
        }
    }
}

// Every write the game makes, and the start's sweep, under each environment: what is
// made, as paths under the test's folder ("<page>" for the page's dated name).
TEST_F(PlayerStoreOnDisk, FoldersAreMadeOnlyUnderAHomeOrXdgFolderThatIsThere) {
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"};
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> environment;  // value under the test's folder
        std::vector<const char*> there;                                // folders there before
        std::set<std::string> made;
        bool kept;
    };
    const Case cases[] = {
        {"a home that is not there", {{"HOME", "nonexistent"}}, {}, {}, false},
        {"XDG folders that are not there",
         {{"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_PICTURES_DIR", "pictures"}},
         {"home"},
         {"home"},
         false},
        {"a home that is there",
         {{"HOME", "home"}},
         {"home"},
         {"home", "home/.config", "home/.config/plasmoria", "home/.config/plasmoria/settings", "home/.local",
          "home/.local/share", "home/.local/share/plasmoria", "home/.local/share/plasmoria/.bests.lock",
          "home/.local/share/plasmoria/bests", "home/Pictures", "home/Pictures/Plasmoria",
          "home/Pictures/Plasmoria/<page>"},
         true},
        {"XDG folders that are there",
         {{"HOME", "nonexistent"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_PICTURES_DIR", "pictures"}},
         {"config", "data", "pictures"},
         {"config", "config/plasmoria", "config/plasmoria/settings", "data", "data/plasmoria", "data/plasmoria/.bests.lock",
          "data/plasmoria/bests", "pictures", "pictures/Plasmoria", "pictures/Plasmoria/<page>"},
         true},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directory(root);
        for (const char* name : names) unsetenv(name);
        for (const auto& [name, value] : c.environment) setenv(name, (root / value).c_str(), 1);
        for (const char* folder : c.there) fs::create_directory(root / folder);

        LeftoverSweep::run(time(nullptr));
        const bool settings = PlayerStore::save(PlayerStore::Kind::Settings, "muted yes\n");
        std::string reason;
        const bool bests = PlayerStore::update(
            PlayerStore::Kind::Bests, [](const std::optional<std::string>& kept) { return withBest(kept, 1, 2, 50.0); },
            reason).has_value();
        const bool page = PageSaver::save({0x89, 'P', 'N', 'G'});
        EXPECT_EQ(settings, c.kept) << c.what;
        EXPECT_EQ(bests, c.kept) << c.what << ": " << reason;
        EXPECT_EQ(page, c.kept) << c.what;

        std::set<std::string> made;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            std::string path = fs::relative(entry.path(), root).string();
            if (entry.path().extension() == ".png") path = fs::path(path).parent_path().string() + "/<page>";
            made.insert(path);
        }
        EXPECT_EQ(made, c.made) << c.what;
    }
    for (const auto& [name, value] : saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

}  // namespace
