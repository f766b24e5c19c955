// PlayerFiles: which paths the environment gives, the capped read (a missing file is
// silent, anything else that cannot be read is one line), and the replacement: folders
// made private, the old file whole whatever fails or wherever the writer dies, nothing
// planted beside it written through, a symlinked file written through to its target.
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

// Both functions take the environment's values as arguments, so the test never touches the real
// environment. Each row uses one xdg value twice, as XDG_CONFIG_HOME for settingsPath and as
// XDG_DATA_HOME for bestsPath; the two results part ways only under home, at .config and
// .local/share.
TEST(PlayerFilesPaths, XdgFolderWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* what;
        const char* xdg;   // XDG_CONFIG_HOME or XDG_DATA_HOME, null when unset
        const char* home;  // HOME, null when unset
        const char* settings;
        const char* bests;
    };
    // Trailing slashes go from either base: "/xdg//" gives "/xdg/plasmoria/settings", and the
    // relative row's "/home/ann/" gives "/home/ann/.config/plasmoria/settings". The root "/" must
    // not end as "//plasmoria". An empty expected path means that neither variable holds an
    // absolute folder.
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

// Gives each test a new folder under /tmp and a known umask. The helpers look at the disk without
// going through PlayerFiles, so a mistake there cannot hide itself from the checks.
class PlayerFilesOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/plasmoria_player_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        // Under 022 a file made with the usual 0666 comes out as 0644 and a folder made with 0777
        // as 0755, so a writer that leaves privacy to the umask fails the mode checks. The mask
        // belongs to the whole process, hence the old one is kept for TearDown.
        oldMask = umask(022);  // the modes checked below are 0600 and 0700 under it
    }
    void TearDown() override {
        umask(oldMask);
        std::error_code ignored;
        // Removing a folder's entries needs write and search permission on it, so the owner's
        // rights are added back first. The error_code forms keep a failed cleanup from throwing.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    // A file that cannot be opened gives an empty string, the same as an empty file; tests where
    // that difference matters ask PlayerFiles::read instead.
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on hand
    // for whatever the next line does.
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names beginning with a dot are listed too, which is how a hidden temporary file would show
    // up. The iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // The mask drops the file type: 0100600 becomes 0600. stat follows links, so a link gives its
    // target's mode. A path that cannot be examined gives 0, which matches none of the expected
    // modes.
    static unsigned mode(const fs::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    }

    fs::path root;
    // TearDown runs even when SetUp stops at mkdtemp, before the real mask is saved; this starting
    // value is what it then puts back.
    mode_t oldMask = 022;
};

// Replaces one file three times, with a long text, a shorter one and an empty one, reading it back
// after each.
TEST_F(PlayerFilesOnDisk, ReplaceMakesTheMissingFoldersPrivateAndReadsBack) {
    const fs::path folder = root / "home" / ".config" / "plasmoria";  // none of them exists yet
    const fs::path path = folder / "settings";
    std::string problem;
    EXPECT_FALSE(PlayerFiles::read(path.string(), problem)) << "nothing there yet";
    EXPECT_EQ(problem, "") << "a missing file is no problem";

    // The first argument is a folder that already exists; the three levels between it and the file
    // have to be made by this call.
    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), "muted yes\nfull-screen yes\n", problem)) << problem;
    // Each level is checked by itself, since a mode given only to the innermost folder would leave
    // its parents at the default.
    for (const fs::path& made : {root / "home", root / "home" / ".config", folder}) {
        EXPECT_EQ(mode(made), 0700u) << made;
    }
    EXPECT_EQ(mode(root), 0700u) << "a folder that was there keeps its mode";  // mkdtemp makes it 0700
    EXPECT_EQ(mode(path), 0600u) << "the player's alone";
    std::optional<std::string> text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, "muted yes\nfull-screen yes\n");

    // The old text has 26 bytes and the new one 9, so writing over the start without shortening
    // the file would leave 17 old bytes behind.
    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), "muted no\n", problem)) << problem;
    text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, "muted no\n") << "nothing of the longer old text is left";
    EXPECT_EQ(names(folder), std::vector<std::string>{"settings"}) << "no temporary file is left";

    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), "", problem)) << problem;
    text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << "an empty file is an empty text, not none: " << problem;
    EXPECT_EQ(*text, "");
}

