// The regression corpus of damaged and hostile pictures (tests/data/png_corpus: the
// inputs the fuzzer found and the known bad cases) replayed through both loader entry
// points, each file in a child process held to a time and a memory limit.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "render/png_loader.h"
#include "support/png_writer.h"

namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(PLASMORIA_SOURCE_DIR) / "tests/data/png_corpus";

// Generous limits against runaway, far above what a load costs (milliseconds and a
// few MB) and far below what the cases cost an unguarded loader (a minute and 2 GB).
constexpr auto timeLimit = std::chrono::seconds(10);
constexpr long memoryLimitKb = 64 * 1024;  // growth of the peak resident size

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Replay {
    bool finished = false;  // within the time limit, by a normal exit
    int exitCode = -1;      // bit 0: raw loaded, bit 1: RGBA loaded; 99: a broken promise
    long growthKb = -1;     // peak resident size over the size at the start
    std::string printed;    // the child's stderr
};

// Loads the file both ways in a child, stderr into a file.
Replay replay(const fs::path& file) {
    Replay result;
    const std::string errors = artifactPath("png_corpus_stderr.txt");
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        const long before = residentKb();
        int code = 0;
        for (bool rgba : {false, true}) {
            PngRawInfo info;
            const bool loaded = rgba ? pngLoadRgba(file.c_str(), &info) : pngLoadRaw(file.c_str(), &info);
            if (loaded != (info.data != nullptr)) code = 99;
            if (loaded && code != 99) code |= rgba ? 2 : 1;
            std::free(info.data);
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long growth = usage.ru_maxrss - before;
        if (write(pipeFds[1], &growth, sizeof growth) != sizeof growth) code = 98;
        _exit(code);
    }
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        result.finished = true;
        result.exitCode = WEXITSTATUS(status);
        if (read(pipeFds[0], &result.growthKb, sizeof result.growthKb) != sizeof result.growthKb) {
            result.growthKb = -1;
        }
    }
    close(pipeFds[0]);
    std::ifstream in(errors);
    result.printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

TEST(PngCorpus, EveryFileLoadsOrFailsInOneLineWithinTheLimits) {
    // The known cases must be there: a missing corpus checks nothing.
    for (const char* name : {"empty.png", "truncated.png", "random_bytes.png", "huge_chunk_tEXt.png",
                             "huge_chunk_zTXt.png", "huge_dimensions.png", "huge_claimed.png"}) {
        ASSERT_TRUE(fs::exists(corpus / name)) << corpus / name;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Replay r = replay(file);
        ASSERT_TRUE(r.finished) << "no normal exit within " << timeLimit.count() << " s";
        EXPECT_LE(r.exitCode, 3) << "a load broke its promise about the pixels";
        EXPECT_GE(r.growthKb, 0);
        EXPECT_LT(r.growthKb, memoryLimitKb) << "the loads grew the process by " << r.growthKb << " KB";
        // Each failed load is one line naming the file; a success prints nothing.
        const int failures = (r.exitCode & 1 ? 0 : 1) + (r.exitCode & 2 ? 0 : 1);
        EXPECT_EQ(std::count(r.printed.begin(), r.printed.end(), '\n'), failures) << r.printed;
        const std::string head = "plasmoria: cannot load " + file.string() + ": ";
        size_t lines = 0;
        for (size_t at = 0; (at = r.printed.find(head, at)) != std::string::npos; at += head.size()) ++lines;
        EXPECT_EQ(lines, static_cast<size_t>(failures)) << r.printed;
    }
}

}  // namespace
