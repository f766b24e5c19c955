// GlassCase drawing: the glass over the whole field, then the two specimens.
#include <GL/gl.h>

#include "population/glass_case.h"
#include "population/world.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"

void GlassCase::draw() const {
    beginBlendedSprites();

    // The unit quad stretched over the field, x -50..50, y 0..75, in the
    // current colour, which every drawing step leaves white.
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    if (sprites && !sprites->glassLeftOut) callSprite(sprites->glass);
    glPopMatrix();

    if (specimenA) specimenA->draw();
    if (specimenB) specimenB->draw();

    endBlendedSprites();
}
