// GlassCase drawing: the glass over the whole field, then the two specimens.
#include <GL/gl.h>

#include "population/glass_case.h"
#include "population/world.h"
#include "scenery/sprite_set.h"

void GlassCase::draw() const {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);

    // The unit quad stretched over the field, x -50..50, y 0..75, in the
    // current colour, which every drawing step leaves white.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    if (sprites) glCallList(static_cast<GLuint>(sprites->glass));
    glPopMatrix();

    if (specimenA) specimenA->draw();
    if (specimenB) specimenB->draw();

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
