// Shell: what the game asks of the platform it runs in, a desktop window through
// freeglut (app/shell.cpp) or a web page's canvas (web/shell.cpp): its clock, showing a
// drawn frame, the window's size, and whether the window keeps its buffers.
#pragma once

#include <cstdint>

class Shell {
public:
    static uint32_t elapsedMs();  // ms since the shell started; wraps after 2^32 ms
    // Puts the frame just drawn on screen. A page shows it when the frame's callback
    // returns, so there it does nothing.
    static void showFrame();
    // Asks for the window to have this size, in pixels; the platform may answer with a
    // reshape, or keep the size it has.
    static void askForWindowSize(int width, int height);
    // A desktop window keeps its stencil from one frame to the next, unless a reshape or
    // the window manager takes it; a page's canvas clears every buffer once a frame is shown.
    static const bool buffersKept;
};
