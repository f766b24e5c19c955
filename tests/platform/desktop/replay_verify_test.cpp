// --verify: a replay file played again headless, its one line on stdout and its exit
// status; through ReplayVerify in the process, and through the program with no display.
#include "platform/desktop/replay_verify.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/game_core.h"
#include "game/replay_file.h"
#include "render/camera.h"
#include "sim/random_draws.h"

namespace {

// A short stream through the core: play, a hover and a held drag of the first cell.
Replay playedReplay() {
    // Both tests expect the printed line to begin with "verified: 31, targets ", so a change of
    // this seed has to be made in their expected lines too.
    seedRandom(31);
    uint32_t now = 1000;
    // The core gets its time from this lambda, which holds now by reference. Its clock therefore
    // moves only when frames() adds to now, and not with the speed of the machine running the
    // test.
    GameCore core([&] { return now; });
    Camera camera;
    camera.fit(1024, 768);
    core.setUp();
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // % and / bind equally and go left to right, so the added part is 0, 0, 1 for i = 0,
            // 1, 2: steps of 16, 16 and 17 ms, or 49 ms for three frames. A call of frames(1) adds
            // just 16.
            now += 16 + i % 3 / 2;
            core.frame(camera);
        }
    };
    core.input.key('\r');
    core.input.key('\r');
    frames(60);
    double x = 0, y = 0;
    const Cell& first = *core.world->population.cells.front();
    // The cell's position is read after the 60 frames have run, and turned into picture
    // coordinates with the same camera the frames use, so that the press below lands where the
    // cell is now.
    camera.toPicture(first.x, first.y, x, y);
    core.input.move(static_cast<int>(x), static_cast<int>(y));
    core.input.press(Input::leftButton, static_cast<int>(x), static_cast<int>(y));
    // One frame runs after each move, so the drag is spread over 30 frames. The last move is at
    // +29, -29, and the release further down is one step beyond it.
    for (int i = 0; i < 30; ++i) {
        core.input.move(static_cast<int>(x) + i, static_cast<int>(y) - i);
        frames(1);
    }
    frames(20);
    core.input.release(Input::leftButton, static_cast<int>(x) + 30, static_cast<int>(y) - 30);
    frames(200);
    // endedReplay is read only after endStream() has been called. The check is an EXPECT because
    // the ASSERT macros return without a value and so cannot stand in a function that returns a
    // Replay.
    EXPECT_TRUE(core.endStream());
    return core.endedReplay;
}

class ReplayVerifyFile : public ::testing::Test {
protected:
    std::string folder;
    Replay replay;

    void SetUp() override {
        // mkdtemp writes the chosen letters over the X's in place, so this has to be a writable
        // array and not a pointer to a literal.
        char made[] = "/tmp/plasmoria-verify-XXXXXX";
        ASSERT_NE(mkdtemp(made), nullptr);
        folder = made;
        replay = playedReplay();
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string written(const std::string& name, const std::string& bytes) const {
        const std::string path = folder + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to a reader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // What --verify prints and its exit status, run in the process.
    static std::pair<std::string, int> verify(const std::string& path) {
        // A temporary file stands in for stdout. It has to be rewound between run() writing to it
        // and fgets reading from it.
        std::FILE* out = std::tmpfile();
        const int status = ReplayVerify::run(path, out);
        std::rewind(out);
        char line[512] = {0};
        const bool read = std::fgets(line, sizeof line, out) != nullptr;
        std::fclose(out);
        return {read ? line : "", status};
    }
};

TEST_F(ReplayVerifyFile, SaysVerifiedOrWhyNotInOneLine) {
    Replay later = replay;
    // The changed replay goes through ReplayFile::write like the good one, so the file itself is
    // well formed and only its claim is false. That is why its message differs from the one for
    // damage.
    later.finishedAt = 61.0;
    std::string flipped = ReplayFile::write(replay);
    // XOR with 1 flips the lowest bit of the middle byte and leaves the length as it was.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
    struct Case {
        const char* what;
        std::string path;
        const char* line;  // its start
        int status;
    };
    const Case cases[] = {
        {"the replay", written("run.plrp", ReplayFile::write(replay)), "verified: 31, targets ", 0},
        {"a finish typed in", written("typed.plrp", ReplayFile::write(later)),
         "does not verify: it claims a finish that was never played\n", 1},
        {"a flipped byte", written("flipped.plrp", flipped), "does not verify: damaged", 1},
        {"no file", folder + "/missing.plrp", "does not verify: there is no file ", 1},
        {"a folder", folder, "does not verify: cannot read ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [line, status] = verify(c.path);
        // rfind with position 0 can match only at the very start, so this means "begins with". The
        // rest of the line is left open.
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(status, c.status);
    }
}

// The program itself, with no display to open and no sound device: the line on stdout
// and the status, before anything of a window.
TEST_F(ReplayVerifyFile, TheProgramVerifiesWithNoDisplay) {
    const std::string good = written("run.plrp", ReplayFile::write(replay));
    std::string cut = ReplayFile::write(replay);
    cut.resize(cut.size() - 9);
    const std::string truncated = written("cut.plrp", cut);
    struct Case {
        std::string path;
        const char* line;
        int status;
    };
    const Case cases[] = {{good, "verified: 31, targets ", 0}, {truncated, "does not verify: damaged", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // stderr is joined to stdout, so a stray warning from the program would also break the
        // one-line check below.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none " PLASMORIA_PROGRAM
                                    " --verify '" + c.path + "' 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
        // pclose gives a wait status, not an exit code. WIFEXITED has to hold before WEXITSTATUS
        // means anything, and it is false when a signal ended the process.
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << output;
        EXPECT_EQ(output.rfind(c.line, 0), 0u) << output;
        // The first newline must also be the last character, which rules out both a second line
        // and an unfinished one.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    }
}

}  // namespace
