// Drawing of one cell from the sprite quads: glow mark, organelles, tinted
// cytoplasm and membrane outline, layered in that order.
#include "render/cell_draw.h"

#include <algorithm>
#include <cmath>

#include "sim/cell.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"

using namespace CellLook;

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

void drawCellInto(SpriteBatch& batch, const BatchedSprites& sprite, const Cell& cell) {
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