TEST_F(PlayerFilesOnDisk, ReadTakesUpTo64KiBAndSaysWhyItTakesNothing) {
    // The limit itself is allowed: maxBytes bytes are read in full, and one more is refused rather
    // than cut short.
    write(root / "full", std::string(PlayerFiles::maxBytes, 'x'));
    write(root / "over", std::string(PlayerFiles::maxBytes + 1, 'x'));
    write(root / "a-file", "not a folder");
    fs::create_directory(root / "a-folder");
    // An ordinary blocking open of a FIFO for reading waits until someone opens it for writing,
    // which nobody does here.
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
    // One problem string serves all the rows. Each expected line holds its own row's path, so a
    // message left from the row before cannot pass for the new one.
    for (const Case& c : cases) {
        EXPECT_FALSE(PlayerFiles::read(c.path.string(), problem)) << c.what;
        EXPECT_EQ(problem, "cannot read " + c.path.string() + ": " + c.reason) << c.what;
    }
}

TEST_F(PlayerFilesOnDisk, AFailedReplaceSaysWhyInOneLineAndLeavesNothing) {
    write(root / "a-file", "not a folder");
    // The entry inside keeps the folder from being empty and lets the end of the test show that
    // the folder was left as it was.
    fs::create_directories(root / "plasmoria" / "settings" / "inside");  // a folder under the file's name
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    };
    // Root writes whatever the permissions say: every case here fails for it too.
    const std::string notAFolder = std::strerror(ENOTDIR);
    // The failures come from different stages: making the folder, putting the file in place, and
    // judging the path itself. A folder failure names the file's parent, even when the obstacle is
    // higher up: for a-file/plasmoria/settings the line says a-file/plasmoria. EISDIR is the error
    // for putting a file where a folder stands.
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
        EXPECT_FALSE(PlayerFiles::replace(root.string(), c.path, "muted yes\n", problem)) << c.what;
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
    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), oldText, problem)) << problem;

    const std::string newText = "best 1 2 2500\nbest 4 3 9000\n";
    // A status of its own tells a death inside the callback from the child's plain exit with 1.
    // Being constexpr, it can be used in the lambda without a capture.
    constexpr int diedThere = 42;
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        std::string childProblem;
        // The callback runs once the temporary file is written and before it is renamed. _exit
        // ends the child there with no destructors and no TearDown, so nothing tidies the
        // temporary file and the folder the parent still needs is not removed.
        PlayerFiles::replace(root.string(), path.string(), newText, childProblem, [](const std::string&) { _exit(diedThere); });
        _exit(1);  // it never reached the rename
    }
    int status = 0;
    // The parent looks at the folder only after the child has ended; before that the files could
    // still be changing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), diedThere) << "the writer did not stop just before the rename";

    EXPECT_EQ(contents(path), oldText) << "the old file is whole";
    // What the dead writer left: its temporary file, complete, beside the old one.
    std::vector<std::string> left = names(folder);
    // With the old file's name taken out, exactly one must remain: the temporary file, whose name
    // the test does not know beforehand.
    ASSERT_EQ(left.size(), 2u);
    left.erase(std::find(left.begin(), left.end(), "bests"));
    EXPECT_EQ(contents(folder / left[0]), newText) << "the text was written in full before the rename";

    // The dead writer's file is still there, so this also shows that a leftover does not block the
    // next writer.
    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), newText, problem)) << "a later write still works: " << problem;
    const std::optional<std::string> text = PlayerFiles::read(path.string(), problem);
    ASSERT_TRUE(text) << problem;
    EXPECT_EQ(*text, newText);
}

// Links planted at every name a writer once used for its temporary file (the process id
// and a count) and at the kept file's folder's other names: none is followed, and the
// temporary file is a private regular file under a name of the writer's own.
TEST_F(PlayerFilesOnDisk, NothingPlantedBesideTheFileIsWrittenThrough) {
    const fs::path folder = root / "plasmoria";
    const fs::path path = folder / "settings";
    fs::create_directories(folder);
    write(root / "victim", "the player's own file");
    // For process id 1234 the names run from .settings.1234-1.tmp to .settings.1234-100.tmp. Each
    // leads to the victim, so opening one for writing in the ordinary way would destroy its text.
    for (int count = 1; count <= 100; ++count) {
        fs::create_symlink(root / "victim", folder / (".settings." + std::to_string(getpid()) + "-" +
                                                      std::to_string(count) + ".tmp"));
    }
    std::string seen;
    unsigned seenMode = 0;
    bool seenRegular = false;
    std::string problem;
    // The temporary file has this name only until the rename, so its type and mode are recorded
    // inside the callback and checked afterwards.
    ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), "muted yes\n", problem, [&](const std::string& temporary) {
        seen = temporary;
        struct stat info {};
        // lstat looks at the name itself; stat would follow a planted link and report the victim,
        // which is a regular file as well.
        seenRegular = lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        seenMode = info.st_mode & 07777;
    })) << problem;
    EXPECT_EQ(contents(root / "victim"), "the player's own file");
    EXPECT_TRUE(seenRegular) << seen;
    EXPECT_EQ(seenMode, 0600u) << seen;
    // A rename is atomic only within one file system, which the same folder ensures.
    EXPECT_EQ(fs::path(seen).parent_path(), folder);
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(contents(path), "muted yes\n");
    // symlink_status does not follow links, so even a dangling link left under this name would
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(seen))) << "renamed into place";
}

