// CommandLine: recognising the program's and GLUT's options and the texts they print.
#include "platform/desktop/command_line.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "render/say_line.h"

namespace {
// Turns the program's arguments into one Parse, and builds and writes the texts that answer them.
// The reading is a single pass: an argument either ends it at once with its own result or adds to
// a Run result that is returned when the list runs out. Refusals get their wording from one
// helper. The text builders return strings and touch no stream; writing, and noticing that a write
// failed, is left to print. Option names stand both in the comparisons and tables here and in the
// help text, so a new option has to be added in both.
constexpr const char* homePage = "https://github.com/plasmoria/plasmoria";
constexpr const char* bugTracker = "https://github.com/plasmoria/plasmoria/issues";

// GLUT's X options, which glutInit reads; the first two take the next argument.
constexpr const char* glutOptionsWithValue[] = {"-display", "-geometry"};
// These take no value, so parse steps over just the one argument. Its length is taken with
// std::size, so a name added here is found without changing a count.
constexpr const char* glutFlags[] = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};

// Compares whole strings: "-sync" matches, while "-synch" or "-display=:0" does not and ends as an
// unknown option.
bool isOneOf(const char* arg, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(arg, names[i]) == 0) return true;
    }
    return false;
}

// Fills only the request and the problem; the other fields keep their defaults, so flags read
// before the bad argument are dropped. The line has no newline at its end.
CommandLine::Parse misuse(const std::string& what) {
    return {CommandLine::Misuse, "plasmoria: " + what + "; see plasmoria --help"};
}
}  // namespace

// Starts at 1 to skip the program name, and also stops at a null entry, so an argc of 0 or 1 gives
// a plain Run.
CommandLine::Parse CommandLine::parse(int argc, const char* const* argv) {
    Parse run;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const char* arg = argv[i];
        // Returning here leaves the rest unread: "--version --bogus" is Version, but "--bogus
        // --version" is Misuse, as the first deciding argument wins.
        if (std::strcmp(arg, "--version") == 0) return {Version, ""};
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return {Help, ""};
        if (std::strcmp(arg, "--verify") == 0) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) return misuse("option '--verify' needs a replay file");
            // A fresh Parse, not run, so that a --daily or --report-state given earlier does not
            // travel with the verification. Arguments after the file are not looked at.
            Parse verify;
            verify.request = Verify;
            verify.replayFile = argv[i + 1];
            return verify;
        }
        if (std::strcmp(arg, "--replay") == 0) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) return misuse("option '--replay' needs a replay file");
            // The increment steps over the value, so it is never read as an option: "--replay
            // --daily" watches a file named "--daily" and leaves daily false. When --replay is
            // repeated, the last file stays.
            run.watchFile = argv[++i];
            continue;
        }
        if (std::strcmp(arg, "--daily") == 0) {
            run.daily = true;
            continue;
        }
        if (std::strcmp(arg, "--setup-times") == 0) {
            run.setupTimes = true;
            continue;
        }
        if (std::strcmp(arg, "--report-hold") == 0) {
            run.reportHold = true;
            continue;
        }
        if (std::strcmp(arg, "--report-state") == 0) {
            run.reportState = true;
            continue;
        }
        // GLUT's own options are accepted without being recorded; they stay in argv, which is not
        // changed here.
        if (isOneOf(arg, glutFlags, std::size(glutFlags))) continue;
        if (isOneOf(arg, glutOptionsWithValue, std::size(glutOptionsWithValue))) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                return misuse("option '" + std::string(arg) + "' needs an argument");
            }
            // Without this step ":0" in "-display :0" would come round as the next argument and be
            // refused as unexpected.
            ++i;  // GLUT's value, whatever it looks like
            continue;
        }
        // Reached only when nothing above matched. A lone "-" counts as an unknown option, and an
        // empty argument, whose first character is the terminator, as an unexpected one.
        if (arg[0] == '-') return misuse("unknown option '" + std::string(arg) + "'");
        return misuse("unexpected argument '" + std::string(arg) + "'");
    }
    return run;
}

