// PlayerFiles: which paths the environment gives, the capped read (a missing file is
// silent, anything else that cannot be read is one line), and the replacement: folders
// made private, the old file whole whatever fails or wherever the writer dies.
#include "platform/desktop/player_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

TEST(PlayerFilesPaths, XdgFolderWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* what;
        const char* xdg;   // XDG_CONFIG_HOME or XDG_DATA_HOME, null when unset
        const char* home;  // HOME, null when unset
        const char* settings;
        const char* bests;
    };
    const Case cases[] = {
        {"the XDG folder first", "/xdg", "/home/ann", "/xdg/plasmoria/settings", "/xdg/plasmoria/bests"},
        {"its trailing slashes dropped", "/xdg//", "/home/ann", "/xdg/plasmoria/settings", "/xdg/plasmoria/bests"},
        {"the root as the XDG folder", "/", nullptr, "/plasmoria/settings", "/plasmoria/bests"},
        {"no home needed with it", "/xdg", nullptr, "/xdg/plasmoria/settings", "/xdg/plasmoria/bests"},
        {"unset: under home", nullptr, "/home/ann", "/home/ann/.config/plasmoria/settings",
         "/home/ann/.local/share/plasmoria/bests"},
        {"empty is ignored", "", "/home/ann", "/home/ann/.config/plasmoria/settings",
         "/home/ann/.local/share/plasmoria/bests"},
        {"relative is ignored", "xdg", "/home/ann/", "/home/ann/.config/plasmoria/settings",
         "/home/ann/.local/share/plasmoria/bests"},
        {"no home either: nothing", nullptr, nullptr, "", ""},
        {"a relative home is none", "xdg", "ann", "", ""},
        {"an empty home is none", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerFiles::settingsPath(c.xdg, c.home), c.settings) << c.what;
        EXPECT_EQ(PlayerFiles::bestsPath(c.xdg, c.home), c.bests) << c.what;
    }
}

class PlayerFilesOnDisk : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plasmoria_player_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        oldMask = umask(022);  // the modes checked below are 0644 and 0700 under it
    }
    void TearDown() override {
        umask(oldMask);
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static unsigned mode(const fs::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    }

    fs::path root;
    mode_t oldMask = 022;
};

TEST_F(PlayerFilesOnDisk, ReplaceMakesTheMissingFoldersPrivateAndReadsBack) {
    const fs::path folder = root / "home" / ".config" / "plasmoria";  // none of them exists yet
    const fs::path path = folder / "settings";
    std::string problem;
    EXPECT_FALSE(PlayerFiles::read(path.string(), problem)) << "nothing there yet";
    EXPECT_EQ(problem, "") << "a missing file is no problem";

    ASSERT_TRUE(PlayerFiles::replace(path.string(), "muted yes\nfull-screen yes\n", problem)) << problem;
    for (const fs::path& made : {root / "home", root / "home" / ".config", folder}) {
        EXPECT_EQ(mode(made), 0700u) << made;
    }
    EXPECT_EQ(mode(root), 0700u) << "a folder that was there keeps its mode";  // mkdtemp makes it 0700
    EXPECT_EQ(mode(path), 0644u);
    std::optional<std::string> text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, "muted yes\nfull-screen yes\n");

    ASSERT_TRUE(PlayerFiles::replace(path.string(), "muted no\n", problem)) << problem;
    text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, "muted no\n") << "nothing of the longer old text is left";
    EXPECT_EQ(names(folder), std::vector<std::string>{"settings"}) << "no temporary file is left";

    ASSERT_TRUE(PlayerFiles::replace(path.string(), "", problem)) << problem;
    text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << "an empty file is an empty text, not none: " << problem;
    EXPECT_EQ(*text, "");
}

