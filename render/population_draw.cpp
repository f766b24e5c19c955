// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include "render/population_draw.h"

#include <cmath>

#include "render/cell_draw.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "sim/population.h"

void drawPopulationInto(SpriteBatch& batch, const BatchedSprites& sprites, const ViewRegion& region,
                        const Population& population) {
    const Cell* selected = population.selected;
    const float selectorScale = population.selectorScale;
    // A cell wholly where the stencil hides it is left out: it would change no pixel.
    for (const auto& cell : population.cells) {
        if (cell.get() != selected && region.mayShow(cellDrawnBounds(*cell))) drawCellInto(batch, sprites, *cell);
    }
    if (selected == nullptr) return;
    // The selected cell on top, then the selector, a square of side selectorScale
    // turned any way.
    if (region.mayShow(cellDrawnBounds(*selected))) drawCellInto(batch, sprites, *selected);
    const float reach = std::fabs(selectorScale) * 0.7072f + 0.01f;
    if (region.mayShow({selected->x - reach, selected->y - reach, selected->x + reach, selected->y + reach})) {
        Affine2 place;
        place.translate(selected->x, selected->y).scale(selectorScale, selectorScale).rotate(population.selectorAngle);
        batch.add(sprites.selector, place, Tint{});
    }
}
