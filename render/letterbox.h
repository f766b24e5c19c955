// Letterbox: where the game's fixed 1024x768 picture lies in a window of any size,
// scaled to fit, centred, with spare edges on two sides; pure arithmetic, no GL.
#pragma once

class Letterbox {
public:
    static constexpr int pictureWidth = 1024;  // pixels, the size the game draws at
    static constexpr int pictureHeight = 768;

    Letterbox() = default;  // a window of exactly the picture's size
    // Sizes below one pixel (a window being minimised) count as one.
    Letterbox(int windowWidth, int windowHeight);

    int windowWidth() const { return windowWidth_; }    // pixels
    int windowHeight() const { return windowHeight_; }
    // The picture's rectangle in GL window pixels, origin at the lower-left corner.
    int left() const { return left_; }
    int bottom() const { return bottom_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Picture rows from the window's top edge, for pointer positions (y downwards).
    int top() const { return windowHeight_ - bottom_ - height_; }
    // Window pixels per picture pixel, across and up.
    double scaleX() const { return static_cast<double>(width_) / pictureWidth; }
    double scaleY() const { return static_cast<double>(height_) / pictureHeight; }
    bool fillsWindow() const { return width_ == windowWidth_ && height_ == windowHeight_; }

    // Window pixel (origin top-left, y downwards) to picture pixel in the same sense.
    // Not clamped: a position over a spare edge lies outside 0..1024 x 0..768.
    void toPicture(double x, double y, double& pictureX, double& pictureY) const;

private:
    int windowWidth_ = pictureWidth;
    int windowHeight_ = pictureHeight;
    int left_ = 0;
    int bottom_ = 0;
    int width_ = pictureWidth;
    int height_ = pictureHeight;
};
