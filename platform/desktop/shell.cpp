// Shell on the desktop: freeglut's clock, buffer swap and window size.
#include "platform/shell.h"

#include <GL/freeglut.h>

uint32_t Shell::elapsedMs() { return static_cast<uint32_t>(glutGet(GLUT_ELAPSED_TIME)); }

void Shell::showFrame() { glutSwapBuffers(); }

void Shell::askForWindowSize(int width, int height) { glutReshapeWindow(width, height); }
