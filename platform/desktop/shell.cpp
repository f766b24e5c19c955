// Shell on the desktop: freeglut's clock, buffer swap, window size and full screen.
#include "platform/shell.h"

#include <GL/freeglut.h>

#include "platform/desktop/command_line.h"

uint32_t Shell::elapsedMs() { return static_cast<uint32_t>(glutGet(GLUT_ELAPSED_TIME)); }

void Shell::showFrame() { glutSwapBuffers(); }

void Shell::askForWindowSize(int width, int height) { glutReshapeWindow(width, height); }

// freeglut asks the window manager for _NET_WM_STATE_FULLSCREEN, and leaving it brings
// back the size and place the window had.
void Shell::setFullScreen(bool on) {
    if (on) {
        glutFullScreen();
    } else {
        glutLeaveFullScreen();
    }
}

bool Shell::isFullScreen() { return glutGet(GLUT_FULL_SCREEN) != 0; }

// The desktop has no such setting the game could read alike on every desktop.
bool Shell::prefersCalmMotion() { return false; }

// One line on stdout, flushed, for a terminal or a script to take; a closed stdout is
// said once on stderr by print and costs nothing else.
void Shell::offerShare(const std::string& text) { CommandLine::print(text + "\n", stdout); }
