// TemporaryFile: names no other process can guess, creation that never opens what is
// planted at the name, and the sweep that removes a dead writer's leftovers and nothing else.
#include "platform/desktop/temporary_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// name() and parse() are checked as a pair: what one builds the other must take apart again, and
// anything a little different must be refused, since the sweep may delete only files that create
// made.
TEST(TemporaryFileNames, ReadBackOnlyFromTheNamesCreateGives) {
    long pid = 0;
    // The value begins with a zero digit on purpose: the name must keep it and always carry
    // sixteen lowercase hex digits.
    const std::string name = TemporaryFile::name("settings", 4321, 0x0123456789abcdefull);
    EXPECT_EQ(name, ".settings.4321-0123456789abcdef.tmp");
    ASSERT_TRUE(TemporaryFile::parse(name, "settings", pid));
    EXPECT_EQ(pid, 4321);
    // This stem holds a hyphen itself, the same character that parts the process id from the
    // digits, so parse cannot simply split at the first one. A value of 0 must still be written as
    // sixteen digits to be read back.
    ASSERT_TRUE(TemporaryFile::parse(TemporaryFile::name("plasmoria-notebook", 7, 0), "plasmoria-notebook", pid));
    EXPECT_EQ(pid, 7);

    struct Case {
        const char* what;
        const char* name;
    };
    // The near misses each break one rule of the form, so a parse that loosened a single rule
    // would fail on the case named after it.
    const Case others[] = {
        {"the kept file", "settings"},
        {"another stem", ".bests.4321-0123456789abcdef.tmp"},
        {"no dot first", "settings.4321-0123456789abcdef.tmp"},
        {"a count, not random digits", ".settings.4321-1.tmp"},
        {"fifteen digits", ".settings.4321-0123456789abcde.tmp"},
        {"seventeen digits", ".settings.4321-0123456789abcdef0.tmp"},
        {"capital digits", ".settings.4321-0123456789ABCDEF.tmp"},
        {"no process id", ".settings.-0123456789abcdef.tmp"},
        {"a process id with a leading zero", ".settings.04321-0123456789abcdef.tmp"},
        {"a process id that is no number", ".settings.43x1-0123456789abcdef.tmp"},
        {"another ending", ".settings.4321-0123456789abcdef.tmp~"},
        {"a longer stem", ".settings2.4321-0123456789abcdef.tmp"},
    };
    for (const Case& c : others) {
        EXPECT_FALSE(TemporaryFile::parse(c.name, "settings", pid)) << c.what << ": " << c.name;
    }
}

class TemporaryFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plasmoria_temporary_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        // The mask is process-wide and would otherwise come from whoever runs the tests. It is
        // fixed so that the file mode checks give the same answer everywhere, and put back in
        // TearDown.
        oldMask = umask(022);
    }
    void TearDown() override {
        umask(oldMask);
        // With an error_code, remove_all reports a failure instead of throwing, so a cleanup that
        // fails does not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // A process id no process has now: a child's, once it has ended and been reaped.
    static long deadPid() {
        const pid_t child = fork();
        // _exit ends the child at once, without running exit handlers or flushing the stdio
        // buffers it copied from the test process.
        if (child == 0) _exit(0);
        int status = 0;
        // Until it is waited for, an ended child stays a zombie that still holds its process id
        // and would look alive.
        waitpid(child, &status, 0);
        return child;
    }
    static void age(const fs::path& path, time_t seconds) {
        // Both the access and the modification time are set back. AT_SYMLINK_NOFOLLOW makes the
        // change land on a link itself and not on the file it points at.
        const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << std::strerror(errno);
    }

    fs::path root;
    mode_t oldMask = 022;
};

// A name planted ahead (a symlink to the player's file, one to nowhere, a file) is never
// opened: create goes on to a name that is free, and the planted ones are as they were.
TEST_F(TemporaryFileOnDisk, CreateNeverOpensWhatIsPlantedAtTheName) {
    write(root / "victim", "the player's own file");
    const uint64_t planted = 0xfeedfacecafebeefull, free = 0x1111222233334444ull;
    // create puts this process's id in the name, so with the planted value as its first draw this
    // is exactly the path it tries first.
    const fs::path at = root / TemporaryFile::name("settings", getpid(), planted);
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a symlink to the player's file", [&] { fs::create_symlink(root / "victim", at); }},
        {"a symlink to nothing", [&] { fs::create_symlink(root / "nowhere", at); }},
        {"a file", [&] { write(at, "planted"); }},
    };
    for (const Case& c : cases) {
        c.plant();
        int draws = 0;
        std::string path;
        int error = 0;
        // This source of bits replaces the random one: the first draw gives the planted name and
        // later draws the free one. The path expected below can therefore only come from a second
        // try after the first name was found taken.
        const int fd = TemporaryFile::create(root.string(), "settings", 0600, path, error, [&](uint64_t& bits) {
            bits = draws++ == 0 ? planted : free;
            return true;
        });
        ASSERT_GE(fd, 0) << c.what << ": " << std::strerror(error);
        // The leading :: picks the system call, since a plain write would find the fixture's own
        // helper of that name.
        ASSERT_EQ(::write(fd, "new", 3), 3);
        close(fd);
        EXPECT_EQ(path, (root / TemporaryFile::name("settings", getpid(), free)).string()) << c.what;
        struct stat info {};
        // lstat does not follow links, so a path that was itself a symlink would show up here as
        // one and fail the regular-file check.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.what;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;
        EXPECT_EQ(contents(root / "victim"), "the player's own file") << c.what;
        // Opening a dangling link with plain O_CREAT would make the file it points at, so the
        // target's absence shows the link was not followed.
        EXPECT_FALSE(fs::exists(root / "nowhere")) << c.what;
        ASSERT_EQ(lstat(at.c_str(), &info), 0) << c.what;
        // The planted entry must still be of its own kind: a link in the first two cases, a
        // regular file in the third. The std::string on the right makes this a comparison of text
        // and not of pointers.
        EXPECT_EQ(fs::is_symlink(at), c.what != std::string("a file")) << c.what;
        // Each case plants at the same path, so it has to be free again before the next one.
        fs::remove(at);
        fs::remove(path);
    }

    // Only names that are taken: create gives up, having written nowhere.
    fs::create_symlink(root / "victim", at);
    std::string path;
    int error = 0;
    // Every draw gives the same taken name, so create has to stop trying at some point instead of
    // looping. It then returns -1 with EEXIST and leaves the path empty.
    EXPECT_EQ(TemporaryFile::create(root.string(), "settings", 0600, path, error, [&](uint64_t& bits) {
        bits = planted;
        return true;
    }), -1);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(path, "");
    EXPECT_EQ(contents(root / "victim"), "the player's own file");
}

