// PictureFolder: which folder keeps the notebook's pages (the environment, user-dirs.dirs,
// the home folder), the names by date and time, and the write: a new file every time,
// never over an earlier page, no temporary file left, and one line when it fails.
#include "platform/desktop/picture_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The environment value, the text of user-dirs.dirs and the home folder go in as plain arguments,
// so no case depends on the settings of the machine running the test.
TEST(PictureFolderChoice, EnvironmentThenUserDirsThenHome) {
    struct Case {
        const char* what;
        const char* env;       // XDG_PICTURES_DIR, null when unset
        const char* userDirs;  // the user-dirs.dirs text
        const char* home;      // HOME, null when unset
        // The expected result; an empty string means no folder could be chosen.
        const char* folder;
    };
    // The wanted key comes after a comment and another XDG key, so both must be passed over. With
    // home /home/ann, $HOME/Bilder becomes /home/ann/Bilder, and Plasmoria is added to that.
    const char* const german = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Where a row must show that user-dirs.dirs was used, the German text gives Bilder; falling
    // through to the default would give Pictures instead.
    const Case cases[] = {
        {"the environment first", "/data/pics", german, "/home/ann", "/data/pics/Plasmoria"},
        {"its trailing slash dropped", "/data/pics/", "", "/home/ann", "/data/pics/Plasmoria"},
        {"a relative environment value is no folder", "pics", "", "/home/ann", "/home/ann/Pictures/Plasmoria"},
        {"an empty environment value is none", "", german, "/home/ann", "/home/ann/Bilder/Plasmoria"},
        {"user-dirs.dirs next", nullptr, german, "/home/ann", "/home/ann/Bilder/Plasmoria"},
        {"an absolute path there", nullptr, "XDG_PICTURES_DIR=\"/srv/photos\"", "/home/ann", "/srv/photos/Plasmoria"},
        {"the last assignment wins", nullptr, "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
         "/home/ann", "/home/ann/B/Plasmoria"},
        {"a comment is no assignment", nullptr, "# XDG_PICTURES_DIR=\"$HOME/Old\"\n", "/home/ann",
         "/home/ann/Pictures/Plasmoria"},
        {"$HOME/ alone means disabled", nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann",
         "/home/ann/Pictures/Plasmoria"},
        {"an unquoted value is not the format", nullptr, "XDG_PICTURES_DIR=$HOME/X\n", "/home/ann",
         "/home/ann/Pictures/Plasmoria"},
        {"home's Pictures last", nullptr, "", "/home/ann", "/home/ann/Pictures/Plasmoria"},
        {"nothing without a home", nullptr, german, nullptr, ""},
        {"nor with a relative one", nullptr, "", "ann", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFolder::choose(c.env, c.userDirs, c.home), c.folder) << c.what;
    }
}

TEST(PictureFolderNames, DateAndTimeThenACountWithinOneSecond) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is December and appears as 12 in the
    // name. The single digits below must come out padded, 7 as 07.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 7;
    when.tm_hour = 8;
    when.tm_min = 5;
    when.tm_sec = 3;
    // A count of 1 leaves no mark in the name; 2 is the first to be appended.
    EXPECT_EQ(PictureFolder::fileName(when, 1), "plasmoria-notebook-2026-12-07-08-05-03.png");
    EXPECT_EQ(PictureFolder::fileName(when, 2), "plasmoria-notebook-2026-12-07-08-05-03-2.png");
}

// Gives a test its own folder under /tmp and a fixed time. Because the time does not move, two
// writes in one test compete for the same name, which is what brings the count into play.
class PictureFolderWrite : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array; afterwards it
        // holds the real path.
        char pattern[] = "/tmp/plasmoria_pictures_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 17;
        when.tm_hour = 18;
        when.tm_min = 5;
        when.tm_sec = 3;
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    void TearDown() override { fs::remove_all(root); }

    // A file that cannot be opened gives an empty vector, so a missing page shows up as a failed
    // comparison.
    static std::vector<uint8_t> contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Dot files are listed too, which is how a leftover temporary file would be noticed. Sorting
    // is needed because directory_iterator promises no order.
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root;
    std::tm when{};
};

