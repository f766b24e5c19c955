// ViewRegion: the mask's pixels folded into a summed-area table: is anything of the
// current part in this rectangle?
#include "render/view_region.h"

#include <algorithm>
#include <cmath>

#include "render/layout.h"

namespace {

// Mask pixels added around every rectangle asked about, so that no pixel on an edge
// is lost.
constexpr int margin = 1;

bool isInside(unsigned char value) { return (value & 1) != 0; }

}  // namespace

void ViewRegion::forgetMask() {
    known = false;
    insideCount.clear();
}

void ViewRegion::learnMask(const unsigned char* pixels, int maskWidth, int maskHeight) {
    forgetMask();
    if (pixels == nullptr || maskWidth <= 0 || maskHeight <= 0) return;
    width = maskWidth;
    height = maskHeight;
    const size_t stride = static_cast<size_t>(width) + 1;
    insideCount.assign(stride * (static_cast<size_t>(height) + 1), 0);
    for (int row = 0; row < height; ++row) {
        uint32_t along = 0;
        for (int column = 0; column < width; ++column) {
            along += isInside(pixels[static_cast<size_t>(row) * width + column]) ? 1 : 0;
            insideCount[(row + 1) * stride + column + 1] = insideCount[row * stride + column + 1] + along;
        }
    }

    known = true;
}

uint32_t ViewRegion::insideIn(int column0, int row0, int column1, int row1) const {
    const size_t stride = static_cast<size_t>(width) + 1;
    return insideCount[row1 * stride + column1] - insideCount[row0 * stride + column1] -
           insideCount[row1 * stride + column0] + insideCount[row0 * stride + column0];
}

bool ViewRegion::mayShow(const WorldRect& rect) const {
    if (!known || current == Part::Everything) return true;
    // NaN proves nothing: such a thing is drawn as it is.
    if (std::isnan(rect.left) || std::isnan(rect.right) || std::isnan(rect.bottom) || std::isnan(rect.top)) {
        return true;
    }
    const float columnWidth = (Layout::fieldRight - Layout::fieldLeft) / static_cast<float>(width);
    const float rowHeight = (Layout::fieldTop - Layout::fieldBottom) / static_cast<float>(height);
    // Clamped before the cast, so that far-off values stay defined.
    const auto clampColumn = [&](float x) {
        return static_cast<int>(std::clamp(std::floor((x - Layout::fieldLeft) / columnWidth), 0.0f, static_cast<float>(width)));
    };
    const auto clampRow = [&](float y) {
        return static_cast<int>(std::clamp(std::floor((y - Layout::fieldBottom) / rowHeight), 0.0f, static_cast<float>(height)));
    };
    // Beyond the field the window ends: an empty range there holds nothing of either part.
    const int column0 = std::max(0, clampColumn(rect.left) - margin);
    const int column1 = std::min(width, clampColumn(rect.right) + 1 + margin);
    const int row0 = std::max(0, clampRow(rect.bottom) - margin);
    const int row1 = std::min(height, clampRow(rect.top) + 1 + margin);
    const uint32_t inside = insideIn(column0, row0, column1, row1);
    if (rect.right < Layout::fieldLeft || rect.left > Layout::fieldRight || rect.top < Layout::fieldBottom || rect.bottom > Layout::fieldTop) {
        return false;
    }
    const uint32_t all = static_cast<uint32_t>((column1 - column0) * (row1 - row0));
    return current == Part::Inside ? inside > 0 : inside < all;
}
