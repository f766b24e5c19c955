// CommandLine: -h, --help and --version are answered wherever they stand, GLUT's X options
// pass with their values, anything else is refused in one line; a failed write is named.
#include "platform/desktop/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Puts the program's name in front, as the parser takes options from index 1 on: parse({"-sync"})
// hands over argc 2. The vector comes by value, so the insertion touches only this copy. No null
// pointer closes the array; argc alone marks its end.
CommandLine::Parse parse(std::vector<const char*> args) {
    args.insert(args.begin(), "plasmoria");
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, AnswersItsOwnOptionsAndLeavesGlutsAlone) {
    struct Case {
        std::vector<const char*> args;
        CommandLine::Request expected;
    };
    // A deciding option ends the reading: `--help --bogus` is Help, though `--bogus` standing
    // first is refused in a later test. With `-display --help` the second word is used up as a
    // value, so nothing is left to decide and the request stays Run.
    const Case cases[] = {
        {{}, CommandLine::Run},
        {{"--version"}, CommandLine::Version},
        {{"--help"}, CommandLine::Help},
        {{"-h"}, CommandLine::Help},
        {{"-display", ":1", "--version"}, CommandLine::Version},  // after GLUT's own options
        {{"--help", "--version"}, CommandLine::Help},              // the first one wins
        {{"--help", "--bogus"}, CommandLine::Help},
        {{"-display", ":1", "-geometry", "800x600+0+0", "-iconic", "-direct", "-indirect", "-gldebug", "-sync"},
         CommandLine::Run},
        // A value is GLUT's whatever it looks like.
        {{"-display", "--help"}, CommandLine::Run},
        {{"-geometry", "-sync"}, CommandLine::Run},
    };
    for (const Case& c : cases) {
        std::string line;
        // The joined words serve only the trace, so that a failure shows which row it came from.
        for (const char* arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        const CommandLine::Parse parsed = parse(c.args);
        EXPECT_EQ(parsed.request, c.expected);
        EXPECT_EQ(parsed.problem, "");
    }
    // The diagnostics are switched on beside GLUT's options, each on its own.
    const CommandLine::Parse all = parse({"--setup-times", "-sync", "--report-hold", "--report-state"});
    // A diagnostic flag neither decides the request nor stops the reading: the two flags after
    // `-sync` are still seen.
    EXPECT_EQ(all.request, CommandLine::Run);
    EXPECT_TRUE(all.setupTimes);
    EXPECT_TRUE(all.reportHold);
    EXPECT_TRUE(all.reportState);
    // One flag alone, so that a parser setting its neighbours too would show.
    const CommandLine::Parse one = parse({"--report-hold"});
    EXPECT_FALSE(one.setupTimes);
    EXPECT_TRUE(one.reportHold);
    EXPECT_FALSE(one.reportState);
    EXPECT_FALSE(parse({}).reportHold);
    // The program name itself is never an option, and argc 0 reads nothing.
    const char* named[] = {"--bogus", nullptr};
    // With argc 1 the only word stands in the program's place. With argc 0 even that one lies
    // outside the count, though the array holds it.
    EXPECT_EQ(CommandLine::parse(1, named).request, CommandLine::Run);
    EXPECT_EQ(CommandLine::parse(0, named).request, CommandLine::Run);
}

// --verify takes the next argument as the replay's path, whatever it looks like, and
// decides like --help: what comes after is not read.
TEST(CommandLine, VerifyTakesTheReplayFileThatFollows) {
    struct Case {
        std::vector<const char*> args;
        const char* file;
    };
    // In the second row `-sync` passes, `--verify` takes the path with its space whole, and
    // `--bogus` is never reached; otherwise the request would be Misuse. In the third, `--help` is
    // a file name and not a request.
    const Case cases[] = {
        {{"--verify", "run.plrp"}, "run.plrp"},
        {{"-sync", "--verify", "/tmp/a b.plrp", "--bogus"}, "/tmp/a b.plrp"},
        {{"--verify", "--help"}, "--help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CommandLine::Parse parsed = parse(c.args);
        EXPECT_EQ(parsed.request, CommandLine::Verify);
        EXPECT_EQ(parsed.replayFile, c.file);
    }
    // The same rule from the other side: `--help` stands first, so `--verify` and its file do not
    // count.
    EXPECT_EQ(parse({"--help", "--verify", "x"}).request, CommandLine::Help);
}

TEST(CommandLine, RefusesWhatNeitherItNorGlutKnowsInOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* problem;
    };
    // A leading dash makes a word an option, even `-` alone; without one it is an argument, even
    // when empty. Names match whole and by case, so `--display=:1` is not split at its equals
    // sign. An option that needs a value and stands last has its own wording.
    const Case cases[] = {
        {{"--bogus"}, "plasmoria: unknown option '--bogus'; see plasmoria --help"},
        {{"--bogus", "--help"}, "plasmoria: unknown option '--bogus'; see plasmoria --help"},
        {{"-sync", "-version"}, "plasmoria: unknown option '-version'; see plasmoria --help"},
        {{"--HELP"}, "plasmoria: unknown option '--HELP'; see plasmoria --help"},
        {{"--display=:1"}, "plasmoria: unknown option '--display=:1'; see plasmoria --help"},
        {{"-"}, "plasmoria: unknown option '-'; see plasmoria --help"},
        {{"-display"}, "plasmoria: option '-display' needs an argument; see plasmoria --help"},
        {{"-iconic", "-geometry"}, "plasmoria: option '-geometry' needs an argument; see plasmoria --help"},
        {{"version"}, "plasmoria: unexpected argument 'version'; see plasmoria --help"},
        {{""}, "plasmoria: unexpected argument ''; see plasmoria --help"},
        {{"--verify"}, "plasmoria: option '--verify' needs a replay file; see plasmoria --help"},
        {{"-sync", "--verify"}, "plasmoria: option '--verify' needs a replay file; see plasmoria --help"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        const CommandLine::Parse parsed = parse(c.args);
        EXPECT_EQ(parsed.request, CommandLine::Misuse);
        EXPECT_EQ(parsed.problem, c.problem);
    }
}

TEST(CommandLine, VersionCarriesTheLicenceAndHelpTheOptionsAndAddresses) {
    const std::string version = CommandLine::versionText("1.2.3");
    // rfind with position 0 can match only at the start, so this asks what the text begins with.
    // The newline in the pattern shuts out anything after the number.
    EXPECT_EQ(version.rfind("plasmoria 1.2.3\n", 0), 0u);
    for (const char* part : {"Copyright (C) 2026 The Plasmoria developers", "MIT", "CC BY 4.0"}) {
        EXPECT_NE(version.find(part), std::string::npos) << part;
    }
    const std::string help = CommandLine::helpText("1.2.3", "/usr/share/games/plasmoria");
    EXPECT_EQ(help.rfind("Usage: plasmoria", 0), 0u);
    // Each part may stand anywhere in the text. The version and the folder are the arguments given
    // above, so finding them shows that both were put in.
    for (const char* part : {"-h, --help", "--version", "--verify FILE", "-display DISPLAY", "-geometry WxH+X+Y", "-iconic",
                             "-direct", "-indirect", "-gldebug", "-sync", "1.2.3", "Escape",
                             "/usr/share/games/plasmoria", "Home page: https://github.com/plasmoria/plasmoria\n",
                             "Report bugs at: https://github.com/plasmoria/plasmoria/issues\n"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    for (const std::string& text : {version, help}) {
        // The loop below measures a line only when it finds its newline, so a last line without
        // one would go unmeasured.
        EXPECT_EQ(text.back(), '\n');
        // Every line fits a terminal 80 columns wide.
        size_t start = 0;
        // For "ab\ncd\n" the ends are 2 and 5 and the starts 0 and 3, so both lengths are 2. The
        // step moves `start` past the old end before it looks for the next one.
        for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
            // Lengths are in bytes, so a character of several bytes counts more than once.
            EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
        }
    }
}

TEST(CommandLine, AFailedWriteIsNamedInOneLine) {
    // On Linux every write to this device fails for want of space, which gives a full disk without
    // filling one.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr) << "no /dev/full on this machine";
    testing::internal::CaptureStderr();
    // Text that fits the stream's buffer is accepted without reaching the device, and the error
    // comes only with a flush. The answer must therefore be known before print returns, not at the
    // fclose below.
    EXPECT_FALSE(CommandLine::print(CommandLine::helpText("1.2.3", "/x"), full));
    const std::string said = testing::internal::GetCapturedStderr();
    std::fclose(full);
    EXPECT_EQ(said, "plasmoria: write error: No space left on device\n");

    // The other side: a device that takes everything must give true and leave stderr empty.
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CommandLine::print("plasmoria 1.2.3\n", sink));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::fclose(sink);
}

}  // namespace
