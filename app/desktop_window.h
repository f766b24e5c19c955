// DesktopWindow: what the desktop knows the game's window by, its class (WM_CLASS,
// matched by the desktop entry) and its icon (_NET_WM_ICON). The program's only Xlib code.
#pragma once

#include <cstdint>
#include <vector>

class DesktopWindow {
public:
    // Names the current GL drawable's window with this instance and class and gives it
    // the icon read from iconFile (RGBA PNG). Call after the window is created, with its
    // context current. False when there is no X window; a missing icon is named on
    // stderr by the loader and the class is set all the same.
    static bool identify(const char* instanceName, const char* className, const char* iconFile);

    // The _NET_WM_ICON value of an RGBA picture (8 bits a sample, first row at the top):
    // width, height, then one 0xAARRGGBB pixel a row at a time from the top. Xlib takes
    // 32-bit properties as longs, so each entry is a long.
    static std::vector<unsigned long> iconProperty(const unsigned char* rgba, uint32_t width, uint32_t height);
};
