// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include <GL/gl.h>

#include <cmath>

#include "organisms/cell_draw.h"
#include "population/population.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"
#include "scenery/view_region.h"

void Population::draw() const {
    // A cell wholly where the stencil hides it is left out: it would change no pixel.
    const ViewRegion& region = ViewRegion::instance();
    for (const auto& cell : cells) {
        if (cell.get() != selected && region.mayShow(cellDrawnBounds(*cell))) cell->draw();
    }
    if (selected == nullptr) return;

    if (region.mayShow(cellDrawnBounds(*selected))) selected->draw();
    if (!sprites) return;  // nothing to draw the selector with before the set-up
    // The selector is a square of side selectorScale turned any way.
    const float reach = std::fabs(selectorScale) * 0.7072f + 0.01f;
    if (!region.mayShow({selected->x - reach, selected->y - reach, selected->x + reach, selected->y + reach})) {
        return;
    }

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
