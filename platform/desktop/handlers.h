// The GLUT event handlers: small functions that record input for the game or hand it a
// window event, and ask for frames.
#pragma once

struct DesktopLoop;

void handleReshape(int width, int height);
void handleDisplay();
void handleIdle();
void handleMotion(int x, int y);
void handlePassiveMotion(int x, int y);
void handleMouse(int button, int state, int x, int y);
void handleWindowStatus(int status);  // GLUT_HIDDEN, GLUT_FULLY_RETAINED, ...
void handleSpecial(int key, int x, int y);  // GLUT_KEY_F1, ...
void handleSpecialUp(int key, int x, int y);
void handleKeyboard(unsigned char key, int x, int y);
void ignoreKey(unsigned char key, int x, int y);
void handleClose();

// Registers every handler with GLUT for the current window, in a fixed order, serving
// `loop` (the window's data) from then on. A test that calls the handlers itself sets
// only the window's data.
void registerHandlers(DesktopLoop& loop);
