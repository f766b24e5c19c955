// Population: spawning newcomers and the per-frame pass of update, breeding,
// fading out and leaving. Selection and dragging live in selection.cpp.
#include "sim/population.h"

#include <utility>

#include "sim/population_pass.h"
#include "sim/random_draws.h"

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

}  // namespace

void Population::spawnRandomCell() {
    spawnReplacementCell(0);
}

void Population::spawnReplacementCell(int32_t childrenBred) {
    std::unique_ptr<Cell> cell = makeRandomCell();
    cell->childrenBred = childrenBred;
    cells.push_back(std::move(cell));
    // Only newcomers are marked; children of a mating never are.
    if (goals != nullptr) {
        goals->matchTargets(*cells.back());
    } else {
        SpeciesGoals().matchTargets(*cells.back());
    }
}

// The grid starts from the positions as they stand, drags between frames included, and
// then follows every move, arrival and departure of the pass, so each search sees every
// cell where a look at the whole list would.
class Population::GridSearch {
public:
    explicit GridSearch(PartnerGrid& grid) : grid(grid) {}
    void start(const Population& population) { grid.rebuild(population); }
    void step(Population& population, int32_t i, float dt) {
        Cell& cell = population.cellAt(i);
        cell.advance(dt);
        grid.move(i, cell.x, cell.y);
        // As in the cell's own search, a lone cell keeps the partner it had.
        if (population.size() >= 2) cell.partnerIndex = static_cast<float>(grid.nearest(i, Cell::partnerReachSquared));
    }
    void arrived(float x, float y) { grid.append(x, y); }
    void removed(int32_t i) { grid.remove(i); }

private:
    PartnerGrid& grid;
};

void Population::update(float dt) {
    GridSearch search(partners);
    updateWith(dt, search);
}

void Population::removeAt(int32_t i) {
    if (selected == cells[static_cast<size_t>(i)].get()) selected = nullptr;
    // Erasing destroys the cell; the rest keep their order, which the partner indices rely on.
    cells.erase(cells.begin() + i);
}
