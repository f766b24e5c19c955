// StreamWatch: the lens's count of living cells and the population's ceiling.
#include "game/stream_watch.h"

#include "render/layout.h"
#include "sim/population.h"

int StreamWatch::cellsInLens(const Population& population) {
    const float centreX = Layout::worldX(Layout::lensCentreX);
    const float centreY = Layout::worldY(Layout::lensCentreY);
    const float radius = Layout::units(Layout::lensRadius);
    int inside = 0;
    for (const auto& cell : population.cells) {
        if (cell->dying) continue;
        const float dx = cell->x - centreX, dy = cell->y - centreY;
        if (dx * dx + dy * dy < radius * radius) ++inside;
    }
    return inside;
}

void StreamWatch::update(float dt, const Population& population) {
    if (population.size() >= Population::maxCells) {
        state = State::Full;
        sparseFor = 0.0f;
        thinFor = 0.0f;
        return;
    }
    // A cell that drifts back in makes the stream playable again, and the message goes.
    const int inLens = cellsInLens(population);
    sparseFor = inLens < 2 ? sparseFor + dt : 0.0f;
    thinFor = inLens < thinCells ? thinFor + dt : 0.0f;
    state = sparseFor >= drySeconds ? State::Dry : State::Flowing;
}
