// StillLayers: composition into the back buffer, a copy into a texture, and the copy
// drawn back with blending off and nearest texels, so every pixel is what it was.
#include "render/still_layers.h"

#include <GL/gl.h>

#include "render/backdrop.h"
#include "render/camera_gl.h"
#include "render/layout.h"
#include "render/sprite_batch.h"
#include "render/sprite_drawing.h"
#include "render/sprite_set.h"
#include "render/view_region.h"
#include "render/camera.h"

namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

void StillLayers::draw(SpriteBatch& batch, const Camera& camera, const Backdrop& backdrop, const SpriteSet* sprites) {
    const Letterbox& now = camera.letterbox();
    const bool same = composed && sprites && background == backdrop.backgroundTexture &&
                      letterbox.left() == now.left() && letterbox.bottom() == now.bottom() &&
                      letterbox.width() == now.width() && letterbox.height() == now.height() &&
                      letterbox.windowWidth() == now.windowWidth() && letterbox.windowHeight() == now.windowHeight();
    if (same) {
        CameraGl::clearSpareEdges(camera);
        drawCopy();
    } else {
        compose(batch, camera, backdrop, sprites);
    }
}

void StillLayers::compose(SpriteBatch& batch, const Camera& camera, const Backdrop& backdrop,
                          const SpriteSet* sprites) {
    CameraGl::clear(camera, GL_COLOR_BUFFER_BIT);
    if (!sprites) return;
    const BatchedSprites& sprite = sprites->batched;
    const AtlasSprite backgroundSprite = wholeTexture(backdrop.backgroundTexture);

    batch.begin();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    // Each layer whole, once: corners the same as the plain drawing's give the same
    // samples bit for bit at any scale, where cut pieces would round differently.
    batch.add(backgroundSprite, backdrop.placement(), Tint{});
    batch.add(sprite.waterFront, Layout::fieldPlacement(), Tint{});
    batch.flush();
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    batch.add(sprite.waterBack, Layout::fieldPlacement(), Tint{});
    batch.end();
    glDisable(GL_STENCIL_TEST);

    letterbox = camera.letterbox();
    const int width = powerOfTwoAtLeast(letterbox.width());
    const int height = powerOfTwoAtLeast(letterbox.height());
    bindTextureWith(texture, GL_NEAREST, clampToEdge);
    if (width != textureWidth || height != textureHeight) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        textureWidth = width;
        textureHeight = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, letterbox.left(), letterbox.bottom(), letterbox.width(),
                        letterbox.height());
    glBindTexture(GL_TEXTURE_2D, 0);
    background = backdrop.backgroundTexture;
    composed = true;
}

void StillLayers::drawCopy() const {
    // The viewport is the picture's rectangle: (-1, -1)..(1, 1) covers it, and texel
    // (i, j) lands on its pixel (i, j).
    const float s = static_cast<float>(letterbox.width()) / static_cast<float>(textureWidth);
    const float t = static_cast<float>(letterbox.height()) / static_cast<float>(textureHeight);
    const bool depth = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    beginViewportSpace();
    drawViewportQuad(s, t);
    endViewportSpace();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    if (depth) glEnable(GL_DEPTH_TEST);
}
