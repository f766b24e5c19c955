// Population drawing: every cell in list order, the selected one last with the
// spinning, pulsing selector over it.
#include <GL/gl.h>

#include "population/population.h"
#include "scenery/sprite_set.h"

void Population::draw() const {
    for (const auto& cell : cells) {
        if (cell.get() != selected) cell->draw();
    }
    if (selected == nullptr) return;

    selected->draw();
    if (!sprites) return;  // nothing to draw the selector with before the set-up

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(selected->x, selected->y, 0.0f);
    glScalef(selectorScale, selectorScale, 0.0f);
    glRotatef(selectorAngle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glCallList(static_cast<GLuint>(sprites->selector));
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
