// KeySelection: the ring of cells in the lens, nearest first.
#include "game/key_selection.h"

#include <algorithm>
#include <utility>

#include "render/layout.h"
#include "sim/population.h"

namespace {

bool inLens(const Cell& cell) {
    const float dx = cell.x - Layout::worldX(Layout::lensCentreX);
    const float dy = cell.y - Layout::worldY(Layout::lensCentreY);
    const float radius = Layout::units(Layout::lensRadius);
    // Squared distances are compared, which needs no root. A cell exactly on the rim is outside,
    // and a dying cell is never in the lens.
    return !cell.dying && dx * dx + dy * dy < radius * radius;
}

// The ring keeps serials, so each is looked up afresh in the population. A cell that is gone,
// dying or outside the lens gives -1 alike, and along() steps over it.
int32_t indexOf(const Population& population, uint64_t serial) {
    for (int32_t i = 0; i < population.size(); ++i) {
        const Cell& cell = population.cellAt(i);
        if (cell.serial == serial) return inLens(cell) ? i : -1;
    }
    return -1;
}

}  // namespace

void KeySelection::build(const Population& population) {
    const Cell* from = population.selected;
    const float fromX = from != nullptr ? from->x : Layout::worldX(Layout::lensCentreX);
    const float fromY = from != nullptr ? from->y : Layout::worldY(Layout::lensCentreY);
    std::vector<std::pair<float, uint64_t>> near;
    for (const auto& cell : population.cells) {
        if (!inLens(*cell) || cell.get() == from) continue;
        const float dx = cell->x - fromX;
        const float dy = cell->y - fromY;
        near.emplace_back(dx * dx + dy * dy, cell->serial);
    }
    // Only the distances are compared; the stable sort leaves cells equally far away in the
    // population's order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ring.clear();
    // The cell selected last opens the ring, so that Shift+Tab from the first comes back to it.
    if (from != nullptr) ring.push_back(from->serial);
    for (const auto& entry : near) ring.push_back(entry.second);
    // Place 0 is the selected cell itself, so the next Tab tries entry 1, the nearest other cell.
    // With none selected, -1 makes the first Tab try entry 0.
    place = from != nullptr ? 0 : -1;
}

int32_t KeySelection::next(const Population& population, bool backwards) {
    const Cell* selected = population.selected;
    // The ring holds only while its current entry is still the selected cell. A selection made by
    // the pointer has another serial, and clearing it leaves null; both start a new ring.
    const bool onRing = place >= 0 && place < static_cast<int>(ring.size()) && selected != nullptr &&
                        selected->serial == ring[static_cast<size_t>(place)];
    if (!onRing) build(population);
    int32_t index = along(population, backwards);
    // A ring whose cells have all gone or left the lens: a new one from here.
    if (index < 0 && onRing) {
        build(population);
        index = along(population, backwards);
    }
    return index;
}

int32_t KeySelection::along(const Population& population, bool backwards) {
    const int size = static_cast<int>(ring.size());
    for (int tried = 1; tried <= size; ++tried) {
        // In a ring of 4 at place 0, going back tries 3, 2, 1 and then 0, and going on tries 1, 2,
        // 3 and then 0. Adding size keeps the backward index from going negative, and a place of
        // -1 counts as 0 there, so Shift+Tab on a fresh ring starts at the farthest cell.
        const int at = backwards ? ((place < 0 ? 0 : place) - tried % size + size) % size : (place + tried) % size;
        const int32_t index = indexOf(population, ring[static_cast<size_t>(at)]);
        // The last try can come round to the selected cell, which must not be offered as the next
        // one.
        if (index >= 0 && population.cells[static_cast<size_t>(index)].get() != population.selected) {
            place = at;
            return index;
        }
    }
    return -1;
}
