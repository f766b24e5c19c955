// DataFolder: which folder is taken for images/ and audio/, what a folder must hold to
// count, in which order the places are tried, the one line when none holds the data, and
// the change of working directory.
#include "platform/desktop/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh temporary tree per test, with the working directory put back afterwards.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plasmoria_data_folder_XXXXXX";
        // mkdtemp writes the folder's name over the six X's, so the pattern has to be an array of
        // its own and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        before = fs::current_path();
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back for the tests that
        // follow, and before the tree that may contain it is deleted.
        fs::current_path(before);
        fs::remove_all(root);
    }

    // Makes root/relative and, when `withData`, the files a data folder must hold.
    std::string folder(const std::string& relative, bool withData) {
        const fs::path path = root / relative;
        // Makes missing parents and accepts a folder that is already there, so the same place can
        // first be made empty and then filled by a second call.
        fs::create_directories(path);
        if (withData) {
            // The names come from DataFolder's own list, so the fixture follows when that list
            // changes.
            for (const char* name : DataFolder::requiredFiles) {
                // The names contain a subfolder, as in images/titlescreen.png, and ofstream
                // creates none: without this step the file would silently not be written.
                fs::create_directories((path / name).parent_path());
                // Four letters are no picture and no music, yet they count: what is checked is the
                // kind of file, not its content.
                std::ofstream(path / name) << "data";
            }
        }
        return path.string();
    }

    fs::path root;
    fs::path before;
};

TEST_F(DataFolderTest, TakesTheFirstPlaceThatHoldsTheData) {
    struct Case {
        const char* name;
        std::vector<std::string> withData;  // folders under root that hold the data
        std::string expected;               // the folder found, under root; "" for none
    };
    // The working directory is root/work, the program root/prefix/bin/plasmoria, the
    // relocated data folder root/prefix/share/plasmoria, the installed one root/installed.
    const Case cases[] = {
        {"working directory first", {"work", "prefix/bin", "prefix/share/plasmoria", "installed"}, "work"},
        {"then beside the program (a build tree)", {"prefix/bin", "prefix/share/plasmoria", "installed"}, "prefix/bin"},
        {"then the prefix the program sits in", {"prefix/share/plasmoria", "installed"}, "prefix/share/plasmoria"},
        {"then the installed path", {"installed"}, "installed"},
        {"nowhere", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with all four places present but empty, so data left by the case
        // before cannot win.
        for (const char* place : {"work", "prefix/bin", "prefix/share/plasmoria", "installed"}) {
            fs::remove_all(root / place);
            folder(place, false);
        }
        for (const std::string& place : c.withData) folder(place, true);
        // Needed in each round: from the second on, the process still stands in the `work` that
        // was just deleted, and the new folder of that name is a different one.
        fs::current_path(root / "work");

        DataFolder data;
        // The second argument is relative to the program's folder: root/prefix/bin with
        // ../share/plasmoria gives root/prefix/share/plasmoria. No program file is made here; its
        // path is enough.
        data.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", (root / "installed").string());
        // The empty case is kept apart because joining root with an empty path would give root
        // with a trailing slash, not an empty string.
        EXPECT_EQ(data.found, c.expected.empty() ? "" : (root / c.expected).string());
        const std::vector<std::string> order = {(root / "work").string(), (root / "prefix/bin").string(),
                                                (root / "prefix/share/plasmoria").string(),
                                                (root / "installed").string()};
        // The list is the same in every case: all four places are named even when the first
        // already holds the data.
        EXPECT_EQ(data.searched, order);
    }
}

// A stranger's folder is no data folder: each case breaks one that held the data, and
// lacks() names what is wrong, as the one line will.
TEST_F(DataFolderTest, AFolderCountsOnlyWhenItHoldsTheFilesAsPlainFiles) {
    // `spoil` is a plain function pointer, so the lambdas below can capture nothing and get the
    // folder as their argument. An empty `lack` means that the folder counts.
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& folder);
        std::string lack;
    };
    const Case cases[] = {
        {"everything there", [](const fs::path&) {}, ""},
        {"empty images/ and audio/",
         [](const fs::path& f) {
             fs::remove_all(f / "images");
             fs::remove_all(f / "audio");
             fs::create_directories(f / "images");
             fs::create_directories(f / "audio");
         },
         "no images/titlescreen.png, no images/inner_mask.png, no audio/backgroundmusic.mp3"},
        {"no music", [](const fs::path& f) { fs::remove(f / "audio/backgroundmusic.mp3"); },
         "no audio/backgroundmusic.mp3"},
        {"a FIFO as the title",
         [](const fs::path& f) {
             fs::remove(f / "images/titlescreen.png");
             // Opening a FIFO for reading waits for a writer, and there is none, so the kind must
             // be found without such an open. A failed ASSERT leaves only this lambda, not the
             // test.
             ASSERT_EQ(mkfifo((f / "images/titlescreen.png").c_str(), 0600), 0);
         },
         "images/titlescreen.png: not a regular file (a FIFO)"},
        {"a folder as the mask",
         [](const fs::path& f) {
             fs::remove(f / "images/inner_mask.png");
             fs::create_directories(f / "images/inner_mask.png");
         },
         "images/inner_mask.png: not a regular file (a folder)"},
        {"a file in place of images/",
         [](const fs::path& f) {
             // The path now runs through a plain file, so the system's own error text is reported
             // for both pictures. audio/ is untouched and not named.
             fs::remove_all(f / "images");
             std::ofstream(f / "images") << "not a folder";
         },
         "images/titlescreen.png: Not a directory, images/inner_mask.png: Not a directory"},
        {"no such folder", [](const fs::path& f) { fs::remove_all(f); }, "no such folder"},
        {"a file in place of the folder",
         [](const fs::path& f) {
             fs::remove_all(f);
             std::ofstream(f) << "not a folder";
         },
         "not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a plain file under this name, where folder() could not
        // make its directories.
        fs::remove_all(root / "place");
        const fs::path place = folder("place", true);
        c.spoil(place);
        EXPECT_EQ(DataFolder::lacks(place.string()), c.lack);
        // Both answers must agree: a folder holds the data exactly when nothing is lacking.
        EXPECT_EQ(DataFolder::holdsData(place.string()), c.lack.empty());
    }
}

