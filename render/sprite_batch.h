// SpriteBatch: textured, tinted sprites collected on the CPU and drawn with OpenGL 1.1
// client vertex arrays, one draw for every run of sprites that share a texture. The
// corners are placed here, cut to rectangles here and trimmed to each picture's
// outline, so the GL needs no display lists and no clip planes.
#pragma once

#include <vector>

#include "render/affine2.h"
#include "render/sprite_atlas.h"
#include "render/view_region.h"

struct Tint {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // as glColor4f takes them
};

class ShapeBatch;

class SpriteBatch {
public:
    // Shapes gathered in `shapes` before a batch begins are drawn before its sprites.
    explicit SpriteBatch(ShapeBatch& shapes) : shapesBefore(shapes) {}

    // Texturing and blending (source alpha over one minus source alpha) on; the alpha
    // and depth tests off: a texel of alpha 0 blends to nothing, and everything lies in
    // the plane z = 0. The colour and vertex arrays are set up here.
    void begin();
    // Draws what is left and brings back what begin changed: texturing, blending, the
    // alpha and depth tests as they were, and the current colour (every drawing step
    // leaves it opaque white, so the game's steps find white after a batch).
    void end();
    // Draws what has been collected; the caller then changes the state (the stencil
    // function, say) that the next sprites are drawn with.
    void flush();

    // The unit quad of the sprite placed by `place` (as the modelview would), trimmed to
    // its outline. A mirroring transform draws nothing: the GL would cull it.
    void add(const AtlasSprite& sprite, const Affine2& place, const Tint& tint);
    // The same, cut to each rectangle (world units, which must not overlap): pieces that
    // meet along a cut share their corners exactly, so no pixel is drawn twice or missed.
    void addWithin(const AtlasSprite& sprite, const Affine2& place, const Tint& tint,
                   const std::vector<WorldRect>& rects);
    // An upright rectangle (world units) showing the texture's rectangle s0, t0 (its
    // top-left corner) to s1, t1, e.g. a glyph.
    void addRect(unsigned texture, const WorldRect& rect, float s0, float t0, float s1, float t1, const Tint& tint);

    // Draw calls issued since the last reset, for tests and benchmarks.
    int draws = 0;

private:
    struct Vertex {
        float x, y, s, t, r, g, b, a;
    };
    struct Corner {
        float x, y, s, t;
    };
    ShapeBatch& shapesBefore;
    std::vector<Vertex> vertices;
    std::vector<Corner> polygon;
    std::vector<Corner> scratch;
    unsigned texture = 0;
    bool depthWasOn = false;
    bool blendWasOn = false;
    bool textureWasOn = false;
    bool alphaTestWasOn = false;
    Tint colourBefore;

    void useTexture(unsigned name);
    void emitPolygon(const std::vector<Corner>& corners, const Tint& tint);
    void placeOutline(const AtlasSprite& sprite, const Affine2& place);
};