std::string CommandLine::versionText(const std::string& version) {
    return "plasmoria " + version + "\n"
           "Copyright (C) 2026 The Plasmoria developers\n"
           "Licence: the code MIT; the pictures, music, chime and icon CC BY 4.0.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Neighbouring literals are joined by the compiler, and a + is needed only around the values put
// in at run time. The column layout lies in the literals themselves, so a longer option name means
// realigning its lines by hand.
std::string CommandLine::helpText(const std::string& version, const std::string& dataFolder) {
    return "Usage: plasmoria [OPTION]...\n"
           "Plasmoria " + version + ": breed single-celled organisms under a microscope.\n"
           "\n"
           "Any mouse button moves from the title to the instructions and the play field;\n"
           "point at a cell to select it, drag it with the left button to a partner.\n"
           "In play: P or Space pauses, M mutes, F11 toggles full screen, N starts a new\n"
           "stream, L opens the lab notebook, F1 or ? lists the keys. Escape quits.\n"
           "D on the title plays today's daily stream, the same for every player.\n"
           "\n"
           "  -h, --help           show this text and exit\n"
           "      --version        show the version and the licence and exit\n"
           "      --verify FILE    play the replay FILE again, with no window or sound, and\n"
           "                       say in one line whether it verifies: \"verified: SEED,\n"
           "                       targets A and B, both bred in M:SS\" (exit status 0) or\n"
           "                       \"does not verify: WHY\" (exit status 1)\n"
           "      --daily          play today's daily stream (by the UTC date) at once\n"
           "      --replay FILE    watch the replay FILE in the window: Space pauses, the\n"
           "                       right arrow runs it 4x faster, L opens the notebook\n"
           "Diagnostics, for tests and benchmarks:\n"
           "      --setup-times    write each start-up step's milliseconds on stderr\n"
           "      --report-hold    write the held cell on stdout whenever it changes\n"
           "      --report-state   write pause, mute, full screen, the stream and its\n"
           "                       targets and counts on stdout whenever they change\n"
           "GLUT's X options:\n"
           "  -display DISPLAY     the X display to open\n"
           "  -geometry WxH+X+Y    the window's first size and place (the game then asks\n"
           "                       for its own 1024x768 at 100,100)\n"
           "  -iconic              start minimised\n"
           "  -direct, -indirect   insist on direct or indirect GL rendering\n"
           "  -gldebug             report GL errors after every frame\n"
           "  -sync                synchronous X calls, for debugging\n"
           "\n"
           "The game reads its images/ and audio/ folders from the working directory when\n"
           "they hold its title, mask and music, else from beside the program or its\n"
           "installed data folder,\n" +
           dataFolder + ".\n"
           "Mute and full screen are kept in $XDG_CONFIG_HOME/plasmoria/settings (by\n"
           "default ~/.config/plasmoria/settings), the best times in\n"
           "$XDG_DATA_HOME/plasmoria/bests (by default ~/.local/share/plasmoria/bests),\n"
           "each stream's replay in $XDG_DATA_HOME/plasmoria/replays/ when it ends.\n"
           "SDL_AUDIODRIVER=dummy runs it silent; LIBGL_ALWAYS_SOFTWARE=1 draws with Mesa's\n"
           "software renderer.\n"
           "\n"
           "Home page: " + std::string(homePage) + "\n"
           "Report bugs at: " + std::string(bugTracker) + "\n";
}

bool CommandLine::print(const std::string& text, std::FILE* out) {
    // Cleared first, so that a value left by some earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    const bool written = std::fputs(text.c_str(), out) >= 0;
    // fputs may only fill the buffer, so a full disk can first show at the flush; the flush
    // therefore runs even when fputs failed. ferror also catches an error the stream already
    // carried, which may leave errno at 0 and gives "unknown reason".
    if (std::fflush(out) == 0 && written && std::ferror(out) == 0) return true;
    // Kept before sayLine, whose own output could change errno.
    const int reason = errno;
    sayLine("write error: %s",
                 reason != 0 ? std::strerror(reason) : "unknown reason");
    return false;
}