TEST_F(PlayerFilesOnDisk, ReadTakesUpTo64KiBAndSaysWhyItTakesNothing) {
    write(root / "full", std::string(PlayerFiles::maxBytes, 'x'));
    write(root / "over", std::string(PlayerFiles::maxBytes + 1, 'x'));
    write(root / "a-file", "not a folder");
    fs::create_directory(root / "a-folder");
    ASSERT_EQ(mkfifo((root / "a-fifo").c_str(), 0600), 0) << std::strerror(errno);

    std::string problem;
    const std::optional<std::string> full = PlayerFiles::read((root / "full").string(), problem);
    ASSERT_TRUE(full) << problem;
    EXPECT_EQ(full->size(), PlayerFiles::maxBytes);

    struct Case {
        const char* what;
        fs::path path;
        const char* reason;
    };
    // Root reads whatever the permissions say: every case here fails for it too.
    const Case cases[] = {
        {"larger than 64 KiB", root / "over", "larger than 64 KiB"},
        {"a folder where the file should be", root / "a-folder", "not a regular file"},
        {"a FIFO, which must not hang the read", root / "a-fifo", "not a regular file"},
        {"a file where its folder should be", root / "a-file" / "settings", std::strerror(ENOTDIR)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PlayerFiles::read(c.path.string(), problem)) << c.what;
        EXPECT_EQ(problem, "cannot read " + c.path.string() + ": " + c.reason) << c.what;
    }
}

TEST_F(PlayerFilesOnDisk, AFailedReplaceSaysWhyInOneLineAndLeavesNothing) {
    write(root / "a-file", "not a folder");
    fs::create_directories(root / "plasmoria" / "settings" / "inside");  // a folder under the file's name
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    };
    // Root writes whatever the permissions say: every case here fails for it too.
    const std::string notAFolder = std::strerror(ENOTDIR);
    const Case cases[] = {
        {"the folder is a file", (root / "a-file" / "settings").string(),
         "cannot make the folder " + (root / "a-file").string() + ": " + notAFolder},
        {"a file on the folder's way", (root / "a-file" / "plasmoria" / "settings").string(),
         "cannot make the folder " + (root / "a-file" / "plasmoria").string() + ": " + notAFolder},
        {"a folder under the file's name", (root / "plasmoria" / "settings").string(),
         "cannot write " + (root / "plasmoria" / "settings").string() + ": " + std::strerror(EISDIR)},
        {"no path", "", "no file to write (\"\" is not an absolute file path)"},
        {"a relative path", "plasmoria/settings", "no file to write (\"plasmoria/settings\" is not an absolute file path)"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(PlayerFiles::replace(c.path, "muted yes\n", problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    EXPECT_EQ(names(root), (std::vector<std::string>{"a-file", "plasmoria"}));
    EXPECT_EQ(names(root / "plasmoria"), std::vector<std::string>{"settings"}) << "no temporary file is left";
    EXPECT_EQ(names(root / "plasmoria" / "settings"), std::vector<std::string>{"inside"});
    EXPECT_EQ(contents(root / "a-file"), "not a folder");
}

TEST_F(PlayerFilesOnDisk, AWriterThatDiesBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path folder = root / "plasmoria";
    const fs::path path = folder / "bests";
    const std::string oldText = "best 1 2 3000\n";
    std::string problem;
    ASSERT_TRUE(PlayerFiles::replace(path.string(), oldText, problem)) << problem;

    const std::string newText = "best 1 2 2500\nbest 4 3 9000\n";
    constexpr int diedThere = 42;
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        std::string childProblem;
        PlayerFiles::replace(path.string(), newText, childProblem, [](const std::string&) { _exit(diedThere); });
        _exit(1);  // it never reached the rename
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), diedThere) << "the writer did not stop just before the rename";

    EXPECT_EQ(contents(path), oldText) << "the old file is whole";
    // What the dead writer left: its temporary file, complete, beside the old one.
    std::vector<std::string> left = names(folder);
    ASSERT_EQ(left.size(), 2u);
    left.erase(std::find(left.begin(), left.end(), "bests"));
    EXPECT_EQ(contents(folder / left[0]), newText) << "the text was written in full before the rename";

    ASSERT_TRUE(PlayerFiles::replace(path.string(), newText, problem)) << "a later write still works: " << problem;
    const std::optional<std::string> text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, newText);
}

}  // namespace
