// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include <GL/gl.h>

#include "population/population.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"

void Population::draw() const {
    for (const auto& cell : cells) {
        if (cell.get() != selected) cell->draw();
    }
    if (selected == nullptr) return;

    selected->draw();
    if (!sprites) return;  // nothing to draw the selector with before the set-up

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
