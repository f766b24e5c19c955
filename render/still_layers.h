// StillLayers: the play field's layers that never move (the background and the front
// water inside the view, the back water outside it), composed once into a texture of
// the picture's size and then drawn each frame as one opaque quad, texel to pixel.
#pragma once

#include <cstdint>

#include "render/letterbox.h"

class Backdrop;
class Camera;
class SpriteBatch;
class SpriteSet;

class StillLayers {
public:
    // The window's buffers may have changed (a reshape, the window shown again, the
    // mask written), or the pictures: the next draw composes afresh.
    void invalidate() { composed = false; }

    // Puts the still layers into the picture's rectangle of the back buffer, in place of
    // a clear: composed through the batch and the stencil and copied when stale, drawn
    // from the copy otherwise. Wants the camera applied; leaves the stencil test off and
    // the modelview as it found it. Draws nothing but the clear without sprites.
    void draw(SpriteBatch& batch, const Camera& camera, const Backdrop& backdrop, const SpriteSet* sprites);

private:
    bool composed = false;
    unsigned texture = 0;
    int textureWidth = 0;   // texels, powers of two at least the picture's rectangle
    int textureHeight = 0;
    Letterbox letterbox;    // the rectangle the copy was taken from
    int32_t background = -1;

    void compose(SpriteBatch& batch, const Camera& camera, const Backdrop& backdrop, const SpriteSet* sprites);
    void drawCopy() const;
};
