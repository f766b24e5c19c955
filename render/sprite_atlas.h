// SpriteAtlas: the small sprite pictures packed into one texture, each with the
// polygon around its non-transparent texels, so that a batch draws many sprites of
// different pictures in one call and leaves out what would blend to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/point2.h"

// One picture's place in a texture and the outline a quad of it is trimmed to.
struct AtlasSprite {
    unsigned texture = 0;  // GL texture name; 0 draws in the plain colour
    // The picture's corners in the texture: s0, t0 at its top-left texel's corner.
    float s0 = 0.0f, t0 = 0.0f, s1 = 1.0f, t1 = 1.0f;
    // A convex polygon, counter-clockwise, in the unit quad's coordinates
    // (-0.5 .. 0.5, y up): outside it the linear filter reads only transparent texels.
    // Empty when the picture is wholly transparent (nothing of it ever shows).
    std::vector<Point2> outline;
};

// RGBA pixels, first row at the top of the picture.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    const unsigned char* pixels = nullptr;  // width * height * 4 bytes; null: not loaded
};

// The unit quad's outline trimmed to the texels whose alpha is above 0, widened by
// what the linear filter reaches: a tight octagon. The whole quad when the picture
// is not loaded (it then draws as a plain quad).
std::vector<Point2> trimmedOutline(const RgbaPicture& picture);

// A picture on a texture of its own (0: none, a plain quad), drawn whole.
AtlasSprite wholeTexture(int32_t texture);

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // Packs the pictures into one texture, each with a border of transparent texels
    // wide enough that the linear filter at its edge reads what GL_CLAMP's border
    // gives a picture of its own; and a patch of opaque white for untextured shapes.
    // A picture that is not loaded draws as a plain quad. Needs a GL context.
    void build(const std::vector<RgbaPicture>& pictures);

    const AtlasSprite& sprite(size_t i) const { return sprites_[i]; }
    // Texture coordinates inside the white patch, and the texture: multiplied by a
    // colour, they give the colour itself.
    const AtlasSprite& white() const { return white_; }
    unsigned texture() const { return texture_; }
    int side() const { return side_; }  // texels

private:
    unsigned texture_ = 0;
    int side_ = 0;
    std::vector<AtlasSprite> sprites_;
    AtlasSprite white_;
};
