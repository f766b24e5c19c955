// GlassCase drawing: the glass over the whole field, then the two specimens; plainly,
// or into a batch with the glass only inside the boxes where it shows.
#include <GL/gl.h>

#include "render/layout.h"
#include "render/cell_draw.h"
#include "sim/glass_case.h"
#include "sim/world.h"
#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "render/view_region.h"

void drawGlassCaseInto(SpriteBatch& batch, const SpriteSet& sprites, const GlassCase& glassCase) {
    if (!sprites.glassLeftOut) {
        // Outside the boxes every texel the filter reads is transparent.
        batch.addWithin(sprites.batched.glass, Layout::fieldPlacement(), Tint{}, sprites.batched.glassBoxes);
    }
    if (glassCase.specimenA) drawCellInto(batch, sprites.batched, *glassCase.specimenA);
    if (glassCase.specimenB) drawCellInto(batch, sprites.batched, *glassCase.specimenB);
}
