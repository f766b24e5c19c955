// Drawing of one cell from the sprite quads: glow mark, organelles, tinted
// cytoplasm and membrane outline, layered in that order.
#include <GL/gl.h>

#include "render/cell_draw.h"

#include <algorithm>
#include <cmath>

#include "sim/cell.h"
#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"

namespace {

constexpr float glowSize = 10.0f;       // world units before scale
constexpr float bodySize = 8.0f;        // cytoplasm and membrane, world units before scale
constexpr float organelleSize = 2.0f;   // world units before scale
constexpr float organelleSpread = 8.0f; // organelle square to cell-local units
constexpr float glowAlpha = 0.7f;

}  // namespace

WorldRect cellDrawnBounds(const Cell& cell) {
    // Radii from the cell's centre in its own frame, before the scale: the glow and the
    // body are rectangles, each organelle a 2x2 square turned any way.
    const double shape = std::fabs(static_cast<double>(cell.shape));
    const double glowHalf = 0.5 * glowSize;
    const double bodyHalf = 0.5 * bodySize;
    double radius = bodyHalf * std::sqrt(1.0 + shape * shape);
    if (cell.matchesTargetA || cell.matchesTargetB) {
        radius = std::max(radius, glowHalf * std::sqrt(1.0 + shape * shape));
    }
    const double organelleRadius = 0.5 * organelleSize * std::sqrt(2.0);
    for (const Point2& offset : cell.organelleOffsets) {
        const double ox = (offset.x - 0.25) * organelleSpread;
        const double oy = shape * organelleSpread * (offset.y - 0.25);
        radius = std::max(radius, std::sqrt(ox * ox + oy * oy) + organelleRadius);
    }
    // A little over, so that rounding never cuts a drawn pixel.
    const double reach = radius * std::fabs(static_cast<double>(cell.scale)) * 1.01 + 0.01;
    return WorldRect{static_cast<float>(cell.x - reach), static_cast<float>(cell.y - reach),
                     static_cast<float>(cell.x + reach), static_cast<float>(cell.y + reach)};
}

void Cell::draw() const {
    if (!sprites) return;  // nothing to draw with before the set-up made the sprites
    beginBlendedSprites();
    drawCellQuads(*this);
    endBlendedSprites();
}

void drawCellQuads(const Cell& cell) {
    if (!sprites) return;
    const SpriteSet& sprite = *sprites;
    const float x = cell.x, y = cell.y, heading = cell.heading, scale = cell.scale, shape = cell.shape;
    const float red = cell.red, green = cell.green, blue = cell.blue;
    const bool matchesTargetA = cell.matchesTargetA, matchesTargetB = cell.matchesTargetB;
    const auto& organelleOffsets = cell.organelleOffsets;
    const auto& organelleAngles = cell.organelleAngles;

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
}

void drawCellInto(SpriteBatch& batch, const Cell& cell) {
    if (!sprites) return;
    const BatchedSprites& sprite = sprites->batched;
    const float shape = cell.shape, scale = cell.scale;
    Affine2 body;
    body.translate(cell.x, cell.y).rotate(cell.heading).scale(scale, scale);

    if (cell.matchesTargetB || cell.matchesTargetA) {
        Affine2 glow = body;
        glow.scale(glowSize, static_cast<float>(shape * static_cast<double>(glowSize)));
        batch.add(sprite.glow, glow,
                  cell.matchesTargetB ? Tint{1.0f, 0.3f, 0.3f, glowAlpha} : Tint{1.0f, 1.0f, 0.0f, glowAlpha});
    }
    const size_t count = cell.organelleOffsets.size();
    for (size_t i = 0; i < count; ++i) {
        const Point2& offset = cell.organelleOffsets[i];
        Affine2 organelle = body;
        organelle
            .translate(static_cast<float>((offset.x - 0.25) * organelleSpread),
                       static_cast<float>(shape * static_cast<double>(organelleSpread) * (offset.y - 0.25)))
            .rotate(cell.organelleAngles[i])
            .scale(organelleSize, organelleSize);
        batch.add(sprite.organelle, organelle, Tint{});
    }
    body.scale(bodySize, static_cast<float>(shape * static_cast<double>(bodySize)));
    batch.add(sprite.cytoplasm, body, Tint{cell.red, cell.green, cell.blue, static_cast<float>(scale * 0.5)});
    batch.add(sprite.cellMembrane, body, Tint{0.0f, 0.0f, 0.0f, scale});
}
