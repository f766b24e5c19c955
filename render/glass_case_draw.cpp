// GlassCase drawing: the glass over the whole field, then the two specimens; plainly,
// or into a batch with the glass only inside the boxes where it shows.
#include <GL/gl.h>

#include "render/cell_draw.h"
#include "sim/glass_case.h"
#include "sim/world.h"
#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "render/view_region.h"

void GlassCase::draw() const {
    beginBlendedSprites();

    // The unit quad stretched over the field, x -50..50, y 0..75, in the
    // current colour, which every drawing step leaves white.
    if (sprites && !sprites->glassLeftOut) {
        glPushMatrix();
        glTranslatef(0.0f, 37.5f, 0.0f);
        glScalef(100.0f, 75.0f, 1.0f);
        callSprite(sprites->glass);
        glPopMatrix();
    }

    if (specimenA) specimenA->draw();
    if (specimenB) specimenB->draw();

    endBlendedSprites();
}

void GlassCase::drawInto(SpriteBatch& batch) const {
    if (sprites && !sprites->glassLeftOut) {
        // Outside the boxes every texel the filter reads is transparent.
        batch.addWithin(sprites->batched.glass, fieldPlacement(), Tint{}, sprites->batched.glassBoxes);
    }
    if (specimenA) drawCellInto(batch, *specimenA);
    if (specimenB) drawCellInto(batch, *specimenB);
}
