// DataFolder: which folder is taken for images/ and audio/, in which order the places
// are tried, the one line when none holds the data, and the change of working directory.
#include "platform/desktop/data_folder.h"

#include <gtest/gtest.h>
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
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
        before = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(root);
    }

    // Makes root/relative and, when `withData`, its images/ and audio/ folders.
    std::string folder(const std::string& relative, bool withData) {
        const fs::path path = root / relative;
        fs::create_directories(path);
        if (withData) {
            fs::create_directories(path / "images");
            fs::create_directories(path / "audio");
        }
        return path.string();
    }

    fs::path root;
    fs::path before;
};

TEST_F(DataFolderTest, TakesTheFirstPlaceThatHoldsBothFolders) {
    struct Case {
        const char* name;
        std::vector<std::string> withData;  // folders under root that hold images/ and audio/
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
        for (const char* place : {"work", "prefix/bin", "prefix/share/plasmoria", "installed"}) {
            fs::remove_all(root / place);
            folder(place, false);
        }
        for (const std::string& place : c.withData) folder(place, true);
        fs::current_path(root / "work");

        DataFolder data;
        data.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", (root / "installed").string());
        EXPECT_EQ(data.found, c.expected.empty() ? "" : (root / c.expected).string());
        const std::vector<std::string> order = {(root / "work").string(), (root / "prefix/bin").string(),
                                                (root / "prefix/share/plasmoria").string(),
                                                (root / "installed").string()};
        EXPECT_EQ(data.searched, order);
    }
}

TEST_F(DataFolderTest, AFolderWithOnlyOneOfTheTwoOrAFileInTheirPlaceIsPassedOver) {
    const std::string onlyImages = folder("only_images", false);
    fs::create_directories(fs::path(onlyImages) / "images");
    const std::string onlyAudio = folder("only_audio", false);
    fs::create_directories(fs::path(onlyAudio) / "audio");
    const std::string files = folder("files", false);
    std::ofstream(fs::path(files) / "images") << "not a folder";
    fs::create_directories(fs::path(files) / "audio");
    for (const std::string& place : {onlyImages, onlyAudio, files}) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(DataFolder::holdsData(place));
    }
    EXPECT_TRUE(DataFolder::holdsData(folder("both", true)));
    EXPECT_FALSE(DataFolder::holdsData((root / "missing").string()));
}

TEST_F(DataFolderTest, UnknownPlacesAreLeftOutAndRepeatsListedOnce) {
    const std::string work = folder("work", false);
    fs::current_path(work);
    DataFolder data;
    // The program's folder is the working directory, and the installed path repeats it
    // with a trailing slash and a detour.
    data.search(work + "/plasmoria", "", work + "/../work/");
    EXPECT_EQ(data.searched, std::vector<std::string>{work});
    data.search("", "../share/plasmoria", "");
    EXPECT_EQ(data.searched, std::vector<std::string>{work});
    EXPECT_EQ(data.found, "");
}

TEST_F(DataFolderTest, EnteringChangesToTheFoundFolder) {
    const std::string work = folder("work", false);
    const std::string data = folder("prefix/share/plasmoria", true);
    fs::current_path(work);
    DataFolder found;
    found.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", "");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(found.enter());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::current_path(), fs::path(data));
    EXPECT_TRUE(fs::is_directory("images"));
}

TEST_F(DataFolderTest, TheWorkingDirectoryIsKeptWhenItHoldsTheData) {
    const std::string work = folder("work", true);
    folder("prefix/share/plasmoria", true);
    fs::current_path(work);
    DataFolder data;
    data.search((root / "prefix/bin/plasmoria").string(), "../share/plasmoria", "");
    EXPECT_TRUE(data.enter());
    EXPECT_EQ(fs::current_path(), fs::path(work));
}

TEST_F(DataFolderTest, NoDataGivesOneLineNamingEveryPlaceAndStays) {
    const std::string work = folder("work", false);
    fs::current_path(work);
    DataFolder data;
    data.search((root / "bin/plasmoria").string(), "../share/plasmoria", (root / "installed").string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(data.enter());
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string expected = "plasmoria: no images/ and audio/ folders found in " + work + ", " +
                                 (root / "bin").string() + ", " + (root / "share/plasmoria").string() + " or " +
                                 (root / "installed").string() + "\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(fs::current_path(), fs::path(work));
}

TEST(DataFolder, TheRunningExecutableIsThisTestProgram) {
    const std::string self = DataFolder::runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::path(self).is_absolute());
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

}  // namespace
