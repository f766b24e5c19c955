// CommandLine: --version and --help are answered wherever they stand; everything else
// is left for GLUT.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine::Request requestOf(std::vector<const char*> args) {
    args.insert(args.begin(), "plasmoria");
    return CommandLine::requestOf(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, AnswersOnlyItsOwnTwoOptions) {
    struct Case {
        std::vector<const char*> args;
        CommandLine::Request expected;
    };
    const Case cases[] = {
        {{}, CommandLine::Run},
        {{"--version"}, CommandLine::Version},
        {{"--help"}, CommandLine::Help},
        {{"-display", ":1", "--version"}, CommandLine::Version},  // after GLUT's own options
        {{"--help", "--version"}, CommandLine::Help},              // the first one wins
        {{"-display", ":1", "-sync", "-iconic"}, CommandLine::Run},
        {{"-version", "-help", "--versions", "--HELP", "version", "-h"}, CommandLine::Run},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(requestOf(c.args), c.expected);
    }
    // The program name itself is never an option, and argc 0 reads nothing.
    const char* named[] = {"--help", nullptr};
    EXPECT_EQ(CommandLine::requestOf(1, named), CommandLine::Run);
    EXPECT_EQ(CommandLine::requestOf(0, named), CommandLine::Run);
}

TEST(CommandLine, VersionIsOneLineAndHelpNamesBothOptions) {
    EXPECT_EQ(CommandLine::versionText("1.2.3"), "plasmoria 1.2.3\n");
    const std::string help = CommandLine::helpText("1.2.3");
    EXPECT_EQ(help.rfind("Usage: plasmoria", 0), 0u);
    for (const char* part : {"--help", "--version", "1.2.3", "Escape", "share/plasmoria"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
