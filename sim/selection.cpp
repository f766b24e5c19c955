// Population: picking a cell under the pointer and dragging the selected one.
#include "sim/population.h"

void Population::pick(float x, float y) {
    // The pick box is the membrane at unit scale, unrotated; all bounds are strict.
    for (const auto& cell : cells) {
        const double halfHeight = static_cast<double>(cell->shape) * 0.5 * 8.0;
        const double cx = cell->x;
        const double cy = cell->y;
        if (cx - 4.0 < x && x < cx + 4.0 && cy - halfHeight < y && y < cy + halfHeight) {
            selected = cell.get();
            return;
        }
    }
    selected = nullptr;
}

void Population::drag(float x, float y) {
    if (selected == nullptr) return;
    if (!dragAnchor) dragAnchor = DragAnchor{x, y, selected->x, selected->y};
    // Placed from the anchor every time, so the cell keeps its offset from the
    // pointer and its own swimming between two events is overridden.
    dragPlace(x, y, selected->x, selected->y);
}

void Population::dragPlace(float x, float y, float& cellX, float& cellY) const {
    if (!dragAnchor) return;
    const DragAnchor& anchor = *dragAnchor;
    cellX = static_cast<float>(static_cast<double>(x) + anchor.cellX - anchor.pointerX);
    cellY = static_cast<float>(static_cast<double>(y) + anchor.cellY - anchor.pointerY);
}

void Population::resetDrag() { dragAnchor.reset(); }