TEST_F(PictureFolderWrite, MakesTheFolderAndNeverWritesOverAnEarlierPage) {
    const fs::path folder = root / "Pictures" / "Plasmoria";  // neither exists yet
    const std::vector<uint8_t> first = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const std::vector<uint8_t> second = {0x89, 'P', 'N', 'G', 4, 5};
    std::string path, problem;
    ASSERT_TRUE(PictureFolder::write(root.string(), folder.string(), when, first, path, problem)) << problem;
    EXPECT_EQ(path, (folder / "plasmoria-notebook-2026-12-17-18-05-03.png").string());
    EXPECT_EQ(contents(path), first);

    std::string again;
    // Same folder and same second as before, so the plain name is taken and the count goes to 2.
    ASSERT_TRUE(PictureFolder::write(root.string(), folder.string(), when, second, again, problem)) << problem;
    EXPECT_EQ(again, (folder / "plasmoria-notebook-2026-12-17-18-05-03-2.png").string());
    EXPECT_EQ(contents(again), second);
    EXPECT_EQ(contents(path), first) << "the first page is kept as it was";
    // The page with the count sorts first because '-' comes before '.' in ASCII.
    EXPECT_EQ(names(folder), (std::vector<std::string>{"plasmoria-notebook-2026-12-17-18-05-03-2.png",
                                                       "plasmoria-notebook-2026-12-17-18-05-03.png"}))
        << "no temporary file is left";
}

TEST_F(PictureFolderWrite, AFailureSaysWhyInOneLineAndLeavesNothing) {
    // A file where the folder should be: nothing can be made under it.
    const fs::path blocker = root / "Pictures";
    // The unnamed stream closes at the end of this statement, so its 12 bytes are on disk before
    // write runs.
    std::ofstream(blocker.string()) << "not a folder";
    struct Case {
        const char* what;
        std::string folder;
    };
    const Case cases[] = {
        {"a file in the way", (blocker / "Plasmoria").string()},
        {"the folder is a file", blocker.string()},
        {"no folder at all", ""},
        {"a relative folder", "Pictures/Plasmoria"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a problem left by one row cannot satisfy the checks of
        // the next.
        std::string path, problem;
        EXPECT_FALSE(PictureFolder::write(root.string(), c.folder, when, {1, 2, 3}, path, problem)) << c.what;
        EXPECT_TRUE(path.empty()) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": " << problem;
    }
    EXPECT_EQ(names(root), std::vector<std::string>{"Pictures"});
    EXPECT_EQ(contents(blocker.string()).size(), 12u) << "the file in the way is untouched";
}

// Links planted where a page's temporary file once went (the process id alone) and at the
// page's own name: neither is followed or replaced; the page is a regular file of its own.
TEST_F(PictureFolderWrite, NothingPlantedInTheFolderIsWrittenThrough) {
    const fs::path folder = root / "Plasmoria";
    fs::create_directories(folder);
    std::ofstream((root / "victim").string()) << "the player's own file";
    fs::create_symlink(root / "victim", folder / (".plasmoria-notebook-" + std::to_string(getpid()) + ".tmp"));
    // The link's target does not exist, so a check that follows links would call this name free.
    // The name must count as taken all the same, which moves the page on to count 2.
    fs::create_symlink(root / "nowhere", folder / PictureFolder::fileName(when, 1));
    // Fixed so that the 0644 expected below does not depend on the umask the test was started
    // with. It is process-wide, hence put back before the ASSERT that could leave the test early.
    const mode_t oldMask = umask(022);
    std::string path, problem;
    const bool written = PictureFolder::write(root.string(), folder.string(), when, {0x89, 'P', 'N', 'G'}, path, problem);
    umask(oldMask);
    ASSERT_TRUE(written) << problem;
    EXPECT_EQ(path, (folder / PictureFolder::fileName(when, 2)).string()) << "the linked name is taken";
    struct stat info {};
    // lstat looks at the name itself; stat would follow a link and report a regular file behind
    // it.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "others may look at pictures";
    EXPECT_EQ(contents(path), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(contents((root / "victim").string()).size(), 21u) << "the link's target is untouched";
    EXPECT_FALSE(fs::exists(root / "nowhere")) << "nothing is made through a link to nothing";
    EXPECT_EQ(names(folder).size(), 3u) << "the two links and the page, no temporary file";
}

// A failed write names the page it was for, not the temporary file already gone. The
// write fails for root too: the file size is capped at one byte while it runs.
TEST_F(PictureFolderWrite, AFailedWriteNamesThePage) {
    const fs::path folder = root / "Plasmoria";
    rlimit oldLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges.
    rlimit oneByte = oldLimit;
    // The first of the three bytes still fits, so a write may succeed in part; EFBIG comes when
    // the rest is tried.
    oneByte.rlim_cur = 1;
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oneByte), 0);
    std::string path, problem;
    const bool written = PictureFolder::write(root.string(), folder.string(), when, {1, 2, 3}, path, problem);
    // Lifted before the checks, since the cap holds for the whole process and would also cut short
    // test output going to a file.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(problem, "cannot write the page " + (folder / PictureFolder::fileName(when, 1)).string() + ": " +
                           std::strerror(EFBIG));
    // Listing a missing folder would throw, so this also relies on the failed write leaving the
    // folder it made.
    EXPECT_EQ(names(folder), std::vector<std::string>{}) << "no temporary file is left";
}

}  // namespace
