// The plain drawing, the yardstick of the batched one.
#include "support/plain_drawing.h"

#include <GL/gl.h>

#include "render/camera_gl.h"
#include "render/sprite_list.h"
#include "render/cell_draw.h"
#include "render/finish_draw.h"
#include "render/progress_draw.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"
#include "render/target_marks_draw.h"
#include "render/water_layer_draw.h"
#include "sim/world.h"

using namespace CellLook;

namespace {

// Texturing, blending with source alpha over one minus source alpha, and the alpha
// test passing alpha above 0, as the batches draw their sprites; leaves the modelview
// matrix selected.
void beginBlendedSprites() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glMatrixMode(GL_MODELVIEW);
}

// Cell::draw's quads without the state changes around them.
void drawCellQuads(const SpriteSet& sprite, const Cell& cell) {
    const float x = cell.x, y = cell.y, heading = cell.heading, scale = cell.scale, shape = cell.shape;
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(heading, 0.0f, 0.0f, 1.0f);
    glScalef(scale, scale, 1.0f);

    // The red mark wins over the yellow one when a cell carries both.
    if (cell.matchesTargetB || cell.matchesTargetA) {
        glPushMatrix();
        glScalef(glowSize, static_cast<float>(shape * static_cast<double>(glowSize)), 0.0f);
        if (cell.matchesTargetB) {
            glColor4f(1.0f, 0.3f, 0.3f, glowAlpha);
        } else {
            glColor4f(1.0f, 1.0f, 0.0f, glowAlpha);
        }
        callSprite(sprite.glow);
        glPopMatrix();
    }

    const size_t count = cell.organelleOffsets.size();
    for (size_t i = 0; i < count; ++i) {
        const Point2& offset = cell.organelleOffsets[i];
        glPushMatrix();
        glTranslatef(static_cast<float>((offset.x - 0.25) * organelleSpread),
                     static_cast<float>(shape * static_cast<double>(organelleSpread) * (offset.y - 0.25)), 0.0f);
        glRotatef(cell.organelleAngles[i], 0.0f, 0.0f, 1.0f);
        glScalef(organelleSize, organelleSize, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        callSprite(sprite.organelle);
        glPopMatrix();
    }

    // A growing cell fades in: the cytoplasm at half the scale's opacity,
    // the membrane at the full scale.
    glScalef(bodySize, static_cast<float>(shape * static_cast<double>(bodySize)), 0.0f);
    glColor4f(cell.red, cell.green, cell.blue, static_cast<float>(scale * 0.5));
    callSprite(sprite.cytoplasm);
    glColor4f(0.0f, 0.0f, 0.0f, scale);
    callSprite(sprite.cellMembrane);

    glPopMatrix();
}

// The unit quad of a field-size picture stretched over the field, x -50..50, y 0..75.
void drawOverField(int32_t list) {
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    callSprite(list);
    glPopMatrix();
}

}  // namespace

void drawBackgroundPlainly(const Backdrop& backdrop) {
    beginBlendedSprites();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    backdrop.drawSprite(backdrop.backgroundList);
    endBlendedSprites();
}

void drawCellPlainly(const SpriteSet& sprites, const Cell& cell) {
    beginBlendedSprites();
    drawCellQuads(sprites, cell);
    endBlendedSprites();
}

void drawPopulationPlainly(const SpriteSet& sprites, const Population& population) {
    const Cell* selected = population.selected;
    for (const auto& cell : population.cells) {
        if (cell.get() != selected) drawCellPlainly(sprites, *cell);
    }
    if (selected == nullptr) return;
    drawCellPlainly(sprites, *selected);
    beginBlendedSprites();
    glPushMatrix();
    glTranslatef(selected->x, selected->y, 0.0f);
    glScalef(population.selectorScale, population.selectorScale, 0.0f);
    glRotatef(population.selectorAngle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    callSprite(sprites.selector);
    glPopMatrix();
    endBlendedSprites();
}

void drawGlassCasePlainly(const SpriteSet& sprites, const GlassCase& glassCase) {
    beginBlendedSprites();
    // In the current colour, which every drawing step leaves white.
    if (!sprites.glassLeftOut) drawOverField(sprites.glass);
    if (glassCase.specimenA) drawCellPlainly(sprites, *glassCase.specimenA);
    if (glassCase.specimenB) drawCellPlainly(sprites, *glassCase.specimenB);
    endBlendedSprites();
}

void drawWaterPlainly(const SpriteSet& sprites, const WaterLayer& water) {
    beginBlendedSprites();
    // In the colour left by the previous drawing step (opaque white).
    drawOverField(water.isFront ? sprites.waterFront : sprites.waterBack);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    for (const Point2& bubble : water.bubbles) {
        glPushMatrix();
        glTranslatef(bubble.x, bubble.y, 0.0f);
        glScalef(water.bubbleSize, water.bubbleSize, 1.0f);
        callSprite(sprites.bubble);
        glPopMatrix();
    }
    for (const Point2& streak : water.streaks) {
        glPushMatrix();
        glTranslatef(streak.x, streak.y, 0.0f);
        glScalef(WaterLook::streakLength, WaterLook::streakHeight, 1.0f);
        callSprite(sprites.streak);
        glPopMatrix();
    }
    endBlendedSprites();
}

void drawPlayPlainly(Renderer& renderer, const World& world) {
    // Nothing left out where the mask hides it, and every shape drawn at once.
    const bool gathers = renderer.shapes.gathers;
    renderer.shapes.gathers = false;
    renderer.region.setPart(ViewRegion::Part::Everything);
    CameraGl::clear(renderer.camera, GL_COLOR_BUFFER_BIT);
    CameraGl::apply(renderer.camera);
    if (renderer.sprites) {
        const SpriteSet& sprites = *renderer.sprites;
        // The stencil holds the view mask; nothing here ever writes to it.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 1);
        drawBackgroundPlainly(renderer.backdrop);
        drawWaterPlainly(sprites, world.frontWater);
        drawPopulationPlainly(sprites, world.population);
        drawTargetMarks(renderer.shapes, renderer.region, world.population);
        drawSparkles(renderer.shapes, world.progress);

        glStencilFunc(GL_NOTEQUAL, 1, 1);
        drawWaterPlainly(sprites, world.backWater);

        glDisable(GL_STENCIL_TEST);
        drawGlassCasePlainly(sprites, world.glassCase);
    }
    drawCase(renderer, world.progress, world.population.selected, world.goals);
    drawDoneSlots(renderer, world.progress.finish);
    drawFinishBanner(renderer, world.progress.finish, "", Overlay().finishOffer);
    renderer.shapes.gathers = gathers;
}
