// ViewRegion: the mask's pixels folded into a summed-area table (is anything of the
// view in this rectangle?) and into row bands of rectangles (where can a layer show?).
#include "scenery/view_region.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows of mask pixels a band of rectangles spans: fewer bands draw a layer fewer
// times, narrower ones follow the lens more closely.
constexpr int bandRows = 32;
// Mask pixels added around every rectangle, so that no pixel on an edge is lost.
constexpr int margin = 1;

bool isInside(unsigned char value) { return (value & 1) != 0; }

}  // namespace

ViewRegion& ViewRegion::instance() {
    static ViewRegion region;
    return region;
}

void ViewRegion::forgetMask() {
    known = false;
    insideCount.clear();
    insideCover.clear();
    outsideCover.clear();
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

    const float columnWidth = (fieldRight - fieldLeft) / static_cast<float>(width);
    const float rowHeight = (fieldTop - fieldBottom) / static_cast<float>(height);
    auto rect = [&](int column0, int row0, int column1, int row1) {
        // Half-open pixel ranges; the margin goes on the outer edges of the field too,
        // which costs nothing (the window ends there).
        return WorldRect{fieldLeft + static_cast<float>(column0 - margin) * columnWidth,
                         fieldBottom + static_cast<float>(row0) * rowHeight,
                         fieldLeft + static_cast<float>(column1 + margin) * columnWidth,
                         fieldBottom + static_cast<float>(row1) * rowHeight};
    };
    for (int row0 = 0; row0 < height; row0 += bandRows) {
        const int row1 = std::min(height, row0 + bandRows);
        // Rows looked at: the band and the margin around it.
        const int look0 = std::max(0, row0 - margin);
        const int look1 = std::min(height, row1 + margin);
        // Inside: from the first to the last column holding any inside pixel.
        int first = width;
        int last = -1;
        // Outside: everything but the longest run of columns inside in every row.
        int runStart = 0;
        int bestStart = 0;
        int bestLength = 0;
        for (int column = 0; column < width; ++column) {
            const uint32_t inColumn = insideIn(column, look0, column + 1, look1);
            if (inColumn > 0) {
                first = std::min(first, column);
                last = column;
            }
            if (inColumn == static_cast<uint32_t>(look1 - look0)) {
                if (column + 1 - runStart > bestLength) {
                    bestLength = column + 1 - runStart;
                    bestStart = runStart;
                }
            } else {
                runStart = column + 1;
            }
        }
        if (last >= first) insideCover.push_back(rect(first, row0, last + 1, row1));
        // The solid run shrinks by the margin, so that the outside rectangles reach
        // past every pixel that is not inside.
        const int solid0 = bestStart + 2 * margin;
        const int solid1 = bestStart + bestLength - 2 * margin;
        if (bestLength == 0 || solid1 <= solid0) {
            outsideCover.push_back(rect(0, row0, width, row1));
        } else {
            if (solid0 > 0) outsideCover.push_back(rect(0, row0, solid0 - margin, row1));
            if (solid1 < width) outsideCover.push_back(rect(solid1 + margin, row0, width, row1));
        }
    }
    known = true;
}

uint32_t ViewRegion::insideIn(int column0, int row0, int column1, int row1) const {
    const size_t stride = static_cast<size_t>(width) + 1;
    return insideCount[row1 * stride + column1] - insideCount[row0 * stride + column1] -
           insideCount[row1 * stride + column0] + insideCount[row0 * stride + column0];
}

const std::vector<WorldRect>* ViewRegion::coverOfPart() const {
    if (!takesShortCuts() || !known || current == Part::Everything) return nullptr;
    return current == Part::Inside ? &insideCover : &outsideCover;
}

bool ViewRegion::mayShow(const WorldRect& rect) const {
    if (!takesShortCuts() || !known || current == Part::Everything) return true;
    // NaN proves nothing: such a thing is drawn as it is.
    if (std::isnan(rect.left) || std::isnan(rect.right) || std::isnan(rect.bottom) || std::isnan(rect.top)) {
        return true;
    }
    const float columnWidth = (fieldRight - fieldLeft) / static_cast<float>(width);
    const float rowHeight = (fieldTop - fieldBottom) / static_cast<float>(height);
    // Clamped before the cast, so that far-off values stay defined.
    const auto clampColumn = [&](float x) {
        return static_cast<int>(std::clamp(std::floor((x - fieldLeft) / columnWidth), 0.0f, static_cast<float>(width)));
    };
    const auto clampRow = [&](float y) {
        return static_cast<int>(std::clamp(std::floor((y - fieldBottom) / rowHeight), 0.0f, static_cast<float>(height)));
    };
    // Beyond the field the window ends: an empty range there holds nothing of either part.
    const int column0 = std::max(0, clampColumn(rect.left) - margin);
    const int column1 = std::min(width, clampColumn(rect.right) + 1 + margin);
    const int row0 = std::max(0, clampRow(rect.bottom) - margin);
    const int row1 = std::min(height, clampRow(rect.top) + 1 + margin);
    const uint32_t inside = insideIn(column0, row0, column1, row1);
    if (rect.right < fieldLeft || rect.left > fieldRight || rect.top < fieldBottom || rect.bottom > fieldTop) {
        return false;
    }
    const uint32_t all = static_cast<uint32_t>((column1 - column0) * (row1 - row0));
    return current == Part::Inside ? inside > 0 : inside < all;
}
