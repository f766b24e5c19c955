// Plasmoria's entry point: answers --version, --help and --verify, refuses unknown options, finds
// the data folder, opens the window, wires the handlers, sets the game up and hands over
// to the GLUT main loop.
#include <GL/freeglut.h>

#include <cstdio>
#include <ctime>
#include <optional>

#include "game/diagnostics.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_screen.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/driver_fault_guard.h"
#include "platform/desktop/gl_check.h"
#include "platform/desktop/handlers.h"
#include "platform/desktop/leftover_sweep.h"
#include "platform/desktop/memory_shortage.h"
#include "platform/desktop/replay_verify.h"
#include "platform/desktop/standard_streams.h"
#include "platform/desktop/swap_control.h"
#include "platform/shell.h"
#include "render/out_of_memory.h"

// Out of memory anywhere in the set-up, the catch at the end gives the one line. (The
// handlers, called from GLUT's main loop, catch their own.)
int main(int argc, char** argv) try {
    // Before anything can open a file: a closed fd 2 would otherwise be reused.
    if (!StandardStreams::ensureOpen()) return 1;
    const CommandLine::Parse arguments = CommandLine::parse(argc, argv);
    switch (arguments.request) {
        case CommandLine::Version:
            return CommandLine::print(CommandLine::versionText(PLASMORIA_VERSION), stdout) ? 0 : 1;
        case CommandLine::Help:
            return CommandLine::print(CommandLine::helpText(PLASMORIA_VERSION, PLASMORIA_INSTALLED_DATA_DIR), stdout)
                       ? 0 : 1;
        case CommandLine::Verify:
            // Headless: no window, no sound device, not even the data folder.
            return ReplayVerify::run(arguments.replayFile, stdout);
        case CommandLine::Misuse:
            std::fprintf(stderr, "%s\n", arguments.problem.c_str());
            return 2;
        case CommandLine::Run:
            break;
    }
    // A replay to watch is read before any window: one that cannot be is one line.
    std::optional<Replay> watched;
    if (!arguments.watchFile.empty()) {
        std::string why;
        watched = ReplayVerify::load(arguments.watchFile, why);
        if (!watched) {
            std::fprintf(stderr, "plasmoria: cannot watch %s: %s\n", arguments.watchFile.c_str(), why.c_str());
            return 1;
        }
    }
    // Everything below reads images/ and audio/ relative to the working directory.
    DataFolder data;
    data.search(DataFolder::runningExecutable(), PLASMORIA_DATA_FROM_BIN, PLASMORIA_INSTALLED_DATA_DIR);
    if (!data.enter()) return 1;

    Diagnostics diagnostics;
    diagnostics.setupTimes = arguments.setupTimes;
    diagnostics.reportHold = arguments.reportHold;
    diagnostics.reportState = arguments.reportState;
    // Asked before glutInit, which takes -display out of the arguments.
    const WindowFit fit = DesktopScreen::fitWindow(argc, argv);
    glutInit(&argc, argv);
    // The game, with its clock from GLUT's. Its sound output opens first of all, before
    // the GL driver's threads take their share of the address space: short of memory,
    // the game then fails in one place, with one line.
    DesktopLoop loop;
    loop.host = std::make_unique<GameHost>(Shell::elapsedMs, &diagnostics);
    loop.host->music.init();
    loop.host->game.core.dailyAtSetUp = arguments.daily;
    loop.host->game.core.watchAtSetUp = watched;
    // RGBA, double-buffered, with depth and a stencil that holds the view mask.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(fit.width(), fit.height());
    // GLUT maps the window inside glutCreateWindow: its names go on just before.
    DesktopWindow::prepare("plasmoria", PLASMORIA_WINDOW_CLASS, "Plasmoria", "images/icon.png");
    {
        const DriverFaultGuard guard;  // near an address-space limit, the driver's context creation can fault
        glutCreateWindow("Plasmoria");
    }
    DesktopWindow::finish();
    {
        // Mesa completes the context at its first GL call, and close to the limit that
        // faults as its creation does (seen at 400 MB).
        const DriverFaultGuard guard;
        if (!GlCheck::currentIsUsable()) return 1;  // before the title: a GL that cannot draw it says so
    }
    // No larger than the GL can draw into; known only now that the context is there.
    GLint largestViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largestViewport);
    const WindowFit drawable = fit.limitedTo(largestViewport[0], largestViewport[1]);
    loop.host->game.renderer.camera.setWindowSize(drawable.width(), drawable.height());
    if (drawable.width() != fit.width()) glutReshapeWindow(drawable.width(), drawable.height());
    glutPositionWindow(drawable.x(), drawable.y());
    diagnostics.setupStep("window");
    registerHandlers(loop);
    glutIgnoreKeyRepeat(1);
    // Swaps wait for the display where it allows; elsewhere the idle handler paces.
    loop.pacer.setSwapsFollowDisplay(requestSwapEveryRefresh());
    loop.host->showTitle();
    // Behind the title: what a game that died mid-write left in the game's folders.
    LeftoverSweep::run(std::time(nullptr));
    loop.host->setUp();
    OutOfMemory::checkGl("setting up the game");
    glutMainLoop();
    return 0;
} catch (const OutOfMemory& failure) {
    MemoryShortage::exit(failure.doing());
} catch (const std::bad_alloc&) {
    MemoryShortage::exit("starting the game");
}
