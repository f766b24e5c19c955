// CommandLine: recognising --version and --help and the texts they print.
#include "app/command_line.h"

#include <cstring>

// Scans the arguments from the left and stops at the first whole-word match, so "--help --version"
// gives Help. The text builders only return strings and leave the printing to their caller.
CommandLine::Request CommandLine::requestOf(int argc, const char* const* argv) {
    // The null test ends the scan at argv's terminator even if argc counts further; with no
    // arguments the result is Run.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return Version;
        if (std::strcmp(argv[i], "--help") == 0) return Help;
    }
    return Run;
}

std::string CommandLine::versionText(const std::string& version) { return "plasmoria " + version + "\n"; }

std::string CommandLine::helpText(const std::string& version) {
    // Adjacent literals join before + applies, so the version lands between two fixed pieces of
    // text.
    return "Usage: plasmoria [--help | --version | GLUT options such as -display DISPLAY]\n"
           "Plasmoria " + version + ": breed single-celled organisms under a microscope.\n"
           "\n"
           "Any mouse button moves from the title to the instructions and the play field;\n"
           "point at a cell to select it, drag it with the left button to a partner.\n"
           "Escape quits.\n"
           "\n"
           "The game reads its images/ and audio/ folders from the working directory when\n"
           "they are there, else from beside the program or its installed data folder\n"
           "(share/plasmoria). SDL_AUDIODRIVER=dummy runs it silent; LIBGL_ALWAYS_SOFTWARE=1\n"
           "draws with Mesa's software renderer.\n"
           "\n"
           "  --help     this text\n"
           "  --version  the version\n";
}
