// GlassCase drawing: the glass over the whole field, only inside the boxes where it
// shows, then the two specimens.
#include "render/glass_case_draw.h"

#include "render/cell_draw.h"
#include "render/layout.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "sim/glass_case.h"

void drawGlassCaseInto(SpriteBatch& batch, const SpriteSet& sprites, const GlassCase& glassCase) {
    if (!sprites.glassLeftOut) {
        // Outside the boxes every texel the filter reads is transparent.
        batch.addWithin(sprites.batched.glass, Layout::fieldPlacement(), Tint{}, sprites.batched.glassBoxes);
    }
    if (glassCase.specimenA) drawCellInto(batch, sprites.batched, *glassCase.specimenA);
    if (glassCase.specimenB) drawCellInto(batch, sprites.batched, *glassCase.specimenB);
}
