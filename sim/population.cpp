// Population: spawning newcomers and the per-frame pass of update, breeding,
// fading out and leaving. Selection and dragging live in selection.cpp.
#include "sim/population.h"

#include <utility>

#include "sim/random_draws.h"
#include "sim/world.h"

namespace {

// A cell with random genes, entering at the right edge. The draws come in a
// fixed order; the replay tests depend on it.
std::unique_ptr<Cell> makeRandomCell() {
    auto cell = std::make_unique<Cell>();  // draws a first wander point
    cell->blue = randomRange(0.0f, 1.0f);
    cell->green = randomRange(0.0f, 1.0f);
    cell->red = randomRange(0.0f, 1.0f);
    cell->shape = randomRange(0.8f, 1.5f);
    cell->y = randomRange(10.0f, 60.0f);
    cell->x = static_cast<float>(static_cast<double>(randomRange(0.0f, 20.0f)) + 35.0);
    // A fresh wander point toward the middle of the stream; the heading target
    // drawn by the constructor stays as it is.
    cell->wanderY = randomRange(20.0f, 50.0f);
    cell->wanderX = randomRange(-20.0f, 10.0f);
    cell->addOrganelles(randomIndex(4));
    cell->heading = randomRange(0.0f, 360.0f);
    return cell;
}

// The partner a cell chose, or -1 when its index names no other cell of the
// list: a lone cell keeps an index from a frame when the list was longer.
int32_t validPartner(const Cell& cell, int32_t self, int32_t count) {
    const float index = cell.partnerIndex;
    // Range-check the float before truncating it, so no value can overflow the cast.
    if (!(index > -1.0f && index < static_cast<float>(count))) return -1;
    const auto partner = static_cast<int32_t>(index);
    return partner == self ? -1 : partner;
}

}  // namespace

void Population::spawnRandomCell() {
    spawnReplacementCell(0);
}

void Population::spawnReplacementCell(int32_t childrenBred) {
    std::unique_ptr<Cell> cell = makeRandomCell();
    cell->childrenBred = childrenBred;
    cells.push_back(std::move(cell));
    // Only newcomers are marked; children of a mating never are.
    speciesGoals.matchTargets(*cells.back());
}

void Population::update(float dt) {
    // The grid starts from the positions as they stand, drags between frames
    // included, and then follows every move, arrival and departure of the pass,
    // so each search sees every cell where a look at the whole list would.
    const bool useGrid = !searchEveryCell;
    if (useGrid) partners.rebuild(*this);
    const auto arrived = [&] {
        if (useGrid) partners.append(cells.back()->x, cells.back()->y);
    };

    // The count is read afresh at every step: children and replacements appended
    // during the pass get their first update in the frame they appear.
    int32_t i = 0;
    while (i < size()) {
        Cell& cell = cellAt(i);
        if (useGrid) {
            cell.advance(dt);
            partners.move(i, cell.x, cell.y);
            // As in the cell's own search, a lone cell keeps the partner it had.
            if (size() >= 2) cell.partnerIndex = static_cast<float>(partners.nearest(i, Cell::partnerReachSquared));
        } else {
            cell.update(dt, *this);
        }

        const int32_t partner = validPartner(cell, i, size());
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
            if (useGrid) partners.remove(i);
            continue;
        }
        if (cell.x < -50.0f) {
            // The replacement goes to the end before the leaving cell closes its gap.
            spawnReplacementCell(cell.childrenBred);
            arrived();
            removeAt(i);
            if (useGrid) partners.remove(i);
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

void Population::removeAt(int32_t i) {
    if (selected == cells[static_cast<size_t>(i)].get()) selected = nullptr;
    // Erasing destroys the cell; the rest keep their order, which the partner indices rely on.
    cells.erase(cells.begin() + i);
}
