// Plays the runs of tests/data/replays/ again and prints each one's verdict; exits 1 when
// one does not give its stored verdict and world. The web build runs it under node, so
// that a replay recorded on the desktop plays the same in wasm.
// Usage: recorded_replays FOLDER   (the folder of the replays)
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "tools/recorded_replays.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: recorded_replays FOLDER\n");
        return 2;
    }
    int failed = 0;
    for (const recorded::Run& run : recorded::runs) {
        const std::string path = std::string(argv[1]) + "/" + run.file;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Replay replay;
        std::string why;
        const bool read = in.good() || in.eof() ? ReplayFile::read(bytes, replay, why) : false;
        const ReplayCheck::Verdict verdict = ReplayCheck::check(bytes);
        std::printf("%s: %s\n", run.file, verdict.line.c_str());
        if (!read || replay.digest != run.digest || verdict.line != run.verdict) {
            std::fprintf(stderr, "recorded_replays: %s: expected '%s' and 0x%016" PRIx64 "\n", run.file, run.verdict,
                         run.digest);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