// The names cannot be told ahead: the same process in the same second never repeats one,
// and a child with the same start gives others. 64 bits each from the system.
TEST_F(TemporaryFileOnDisk, NamesCannotBeToldAhead) {
    std::set<std::string> seen;
    std::set<std::string> randomParts;
    for (int i = 0; i < 200; ++i) {
        std::string path;
        int error = 0;
        const int fd = TemporaryFile::create(root.string(), "bests", 0600, path, error);
        ASSERT_GE(fd, 0) << std::strerror(error);
        close(fd);
        long pid = 0;
        const std::string name = fs::path(path).filename().string();
        ASSERT_TRUE(TemporaryFile::parse(name, "bests", pid)) << name;
        EXPECT_EQ(pid, getpid());
        seen.insert(name);
        // The stem "bests" has no hyphen, so the first one found is the one before the sixteen
        // random digits. They are kept apart from the process id, which is the same in all the
        // names.
        randomParts.insert(name.substr(name.find('-') + 1, 16));
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(randomParts.size(), 200u);
    // The bits spread over all 64: among 200 names, every hex place takes many values.
    for (size_t place = 0; place < 16; ++place) {
        std::set<char> digits;
        for (const std::string& part : randomParts) digits.insert(part[place]);
        // A place can take 16 digits, and 200 random draws will show nearly all of them, so asking
        // for 8 leaves ample room for chance. A counter or a clock would leave the upper places
        // almost constant and fail.
        EXPECT_GE(digits.size(), 8u) << "hex place " << place;
    }
}

TEST_F(TemporaryFileOnDisk, TheSweepRemovesDeadOrOldWritersFilesAndNothingElse) {
    const long dead = deadPid();
    const long alive = getpid();
    write(root / "target", "a file a link points at");
    struct Case {
        const char* what;
        std::string name;
        enum { File, Link, Folder } kind;
        time_t ageSeconds;
        bool removed;
    };
    // A dead writer's file goes at any age, a live writer's only once it is old: 59 minutes stays
    // and two hours goes, so the limit lies between them. The kept file and the near name are two
    // hours old to show that age alone removes nothing. Links and folders stay even under a dead
    // writer's name. The values 1 to 8 keep the names apart.
    const Case cases[] = {
        {"a dead writer's settings", TemporaryFile::name("settings", dead, 1), Case::File, 0, true},
        {"a dead writer's bests", TemporaryFile::name("bests", dead, 2), Case::File, 0, true},
        {"a live writer's, fresh", TemporaryFile::name("settings", alive, 3), Case::File, 0, false},
        {"a live writer's, 59 minutes old", TemporaryFile::name("bests", alive, 4), Case::File, 59 * 60, false},
        {"a live writer's, two hours old", TemporaryFile::name("settings", alive, 5), Case::File, 2 * 60 * 60, true},
        {"a stem not asked for", TemporaryFile::name("other", dead, 6), Case::File, 0, false},
        {"the kept file", "settings", Case::File, 2 * 60 * 60, false},
        {"a near name", ".settings." + std::to_string(dead) + "-1.tmp", Case::File, 2 * 60 * 60, false},
        {"a symlink at a dead writer's name", TemporaryFile::name("settings", dead, 7), Case::Link, 0, false},
        {"a folder at a dead writer's name", TemporaryFile::name("settings", dead, 8), Case::Folder, 0, false},
    };
    for (const Case& c : cases) {
        const fs::path path = root / c.name;
        switch (c.kind) {
            case Case::File:
                write(path, "left");
                break;
            case Case::Link:
                fs::create_symlink(root / "target", path);
                break;
            case Case::Folder:
                fs::create_directory(path);
                break;
        }
        // The age is set last because writing the file would bring its time back to now.
        age(path, c.ageSeconds);
    }
    const std::vector<std::string> removed =
        TemporaryFile::removeLeftovers(root.string(), {"settings", "bests"}, time(nullptr));
    for (const Case& c : cases) {
        // The sweep returns bare file names, not paths, and must list each removed one exactly
        // once.
        EXPECT_EQ(std::count(removed.begin(), removed.end(), c.name), c.removed ? 1 : 0) << c.what;
        // symlink_status looks at the entry itself, whereas a check that followed the link would
        // report on its target instead.
        EXPECT_EQ(fs::exists(fs::symlink_status(root / c.name)), !c.removed) << c.what;
    }
    EXPECT_EQ(contents(root / "target"), "a file a link points at");

    // A folder that is not there is no folder to sweep, and is not made.
    EXPECT_TRUE(TemporaryFile::removeLeftovers((root / "missing").string(), {"settings"}, time(nullptr)).empty());
    EXPECT_FALSE(fs::exists(root / "missing"));
}

}  // namespace
