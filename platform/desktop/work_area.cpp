// WorkArea: the published work area intersected with the screen.
#include "platform/desktop/work_area.h"

#include <algorithm>

WorkArea::WorkArea(long long x, long long y, long long width, long long height, int screenWidth, int screenHeight)
    : width_(std::max(0, screenWidth)), height_(std::max(0, screenHeight)) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0) return;
    // Every value fits in 33 bits, so the sums cannot overflow.
    const long long left = std::min<long long>(x, width_);
    const long long top = std::min<long long>(y, height_);
    const long long right = std::min<long long>(x + width, width_);
    const long long bottom = std::min<long long>(y + height, height_);
    if ((right - left) * 4 < width_ || (bottom - top) * 4 < height_ || right <= left || bottom <= top) return;
    x_ = static_cast<int>(left);
    y_ = static_cast<int>(top);
    width_ = static_cast<int>(right - left);
    height_ = static_cast<int>(bottom - top);
    wholeScreen_ = false;
}
