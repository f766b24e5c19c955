// Plasmoria's entry point: opens the window, wires the handlers, sets the game up
// and hands over to the GLUT main loop.
#include <GL/freeglut.h>

#include "app/frame_pacer.h"
#include "app/game.h"
#include "app/handlers.h"
#include "app/setup_timer.h"
#include "app/swap_control.h"

int main(int argc, char** argv) {
    SetupTimer::instance();
    // The pictures decode on a helper thread while the window opens.
    Game::prefetchPictures();
    glutInit(&argc, argv);
    // RGBA, double-buffered, with depth and a stencil that holds the view mask.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Plasmoria");
    glutPositionWindow(100, 100);
    SetupTimer::instance().step("window");
    registerHandlers();
    glutIgnoreKeyRepeat(1);
    // Swaps wait for the display where it allows; elsewhere the idle handler paces.
    FramePacer::instance().setSwapsFollowDisplay(requestSwapEveryRefresh());
    Game::instance().setUp();
    glutMainLoop();
    return 0;
}
