// WaterLayer drawing: the water picture over the field, then the bubbles and
// streaks as half-transparent black shapes; plainly, or the moving part into a batch.
#include <GL/gl.h>

#include <cmath>

#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "sim/water_layer.h"

namespace {
constexpr float streakLength = 30.0f;  // world units
constexpr float streakHeight = 1.0f;   // world units
}  // namespace

// Each sprite with its display list, every layer whole: the reference drawing.
void WaterLayer::draw() const {
    if (!sprites) return;  // nothing to draw with before the sprite set is made

    beginBlendedSprites();

    // The water covers the whole play field, x -50..50 and y 0..75, in the colour
    // left by the previous drawing step (opaque white).
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    callSprite(isFront ? sprites->waterFront : sprites->waterBack);
    glPopMatrix();

    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    for (const Point2& bubble : bubbles) {
        glPushMatrix();
        glTranslatef(bubble.x, bubble.y, 0.0f);
        glScalef(bubbleSize, bubbleSize, 1.0f);
        callSprite(sprites->bubble);
        glPopMatrix();
    }
    for (const Point2& streak : streaks) {
        glPushMatrix();
        glTranslatef(streak.x, streak.y, 0.0f);
        glScalef(streakLength, streakHeight, 1.0f);
        callSprite(sprites->streak);
        glPopMatrix();
    }

    endBlendedSprites();
}

void WaterLayer::drawMoving(SpriteBatch& batch) const {
    if (!sprites) return;
    const BatchedSprites& sprite = sprites->batched;
    const ViewRegion& region = ViewRegion::instance();
    const Tint shade{0.0f, 0.0f, 0.0f, 0.5f};
    const float bubbleHalf = std::fabs(bubbleSize) * 0.5f;
    for (const Point2& bubble : bubbles) {
        if (!region.mayShow({bubble.x - bubbleHalf, bubble.y - bubbleHalf, bubble.x + bubbleHalf,
                             bubble.y + bubbleHalf})) {
            continue;  // wholly where the stencil or the window's edge hides it
        }
        Affine2 place;
        place.translate(bubble.x, bubble.y).scale(bubbleSize, bubbleSize);
        batch.add(sprite.bubble, place, shade);
    }
    for (const Point2& streak : streaks) {
        if (!region.mayShow({streak.x - streakLength * 0.5f, streak.y - streakHeight * 0.5f,
                             streak.x + streakLength * 0.5f, streak.y + streakHeight * 0.5f})) {
            continue;
        }
        Affine2 place;
        place.translate(streak.x, streak.y).scale(streakLength, streakHeight);
        batch.add(sprite.streak, place, shade);
    }
}
