// WorkArea: the part of the screen the game's window may take, from the work area the
// window manager publishes (_NET_WORKAREA) and the screen's size. The window manager is
// trusted only as far as the screen reaches: its area is clipped to the screen, and one
// that is nonsense is ignored for the whole screen. Plain arithmetic, no X.
#pragma once

class WorkArea {
public:
    // The published area, x, y, width and height in root pixels as the property holds
    // them (32-bit CARDINALs, so anything up to 2^32 - 1, read as longs), and the screen's
    // size in pixels. The area is clipped to the screen. It is nonsense, and the whole
    // screen is taken instead, when it has no size, lies off the screen, or keeps less
    // than a quarter of the screen's width or height once clipped (no panel takes that).
    WorkArea(long long x, long long y, long long width, long long height, int screenWidth, int screenHeight);

    int x() const { return x_; }  // root pixels
    int y() const { return y_; }
    int width() const { return width_; }  // pixels
    int height() const { return height_; }
    bool wholeScreen() const { return wholeScreen_; }  // the published area was set aside

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool wholeScreen_ = true;
};
