// WaterLayer drawing: the bubbles and streaks, half-transparent black shapes, into a
// batch; the water's picture itself is among the still layers.
#include "render/water_layer_draw.h"

#include <cmath>

#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "sim/water_layer.h"

using WaterLook::streakHeight;
using WaterLook::streakLength;

void drawWaterInto(SpriteBatch& batch, const BatchedSprites& sprite, const ViewRegion& region, const WaterLayer& water,
                   bool calmMotion) {
    const float bubbleSize = water.bubbleSize;
    const Tint shade{0.0f, 0.0f, 0.0f, 0.5f};
    const float bubbleHalf = std::fabs(bubbleSize) * 0.5f;
    for (const Point2& bubble : water.bubbles) {
        if (!region.mayShow({bubble.x - bubbleHalf, bubble.y - bubbleHalf, bubble.x + bubbleHalf,
                             bubble.y + bubbleHalf})) {
            continue;  // wholly where the stencil or the window's edge hides it
        }
        Affine2 place;
        place.translate(bubble.x, bubble.y).scale(bubbleSize, bubbleSize);
        batch.add(sprite.bubble, place, shade);
    }
    if (calmMotion) return;
    for (const Point2& streak : water.streaks) {
        if (!region.mayShow({streak.x - streakLength * 0.5f, streak.y - streakHeight * 0.5f,
                             streak.x + streakLength * 0.5f, streak.y + streakHeight * 0.5f})) {
            continue;
        }
        Affine2 place;
        place.translate(streak.x, streak.y).scale(streakLength, streakHeight);
        batch.add(sprite.streak, place, shade);
    }
}
