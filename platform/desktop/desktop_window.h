// DesktopWindow: what the desktop knows the game's window by: its class (WM_CLASS,
// matched by the desktop entry), its UTF-8 title, its process and machine and its icon
// (_NET_WM_ICON), all set before the window is first mapped. The program's Xlib code
// for the window's identity.
#pragma once

class DesktopWindow {
public:
    // Gives the next top-level window the program maps these names and the icon read
    // from iconFile (any PNG), just before the map. Call before glutCreateWindow.
    static void prepare(const char* instanceName, const char* className, const char* title,
                        const char* iconFile);

    // Names the current GL drawable's window with what prepare holds, when no map has
    // done it yet (a GLUT that maps elsewhere than through XMapWindow). False when there
    // is no X window; a missing or damaged icon is named on stderr by the loader and the
    // rest set all the same.
    static bool finish();

};
