// The drawing state every blended sprite shares.
#include "render/sprite_drawing.h"

#include <GL/gl.h>

#include "render/gl_profile.h"
#include "render/shape_batch.h"
#include "render/view_region.h"

// Fixed-function GL helpers that set up, draw with and put back state shared through the GL
// context. Shape drawing runs as a bracket: beginBlendedShapes stores the caller's switches in the
// batch, the rectangle helpers hand it corners, and endBlendedShapes restores them. The viewport
// pair brackets drawViewportQuad in the same way, using GL's matrix stacks. Brackets of shapes on
// one batch must not nest, since a second begin overwrites the one saved state.
void endBlendedSprites() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

namespace {
void restoreCapability(GLenum cap, GLboolean on) {
    if (on) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}
}  // namespace

void beginBlendedShapes(ShapeBatch& shapes) {
    ShapeBatch::SavedState& shapeState = shapes.saved;
    // Filled by position, so these values must keep the order of SavedState's members. The 1.0f is
    // the line width restored where reading it back is not cheap.
    shapeState = {glIsEnabled(GL_TEXTURE_2D), glIsEnabled(GL_ALPHA_TEST), glIsEnabled(GL_CULL_FACE),
                  glIsEnabled(GL_DEPTH_TEST), glIsEnabled(GL_BLEND),    glIsEnabled(GL_LINE_SMOOTH), 1.0f};
    if constexpr (GlProfile::cheapReadBack) glGetFloatv(GL_LINE_WIDTH, &shapeState.lineWidth);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    shapes.startGathering(shapes.gathers);
}

void endBlendedShapes(ShapeBatch& shapes) {
    // Comes first, so that gathered shapes are drawn while the blended state still holds.
    shapes.startGathering(false);
    const ShapeBatch::SavedState& shapeState = shapes.saved;
    restoreCapability(GL_TEXTURE_2D, shapeState.texture);
    restoreCapability(GL_ALPHA_TEST, shapeState.alphaTest);
    restoreCapability(GL_CULL_FACE, shapeState.cullFace);
    restoreCapability(GL_DEPTH_TEST, shapeState.depthTest);
    restoreCapability(GL_BLEND, shapeState.blend);
    restoreCapability(GL_LINE_SMOOTH, shapeState.lineSmooth);
    glLineWidth(shapeState.lineWidth);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void fillShapeRect(ShapeBatch& shapes, float x0, float y0, float x1, float y1) {
    const float corners[] = {x0, y0, x1, y0, x1, y1, x0, y1};
    shapes.quad(corners);
}

// The side bars stop short of the top and bottom ones, so a translucent colour is not blended
// twice at the corners: 0..10 by 0..6 with t = 1 gives sides from y 1 to 5. Needs t at most half
// of either side.
void outlineShapeRect(ShapeBatch& shapes, float x0, float y0, float x1, float y1, float t) {
    fillShapeRect(shapes, x0, y0, x1, y0 + t);
    fillShapeRect(shapes, x0, y1 - t, x1, y1);
    fillShapeRect(shapes, x0, y0 + t, x0 + t, y1 - t);
    fillShapeRect(shapes, x1 - t, y0 + t, x1, y1 - t);
}

void beginViewportSpace() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endViewportSpace() {
    // Pops the modelview first, so it must still be the selected matrix here.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawViewportQuad(float s, float t) {
    const float corners[] = {-1, -1, 0, 0, 1, -1, s, 0, 1, 1, s, t, -1, -1, 0, 0, 1, 1, s, t, -1, 1, 0, t};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Each vertex is x, y, s, t, hence the four-float stride. The local array suffices because
    // glDrawArrays reads it before returning.
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), corners);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), corners + 2);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void bindTextureWith(unsigned& name, int filter, int wrap) {
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
