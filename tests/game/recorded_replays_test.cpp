// The runs of the real game kept in tests/data/replays/ play again to their verdicts and
// final worlds: a change of the rules or of how moves are applied shows here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "tools/recorded_replays.h"

namespace {

TEST(RecordedReplays, EachPlaysAgainToItsVerdictAndWorld) {
    for (const recorded::Run& run : recorded::runs) {
        const std::string path = std::string(PLASMORIA_SOURCE_DIR) + "/tests/data/replays/" + run.file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing: " << path;
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Replay replay;
        std::string why;
        ASSERT_TRUE(ReplayFile::read(bytes, replay, why)) << run.file << ": " << why;
        EXPECT_EQ(replay.digest, run.digest) << run.file << std::hex << ": 0x" << replay.digest;
        const ReplayCheck::Verdict verdict = ReplayCheck::check(bytes);
        EXPECT_TRUE(verdict.verified) << run.file;
        EXPECT_EQ(verdict.line, run.verdict) << run.file;
    }
}

}  // namespace
