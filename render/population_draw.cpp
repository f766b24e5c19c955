// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it; plainly, or into a batch.
#include <GL/gl.h>

#include <cmath>

#include "render/cell_draw.h"
#include "sim/population.h"
#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "render/view_region.h"

// Each cell with its own state changes, nothing left out: the drawing the batch is
// measured and tested against.
void Population::draw() const {
    for (const auto& cell : cells) {
        if (cell.get() != selected) cell->draw();
    }
    if (selected == nullptr) return;
    selected->draw();
    if (!sprites) return;
    beginBlendedSprites();
    glPushMatrix();
    glTranslatef(selected->x, selected->y, 0.0f);
    glScalef(selectorScale, selectorScale, 0.0f);
    glRotatef(selectorAngle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    callSprite(sprites->selector);
    glPopMatrix();
    endBlendedSprites();
}

void Population::drawInto(SpriteBatch& batch) const {
    if (!sprites) return;  // nothing to draw with before the set-up made the sprites
    // A cell wholly where the stencil hides it is left out: it would change no pixel.
    const ViewRegion& region = ViewRegion::instance();
    for (const auto& cell : cells) {
        if (cell.get() != selected && region.mayShow(cellDrawnBounds(*cell))) drawCellInto(batch, *cell);
    }
    if (selected == nullptr) return;
    // The selected cell on top, then the selector, a square of side selectorScale
    // turned any way.
    if (region.mayShow(cellDrawnBounds(*selected))) drawCellInto(batch, *selected);
    const float reach = std::fabs(selectorScale) * 0.7072f + 0.01f;
    if (region.mayShow({selected->x - reach, selected->y - reach, selected->x + reach, selected->y + reach})) {
        Affine2 place;
        place.translate(selected->x, selected->y).scale(selectorScale, selectorScale).rotate(selectorAngle);
        batch.add(sprites->batched.selector, place, Tint{});
    }
}