TEST_F(DataFolderTest, AnEmptyImagesAndAudioInTheWorkingDirectoryLeaveTheNextPlace) {
    const std::string work = folder("work", false);
    fs::create_directories(fs::path(work) / "images");
    fs::create_directories(fs::path(work) / "audio");
    const std::string installed = folder("installed", true);
    fs::current_path(work);
    DataFolder data;
    // Without a program path and a relative path only two places remain, the working directory and
    // the installed one. The first has both subfolders but no files, so it is passed over.
    data.search("", "", installed);
    EXPECT_EQ(data.found, installed);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(data.enter());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::current_path(), fs::path(installed));
}

TEST_F(DataFolderTest, UnknownPlacesAreLeftOutAndRepeatsListedOnce) {
    const std::string work = folder("work", false);
    fs::current_path(work);
    DataFolder data;
    // The program's folder is the working directory, and the installed path repeats it
    // with a trailing slash and a detour.
    data.search(work + "/plasmoria", "", work + "/../work/");
    // The program's parent is `work`, and `work/../work/` reduces to it as well: three spellings,
    // one entry.
    EXPECT_EQ(data.searched, std::vector<std::string>{work});
    // The relative path has no program folder to start from, so it is left out, as is the empty
    // installed path.
    data.search("", "../share/plasmoria", "");
    EXPECT_EQ(data.searched, std::vector<std::string>{work});
    EXPECT_EQ(data.found, "");
}

TEST_F(DataFolderTest, EnteringChangesToTheFoundFolder) {
    const std::string work = folder("work", false);
    const std::string data = folder("prefix/share/plasmoria", true);
    fs::current_path(work);
    DataFolder found;
    // root/prefix/bin is never made in this test, so the system could not walk through it to
    // ../share. The place is found because the path is reduced as text first.
    found.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", "");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(found.enter());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::current_path(), fs::path(data));
    // The relative name leads to the file only because the working directory has moved; `work`
    // holds none.
    EXPECT_TRUE(fs::is_regular_file("images/titlescreen.png"));
}

TEST_F(DataFolderTest, TheWorkingDirectoryIsKeptWhenItHoldsTheData) {
    const std::string work = folder("work", true);
    folder("prefix/share/plasmoria", true);
    fs::current_path(work);
    DataFolder data;
    data.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", "");
    // Two places hold the data here; the working directory is tried first, so entering it succeeds
    // and changes nothing.
    EXPECT_TRUE(data.enter());
    EXPECT_EQ(fs::current_path(), fs::path(work));
}

TEST_F(DataFolderTest, NoDataGivesOneLineNamingEveryPlaceAndStays) {
    const std::string work = folder("work", false);
    fs::current_path(work);
    DataFolder data;
    // Only `work` exists, so both kinds of reason appear in one line: the files an existing folder
    // lacks, and folders that are not there.
    data.search((root / "bin/plasmoria").string(), "../share/plasmoria", (root / "installed").string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(data.enter());
    const std::string printed = testing::internal::GetCapturedStderr();
    // Places stand in the order searched, each with its reason in brackets, parted by commas and
    // with "or" before the last.
    const std::string expected = "plasmoria: no folder holds the game's data: " + work +
                                 " (no images/titlescreen.png, no images/inner_mask.png, no audio/backgroundmusic.mp3), " +
                                 (root / "bin").string() + " (no such folder), " +
                                 (root / "share/plasmoria").string() + " (no such folder) or " +
                                 (root / "installed").string() + " (no such folder)\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(fs::current_path(), fs::path(work));
}

TEST(DataFolder, TheRunningExecutableIsThisTestProgram) {
    const std::string self = DataFolder::runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::path(self).is_absolute());
    // Compares the files themselves and not their paths, following the link that Linux keeps to
    // the running program, so another spelling of the same path would pass too.
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

}  // namespace
