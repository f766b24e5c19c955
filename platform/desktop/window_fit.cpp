// WindowFit: whole multiples of 1024x768 when they fit, the largest 4:3 below.
#include "platform/desktop/window_fit.h"

#include <algorithm>

namespace {

// The corner's coordinate nearest to `preferred` that keeps `size` within [start, start + span).
int place(int preferred, int start, int span, int size) {
    // The outer max wins when `size` exceeds `span`, so the corner then stays at `start`. With
    // preferred 100, start 0, span 800 and size 798 the result is 2.
    return std::max(start, std::min(preferred, start + span - size));
}

}  // namespace

WindowFit::WindowFit(int workX, int workY, int workWidth, int workHeight, FrameExtents frame) {
    if (frame.left < 0 || frame.right < 0 || frame.top < 0 || frame.bottom < 0) return;
    const long long frameWidth = static_cast<long long>(frame.left) + frame.right;
    const long long frameHeight = static_cast<long long>(frame.top) + frame.bottom;
    const long long roomWidth = workWidth - frameWidth;
    const long long roomHeight = workHeight - frameHeight;
    // Both early returns come before any member is written, which is what keeps the default in
    // place.
    if (roomWidth < 4 || roomHeight < 3) return;

    chooseSize(roomWidth, roomHeight);
    // Placed after chooseSize because the framed size decides the corner. That size is at most the
    // work area's, so the casts lose nothing.
    x_ = place(preferredX, workX, workWidth, static_cast<int>(width_ + frameWidth));
    y_ = place(preferredY, workY, workHeight, static_cast<int>(height_ + frameHeight));
}

void WindowFit::chooseSize(long long roomWidth, long long roomHeight) {
    const long long times = std::min(roomWidth / baseWidth, roomHeight / baseHeight);
    if (times >= 1) {
        width_ = static_cast<int>(baseWidth * times);
        height_ = static_cast<int>(baseHeight * times);
    } else {
        // A room of 1000x700 gives min(250, 233) = 233, so 932x699.
        const long long unit = std::min(roomWidth / 4, roomHeight / 3);
        width_ = static_cast<int>(4 * unit);
        height_ = static_cast<int>(3 * unit);
    }
}

WindowFit WindowFit::limitedTo(int maxWidth, int maxHeight) const {
    WindowFit limited = *this;
    if (maxWidth < 4 || maxHeight < 3 || (width_ <= maxWidth && height_ <= maxHeight)) return limited;
    // The current size bounds the room too, so a limit never enlarges the window: 2048x1536 under
    // 1920x1080 becomes 1024x768.
    limited.chooseSize(std::min(width_, maxWidth), std::min(height_, maxHeight));
    limited.x_ = std::max(0, std::min(x_, maxWidth - limited.width_));
    limited.y_ = std::max(0, std::min(y_, maxHeight - limited.height_));
    return limited;
}
