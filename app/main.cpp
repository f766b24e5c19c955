// Plasmoria's entry point: answers --version and --help, finds the data folder, opens
// the window, wires the handlers, sets the game up and hands over to the GLUT main loop.
#include <GL/freeglut.h>

#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/desktop_screen.h"
#include "app/desktop_window.h"
#include "app/frame_pacer.h"
#include "app/game.h"
#include "app/handlers.h"
#include "app/setup_timer.h"
#include "app/swap_control.h"
#include "view/camera.h"

int main(int argc, char** argv) {
    switch (CommandLine::requestOf(argc, argv)) {
        case CommandLine::Version:
            std::fputs(CommandLine::versionText(PLASMORIA_VERSION).c_str(), stdout);
            return 0;
        case CommandLine::Help:
            std::fputs(CommandLine::helpText(PLASMORIA_VERSION).c_str(), stdout);
            return 0;
        case CommandLine::Run:
            break;
    }
    // Everything below reads images/ and audio/ relative to the working directory.
    DataFolder data;
    data.search(DataFolder::runningExecutable(), PLASMORIA_DATA_FROM_BIN, PLASMORIA_INSTALLED_DATA_DIR);
    if (!data.enter()) return 1;

    SetupTimer::instance();
    // Asked before glutInit, which takes -display out of the arguments.
    const WindowFit fit = DesktopScreen::fitWindow(argc, argv);
    Camera::instance().setWindowSize(fit.width(), fit.height());
    glutInit(&argc, argv);
    // RGBA, double-buffered, with depth and a stencil that holds the view mask.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(fit.width(), fit.height());
    glutCreateWindow("Plasmoria");
    DesktopWindow::identify("plasmoria", PLASMORIA_WINDOW_CLASS, "images/icon.png");
    glutPositionWindow(fit.x(), fit.y());
    SetupTimer::instance().step("window");
    registerHandlers();
    glutIgnoreKeyRepeat(1);
    // Swaps wait for the display where it allows; elsewhere the idle handler paces.
    FramePacer::instance().setSwapsFollowDisplay(requestSwapEveryRefresh());
    Game::instance().setUp();
    glutMainLoop();
    return 0;
}
