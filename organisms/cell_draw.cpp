// Drawing of one cell from the sprite quads: glow mark, organelles, tinted
// cytoplasm and membrane outline, layered in that order.
#include <GL/gl.h>

#include "organisms/cell.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"

namespace {

constexpr float glowSize = 10.0f;       // world units before scale
constexpr float bodySize = 8.0f;        // cytoplasm and membrane, world units before scale
constexpr float organelleSize = 2.0f;   // world units before scale
constexpr float organelleSpread = 8.0f; // organelle square to cell-local units
constexpr float glowAlpha = 0.7f;

}  // namespace

void Cell::draw() const {
    if (!sprites) return;  // nothing to draw with before the set-up made the sprites
    const SpriteSet& sprite = *sprites;

    beginBlendedSprites();
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(heading, 0.0f, 0.0f, 1.0f);
    glScalef(scale, scale, 1.0f);

    // The red mark wins over the yellow one when a cell carries both.
    if (matchesTargetB || matchesTargetA) {
        glPushMatrix();
        glScalef(glowSize, static_cast<float>(shape * static_cast<double>(glowSize)), 0.0f);
        if (matchesTargetB) {
            glColor4f(1.0f, 0.3f, 0.3f, glowAlpha);
        } else {
            glColor4f(1.0f, 1.0f, 0.0f, glowAlpha);
        }
        callSprite(sprite.glow);
        glPopMatrix();
    }

    const size_t count = organelleOffsets.size();
    for (size_t i = 0; i < count; ++i) {
        const Point2& offset = organelleOffsets[i];
        glPushMatrix();
        glTranslatef(static_cast<float>((offset.x - 0.25) * organelleSpread),
                     static_cast<float>(shape * static_cast<double>(organelleSpread) * (offset.y - 0.25)), 0.0f);
        glRotatef(organelleAngles[i], 0.0f, 0.0f, 1.0f);
        glScalef(organelleSize, organelleSize, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        callSprite(sprite.organelle);
        glPopMatrix();
    }

    // A growing cell fades in: the cytoplasm at half the scale's opacity,
    // the membrane at the full scale.
    glScalef(bodySize, static_cast<float>(shape * static_cast<double>(bodySize)), 0.0f);
    glColor4f(red, green, blue, static_cast<float>(scale * 0.5));
    callSprite(sprite.cytoplasm);
    glColor4f(0.0f, 0.0f, 0.0f, scale);
    callSprite(sprite.cellMembrane);

    glPopMatrix();
    endBlendedSprites();
}
