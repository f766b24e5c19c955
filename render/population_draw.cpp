// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include "render/population_draw.h"

#include <cmath>

#include "render/cell_draw.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "sim/population.h"

namespace {
constexpr float calmSelectorScale = 14.0f;  // world units: the smallest of the selector's swing
}  // namespace

void drawPopulationInto(SpriteBatch& batch, const BatchedSprites& sprites, const ViewRegion& region,
                        const Population& population, bool calmMotion) {
    const Cell* selected = population.selected;
    // Calm motion stills the drawing alone: the population's own swing goes on.
    const float selectorScale = calmMotion ? calmSelectorScale : population.selectorScale;
    const float selectorAngle = calmMotion ? 0.0f : population.selectorAngle;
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
        place.translate(selected->x, selected->y).scale(selectorScale, selectorScale).rotate(selectorAngle);
        batch.add(sprites.selector, place, Tint{});
    }
}
