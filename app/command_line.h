// CommandLine: the two options the program answers itself, --version and --help,
// before GLUT sees the arguments; every other argument is GLUT's.
#pragma once

#include <string>

class CommandLine {
public:
    enum Request { Run, Version, Help };

    // The first --version or --help among the arguments after the program name, else Run.
    static Request requestOf(int argc, const char* const* argv);

    // What each request prints on stdout, one line for the version.
    static std::string versionText(const std::string& version);
    static std::string helpText(const std::string& version);
};
