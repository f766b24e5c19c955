// ReplayVerify: the file read whole through PlayerFiles, the verdict ReplayCheck's.
#include "platform/desktop/replay_verify.h"

#include "game/replay_check.h"
#include "game/replay_file.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/player_files.h"

// The result serves as an exit status. It is also 1 when the line could not be printed, even for a
// replay that verified, so 0 means that the verdict was delivered too.
int ReplayVerify::run(const std::string& path, std::FILE* out) {
    std::string problem;
    const std::optional<std::string> bytes = PlayerFiles::read(path, problem, maxBytes);
    ReplayCheck::Verdict verdict;
    if (!bytes) {
        verdict.line = "does not verify: " + (problem.empty() ? "there is no file " + path : problem);
    } else {
        verdict = ReplayCheck::check(*bytes);
    }
    if (!CommandLine::print(verdict.line + "\n", out)) return 1;
    return verdict.verified ? 0 : 1;
}

// Only reads and parses the file: ReplayCheck is not run, so a replay returned here has not been
// shown to verify.
std::optional<Replay> ReplayVerify::load(const std::string& path, std::string& why) {
    const std::optional<std::string> bytes = PlayerFiles::read(path, why, maxBytes);
    if (!bytes) {
        if (why.empty()) why = "there is no file " + path;
        return std::nullopt;
    }
    Replay replay;
    if (!ReplayFile::read(*bytes, replay, why)) return std::nullopt;
    return replay;
}
