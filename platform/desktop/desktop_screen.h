// DesktopScreen: what the X server and its window manager tell about the room for the
// game's window: the work area and the frame a window gets. Xlib, before GLUT starts.
#pragma once

#include "platform/desktop/window_fit.h"

class DesktopScreen {
public:
    // The window to ask for on the display GLUT will open: the -display argument when
    // there is one, else DISPLAY. Opens a connection of its own and closes it again.
    // The work area is clipped to the screen (WorkArea), and the window, frame and all,
    // kept within the screen. With no display, the default fit. The frame
    // is none without a window manager, the one it reports where it supports
    // _NET_REQUEST_FRAME_EXTENTS, else estimatedFrame.
    static WindowFit fitWindow(int argc, char** argv);

    // Frame extents when the window manager cannot report them: a title bar and thin
    // borders, as most themes draw them.
    static constexpr FrameExtents estimatedFrame{4, 4, 28, 4};
};
