// Population: picking a cell under the pointer and dragging the selected one.
#include "sim/population.h"

namespace {
constexpr float atRest = -1000.0f;  // drag anchor value while no drag is in progress
}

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
    if (dragPointerX == atRest) {
        dragPointerX = x;
        dragPointerY = y;
        dragCellX = selected->x;
        dragCellY = selected->y;
    }
    // Placed from the anchor every time, so the cell keeps its offset from the
    // pointer and its own swimming between two events is overridden.
    dragPlace(x, y, selected->x, selected->y);
}

void Population::dragPlace(float x, float y, float& cellX, float& cellY) const {
    cellX = static_cast<float>(static_cast<double>(x) + dragCellX - dragPointerX);
    cellY = static_cast<float>(static_cast<double>(y) + dragCellY - dragPointerY);
}

void Population::resetDrag() {
    dragPointerX = atRest;
    dragPointerY = atRest;
    dragCellX = atRest;
    dragCellY = atRest;
}
