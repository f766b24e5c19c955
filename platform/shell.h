// Shell: what the game asks of the platform it runs in, a desktop window through
// freeglut (platform/desktop/shell.cpp) or a web page's canvas (platform/web/shell.cpp): its clock, showing a
// drawn frame, the window's size, and a run's share text.
#pragma once

#include <cstdint>
#include <string>

class Shell {
public:
    static uint32_t elapsedMs();  // ms since the shell started; wraps after 2^32 ms
    // Puts the frame just drawn on screen. A page shows it when the frame's callback
    // returns, so there it does nothing.
    static void showFrame();
    // Asks for the window to have this size, in pixels; the platform may answer with a
    // reshape, or keep the size it has.
    static void askForWindowSize(int width, int height);
    // Asks for the window to fill the screen, or to be a window again: the window
    // manager's full-screen state on the desktop, the page's full screen in a browser.
    // The answer, if any, comes as a reshape.
    static void setFullScreen(bool on);
    // Whether the window fills the screen now, however it came to.
    static bool isFullScreen();
    // Whether the player asked the system for less motion (a browser's
    // prefers-reduced-motion): the default of calm motion when the settings say nothing.
    static bool prefersCalmMotion();
    // Offers a finished run's share text to the player: a line on stdout on the desktop;
    // the page's Share button on the web (Module.plasmoriaShareText).
    static void offerShare(const std::string& text);
};
