// Plasmoria's entry point: answers --version and --help, refuses unknown options, finds
// the data folder, opens the window, wires the handlers, sets the game up and hands over
// to the GLUT main loop.
#include <GL/freeglut.h>

#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/desktop_screen.h"
#include "app/desktop_window.h"
#include "app/driver_fault_guard.h"
#include "app/frame_pacer.h"
#include "app/game.h"
#include "app/gl_check.h"
#include "app/handlers.h"
#include "app/memory_shortage.h"
#include "app/music_player.h"
#include "app/setup_timer.h"
#include "app/standard_streams.h"
#include "app/swap_control.h"
#include "view/camera.h"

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
        case CommandLine::Misuse:
            std::fprintf(stderr, "%s\n", arguments.problem.c_str());
            return 2;
        case CommandLine::Run:
            break;
    }
    // Everything below reads images/ and audio/ relative to the working directory.
    DataFolder data;
    data.search(DataFolder::runningExecutable(), PLASMORIA_DATA_FROM_BIN, PLASMORIA_INSTALLED_DATA_DIR);
    if (!data.enter()) return 1;

    SetupTimer::instance();
    // The sound output's thread starts before the GL driver's threads take their share of
    // the address space: short of memory, the game then fails in one place, with one line.
    MusicPlayer::instance().init();
    // Asked before glutInit, which takes -display out of the arguments.
    const WindowFit fit = DesktopScreen::fitWindow(argc, argv);
    Camera::instance().setWindowSize(fit.width(), fit.height());
    glutInit(&argc, argv);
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
    if (!GlCheck::currentIsUsable()) return 1;  // before the title: a GL that cannot draw it says so
    // No larger than the GL can draw into; known only now that the context is there.
    GLint largestViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largestViewport);
    const WindowFit drawable = fit.limitedTo(largestViewport[0], largestViewport[1]);
    if (drawable.width() != fit.width()) {
        Camera::instance().setWindowSize(drawable.width(), drawable.height());
        glutReshapeWindow(drawable.width(), drawable.height());
    }
    glutPositionWindow(drawable.x(), drawable.y());
    SetupTimer::instance().step("window");
    registerHandlers();
    glutIgnoreKeyRepeat(1);
    // Swaps wait for the display where it allows; elsewhere the idle handler paces.
    FramePacer::instance().setSwapsFollowDisplay(requestSwapEveryRefresh());
    Game::instance().setUp();
    OutOfMemory::checkGl("setting up the game");
    glutMainLoop();
    return 0;
} catch (const OutOfMemory& failure) {
    MemoryShortage::exit(failure.doing());
} catch (const std::bad_alloc&) {
    MemoryShortage::exit("starting the game");
}