// A settings file that is a dotfile manager's link: the link stays, its target is
// replaced whole in the target's own folder, where no temporary file is left.
TEST_F(PlayerFilesOnDisk, ASymlinkedFileKeepsItsLinkAndItsTargetIsReplaced) {
    const fs::path folder = root / "config" / "plasmoria";
    const fs::path dotfiles = root / "dotfiles" / "plasmoria";
    fs::create_directories(folder);
    fs::create_directories(dotfiles);
    struct Case {
        const char* what;
        fs::path link;    // where the link points, as written in it
        fs::path target;  // the file it comes to
        bool targetThere;
    };
    // The relative link is resolved from the folder that holds it: two steps up from
    // config/plasmoria is the root, then down to dotfiles/plasmoria/relative.conf. Each row has a
    // target of its own, so no row finds text written by another.
    const Case cases[] = {
        {"an absolute link", dotfiles / "settings.conf", dotfiles / "settings.conf", true},
        {"a relative link", fs::path("..") / ".." / "dotfiles" / "plasmoria" / "relative.conf",
         dotfiles / "relative.conf", true},
        {"a link to a file not there yet", dotfiles / "new.conf", dotfiles / "new.conf", false},
        {"a link to a link", root / "dotfiles" / "hop", dotfiles / "hopped.conf", true},
    };
    // The middle link is made before its target exists, which a symlink allows. It lies one level
    // above the targets' folder and so stays out of the listing at the end.
    fs::create_symlink(dotfiles / "hopped.conf", root / "dotfiles" / "hop");
    for (const Case& c : cases) {
        const fs::path path = folder / "settings";
        // This file gets mode 0644 under the fixture's umask, so the 0600 found later comes from
        // the replacement.
        if (c.targetThere) write(c.target, "muted no\n");
        fs::create_symlink(c.link, path);
        std::string problem;
        std::string temporary;
        ASSERT_TRUE(PlayerFiles::replace(root.string(), path.string(), "muted yes\n", problem,
                                         [&](const std::string& written) { temporary = written; }))
            << c.what << ": " << problem;
        EXPECT_TRUE(fs::is_symlink(path)) << c.what << ": the link stays";
        // read_symlink gives the link's text unresolved, so a relative link rewritten as an
        // absolute one would be caught.
        EXPECT_EQ(fs::read_symlink(path), c.link) << c.what;
        EXPECT_EQ(contents(c.target), "muted yes\n") << c.what;
        EXPECT_EQ(mode(c.target), 0600u) << c.what;
        // equivalent compares the folders themselves and not their spelling, so a path that still
        // contains ".." passes.
        EXPECT_TRUE(fs::equivalent(fs::path(temporary).parent_path(), c.target.parent_path()))
            << c.what << ": atomic where the target is, not in " << temporary;
        const std::optional<std::string> text = PlayerFiles::read(path.string(), problem);
        ASSERT_TRUE(text) << c.what << ": " << problem;
        EXPECT_EQ(*text, "muted yes\n") << c.what;
        // Removes the link and not its target, freeing the name for the next row's link.
        fs::remove(path);
    }
    EXPECT_EQ(names(folder), std::vector<std::string>{}) << "nothing but the link was ever there";
    EXPECT_EQ(names(dotfiles), (std::vector<std::string>{"hopped.conf", "new.conf", "relative.conf", "settings.conf"}))
        << "no temporary file is left beside the targets";

    // A loop of links is no target: nothing is written, and the links stay.
    fs::create_symlink(folder / "b", folder / "a");
    // Closes the circle, a to b and back to a, so resolving either one ends in ELOOP. The message
    // names the path the caller gave, not a link met on the way.
    fs::create_symlink(folder / "a", folder / "b");
    std::string problem;
    EXPECT_FALSE(PlayerFiles::replace(root.string(), (folder / "a").string(), "muted yes\n", problem));
    EXPECT_EQ(problem, "cannot write " + (folder / "a").string() + ": " + std::strerror(ELOOP));
    EXPECT_EQ(names(folder), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
