// SpriteSet: the sprite lists of the ten sprite pictures, and the same pictures
// packed for the batched drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/sprite_atlas.h"
#include "render/sprite_list.h"
#include "render/view_region.h"

// The same pictures for the batched drawing: the small ones packed into one atlas, the
// field-size ones on their own textures, and the boxes where the glass shows.
struct BatchedSprites {
    AtlasSprite selector, cellMembrane, cytoplasm, organelle, bubble, streak, glow;
    AtlasSprite glass, waterBack, waterFront;  // the whole picture, on the list's own texture
    AtlasSprite white;                         // untextured shapes: the tint alone
    // World rectangles, none overlapping, outside which every glass texel the filter
    // reads is transparent; empty when the glass picture could not be read.
    std::vector<WorldRect> glassBoxes;
};

class SpriteSet {
public:
    int32_t selector = -1;
    int32_t cellMembrane = -1;
    int32_t cytoplasm = -1;
    int32_t organelle = -1;
    int32_t glass = -1;
    int32_t bubble = -1;
    int32_t streak = -1;
    int32_t waterBack = -1;
    int32_t waterFront = -1;
    int32_t glow = -1;
    // The glass picture could not be loaded or has no alpha: as an opaque quad it would
    // hide the whole field, so the glass case leaves it out.
    bool glassLeftOut = false;

    BatchedSprites batched;

    // Loads all ten pictures of the set at this scale (PictureScale); needs a GL context.
    explicit SpriteSet(int scale = 1);
    // Deletes the lists and their textures; needs the context they were made in.
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

private:
    std::unique_ptr<SpriteAtlas> atlas;
    // Each slot's list and texture as built, by build order: what the destructor deletes
    // (the public fields may be pointed elsewhere meanwhile).
    int32_t builtLists[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t textures[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
