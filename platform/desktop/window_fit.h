// WindowFit: the window size and place the game asks for on a given screen, from the
// work area and the window manager's decorations; pure arithmetic, no X or GL.
#pragma once

// Pixels the window manager's frame adds on each side of the window.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class WindowFit {
public:
    static constexpr int baseWidth = 1024;  // pixels, the picture's own size
    static constexpr int baseHeight = 768;
    static constexpr int preferredX = 100;  // where the frame's corner goes when it fits there
    static constexpr int preferredY = 100;

    WindowFit() = default;  // nothing known about the screen: 1024x768 at (100, 100)
    // The work area (the screen less panels and docks) in root pixels, and the frame
    // around the window. The window is the largest whole multiple of 1024x768 whose
    // framed size fits the work area; when not even 1024x768 fits, the largest 4:3
    // size (a multiple of 4x3) that does. A work area too small for 4x3 pixels and a
    // frame, or a negative extent, is not a screen: the default stays.
    WindowFit(int workX, int workY, int workWidth, int workHeight, FrameExtents frame);

    // The same window no larger than maxWidth x maxHeight (the screen; the GL's largest
    // viewport, GL_MAX_VIEWPORT_DIMS): the largest whole multiple of 1024x768, else the
    // largest 4:3 size, within both, its corner moved left and up as far as it must to
    // end inside them. Limits under 4x3 leave it as it is.
    WindowFit limitedTo(int maxWidth, int maxHeight) const;

    int width() const { return width_; }    // the window's inside, pixels
    int height() const { return height_; }
    // The frame's upper-left corner in root pixels: (100, 100) when the framed window
    // fits the work area there, else moved the least distance into the work area.
    int x() const { return x_; }
    int y() const { return y_; }

private:
    // The largest whole multiple of 1024x768 within the room, else the largest 4:3 size
    // (a multiple of 4x3); the room is at least 4x3.
    void chooseSize(long long roomWidth, long long roomHeight);

    int width_ = baseWidth;
    int height_ = baseHeight;
    int x_ = preferredX;
    int y_ = preferredY;
};
