// Letterbox: the largest 4:3 rectangle of whole pixels that fits the window, centred.
#include "render/letterbox.h"

#include <algorithm>

Letterbox::Letterbox(int windowWidth, int windowHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
    // Integer arithmetic keeps the rectangle exact: at 4:3 it is the whole window.
    const long long across = static_cast<long long>(windowWidth_) * pictureHeight;
    const long long up = static_cast<long long>(windowHeight_) * pictureWidth;
    if (across <= up) {
        // The width decides; bars above and below. Rounded to the nearest pixel.
        width_ = windowWidth_;
        height_ = static_cast<int>((across * 2 + pictureWidth) / (2 * pictureWidth));
    } else {
        // The height decides; bars left and right.
        height_ = windowHeight_;
        width_ = static_cast<int>((up * 2 + pictureHeight) / (2 * pictureHeight));
    }
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    left_ = (windowWidth_ - width_) / 2;
    bottom_ = (windowHeight_ - height_) / 2;
}

void Letterbox::toPicture(double x, double y, double& pictureX, double& pictureY) const {
    // At the picture's own size both factors are exactly 1, so positions pass unchanged.
    pictureX = (x - left_) * (static_cast<double>(pictureWidth) / width_);
    pictureY = (y - top()) * (static_cast<double>(pictureHeight) / height_);
}
