// CommandLine: the options the program answers itself (-h/--help, --version, --verify
// FILE) before GLUT sees the arguments, and the refusal of any argument neither it nor
// GLUT knows.
#pragma once

#include <cstdio>
#include <string>

class CommandLine {
public:
    enum Request { Run, Version, Help, Verify, Misuse };

    struct Parse {
        Request request = Run;
        std::string problem;      // for Misuse: the one line to print on stderr
        std::string replayFile = {};  // for Verify: the replay's path
        bool daily = false;       // --daily: set up straight into today's daily stream
        std::string watchFile = {};  // --replay FILE: the replay to watch in the window; empty for none
        bool setupTimes = false;  // --setup-times: each set-up step's milliseconds on stderr
        bool reportHold = false;  // --report-hold: the held cell on stdout whenever it changes
        bool reportState = false; // --report-state: the controls' and the stream's state on stdout
    };

    // Reads the arguments after the program name in order; the first that decides wins:
    // -h or --help, --version, --verify FILE, or an argument that is neither ours (those, --daily, --replay FILE, and the
    // diagnostics --setup-times, --report-hold and --report-state) nor one of GLUT's X options (-display DISPLAY, -geometry WxH+X+Y, -iconic, -direct, -indirect, -gldebug,
    // -sync), which is Misuse. Run when every argument is GLUT's.
    static Parse parse(int argc, const char* const* argv);

    // What --version and --help print on stdout; dataFolder is the installed data path.
    static std::string versionText(const std::string& version);
    static std::string helpText(const std::string& version, const std::string& dataFolder);

    // Writes the text to out and flushes it. False, after one line on stderr naming the
    // reason, when the write fails (a full disk, a closed pipe).
    static bool print(const std::string& text, std::FILE* out);
};
