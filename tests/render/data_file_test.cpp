// DataFile and StandardStreams: a data file that is not a regular file is refused at once
// with its kind named, a regular one is read through the stream it hands over; a closed
// fd 0, 1 or 2 is reopened on /dev/null so that no later file takes its number.
#include "render/data_file.h"
#include "platform/desktop/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plasmoria_data_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::path(pattern);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DataFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string fifo = (root / "chime.wav").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait forever
    const std::string folder = (root / "backgroundmusic.mp3").string();
    fs::create_directory(folder);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fifo, "not a regular file (a FIFO)"},
        {folder, "not a regular file (a folder)"},
        {"/dev/null", "not a regular file (a device)"},
        {(root / "missing.png").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        DataFile file(c.path.c_str());
        EXPECT_FALSE(file.ok()) << c.path;
        EXPECT_EQ(file.reason(), c.reason) << c.path;
        EXPECT_EQ(file.releaseStream(), nullptr) << c.path;
    }
    DataFile unnamed(nullptr);
    EXPECT_FALSE(unnamed.ok());
    EXPECT_EQ(unnamed.reason(), "no file named");
}

TEST_F(DataFileTest, HandsARegularFileOverAsAStreamWithItsSize) {
    const std::string path = (root / "picture.png").string();
    std::ofstream(path) << "seven b";
    DataFile file(path.c_str());
    ASSERT_TRUE(file.ok()) << file.reason();
    EXPECT_EQ(file.size(), 7);
    std::FILE* stream = file.releaseStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(file.ok()) << "the stream owns the file now";
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, stream), 7u);
    EXPECT_STREQ(text, "seven b");
    std::fclose(stream);
}

// In a child, since it closes its own standard streams: each closed one comes back on
// /dev/null, and the next file opened gets a number above 2.
TEST(StandardStreamsTest, ReopensEveryClosedStreamOnDevNull) {
    for (int closed : {0, 1, 2, -1}) {  // -1: all three
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int fd = 0; fd <= 2; ++fd) {
                if (closed == fd || closed == -1) close(fd);
            }
            if (!StandardStreams::ensureOpen()) _exit(10);
            for (int fd = 0; fd <= 2; ++fd) {
                char target[64] = {};
                const std::string link = "/proc/self/fd/" + std::to_string(fd);
                if (readlink(link.c_str(), target, sizeof target - 1) < 0) _exit(20 + fd);
                if ((closed == fd || closed == -1) && std::string(target) != "/dev/null") _exit(30 + fd);
            }
            const int next = open("/dev/null", O_RDONLY);
            _exit(next > 2 ? 0 : 40);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "closed fd " << closed
                                          << " (10: failed, 2x: not open, 3x: not /dev/null, 40: reused)";
    }
}

}  // namespace
