// The population's pass over its cells, one frame: each cell's own step and partner
// search, breeding, fading out and leaving. A template on the partner search, so that
// the game's grid and the tests' look at every cell run the very same pass.
#pragma once

#include <memory>
#include <utility>

#include "sim/population.h"

namespace populationPass {

// The partner a cell chose, or -1 when its index names no other cell of the
// list: a lone cell keeps an index from a frame when the list was longer.
inline int32_t validPartner(const Cell& cell, int32_t self, int32_t count) {
    const float index = cell.partnerIndex;
    // Range-check the float before truncating it, so no value can overflow the cast.
    if (!(index > -1.0f && index < static_cast<float>(count))) return -1;
    const auto partner = static_cast<int32_t>(index);
    return partner == self ? -1 : partner;
}

}  // namespace populationPass

template <class Search>
void Population::updateWith(float dt, Search& search) {
    search.start(*this);
    const auto arrived = [&] { search.arrived(cells.back()->x, cells.back()->y); };

    // The count is read afresh at every step: children and replacements appended
    // during the pass get their first update in the frame they appear.
    int32_t i = 0;
    while (i < size()) {
        Cell& cell = cellAt(i);
        search.step(*this, i, dt);

        const int32_t partner = populationPass::validPartner(cell, i, size());
        // At the ceiling a mating is not even attempted, so nobody's counters,
        // clocks or dying flag change because of it.
        if (partner != -1 && size() < maxCells && cell.readyToMate() &&
            cellAt(partner).readyToMate()) {
            Cell& mate = cellAt(partner);
            std::unique_ptr<Cell> child = cell.mateWith(mate);
            if (child) {
                cells.push_back(std::move(child));
                arrived();
                // The list owns cells through pointers: a push leaves both parents where they were.
                if (onBirth) onBirth(*cells.back(), cell, mate);
            }
        }

        if (cell.dying && cell.scale <= 0.05f) {
            removeAt(i);
            search.removed(i);
            continue;
        }
        if (cell.x < -50.0f) {
            // The replacement goes to the end before the leaving cell closes its gap.
            spawnReplacementCell(cell.childrenBred);
            arrived();
            removeAt(i);
            search.removed(i);
            continue;
        }
        ++i;
    }

    selectorAngle = static_cast<float>(selectorAngle + 125.0 * dt);
    if (selectorAngle >= 360.0f) selectorAngle = static_cast<float>(selectorAngle - 360.0);
    if (selectorGrowing) {
        selectorScale = static_cast<float>(selectorScale + 2.5 * dt);
        if (selectorScale >= 17.5f) selectorGrowing = false;
    } else {
        selectorScale = static_cast<float>(selectorScale - 2.5 * dt);
        if (selectorScale <= 14.0f) selectorGrowing = true;
    }
}

