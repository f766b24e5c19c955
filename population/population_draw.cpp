// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include <GL/gl.h>

#include <cmath>

#include "organisms/cell_draw.h"
#include "population/population.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"
#include "scenery/view_region.h"

namespace {

// Each cell with its own state changes, nothing left out: the drawing the short cuts
// are measured and tested against.
void drawPlainly(const Population& population) {
    for (const auto& cell : population.cells) {
        if (cell.get() != population.selected) cell->draw();
    }
    const Cell* selected = population.selected;
    if (selected == nullptr) return;
    selected->draw();
    if (!sprites) return;
    beginBlendedSprites();
    glPushMatrix();
    glTranslatef(selected->x, selected->y, 0.0f);
    glScalef(population.selectorScale, population.selectorScale, 0.0f);
    glRotatef(population.selectorAngle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    callSprite(sprites->selector);
    glPopMatrix();
    endBlendedSprites();
}

}  // namespace

void Population::draw() const {
    if (!ViewRegion::instance().takesShortCuts()) {
        drawPlainly(*this);
        return;
    }
    if (!sprites) return;  // nothing to draw with before the set-up made the sprites
    // One blending state for all cells: toggling it per cell costs more than the
    // drawing, and each quad sets its own colour, so the pixels are the same.
    beginBlendedSprites();
    // A cell wholly where the stencil hides it is left out: it would change no pixel.
    const ViewRegion& region = ViewRegion::instance();
    for (const auto& cell : cells) {
        if (cell.get() != selected && region.mayShow(cellDrawnBounds(*cell))) drawCellQuads(*cell);
    }
    // The selected cell on top, then the selector, a square of side selectorScale
    // turned any way.
    const float reach = selected != nullptr ? std::fabs(selectorScale) * 0.7072f + 0.01f : 0.0f;
    if (selected != nullptr) {
        if (region.mayShow(cellDrawnBounds(*selected))) drawCellQuads(*selected);
        if (region.mayShow({selected->x - reach, selected->y - reach, selected->x + reach, selected->y + reach})) {
            glPushMatrix();
            glTranslatef(selected->x, selected->y, 0.0f);
            glScalef(selectorScale, selectorScale, 0.0f);
            glRotatef(selectorAngle, 0.0f, 0.0f, 1.0f);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            callSprite(sprites->selector);
            glPopMatrix();
        }
    }
    endBlendedSprites();
}
