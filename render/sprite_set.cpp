// The set of the ten pictures the game draws with, each in a sprite list and packed
// for the batched drawing as well.
#include "render/sprite_set.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "render/layout.h"
#include "render/picture_scale.h"
#include "render/png_loader.h"


namespace {
struct Slot {
    int32_t SpriteSet::*list;
    const char* file;
    AtlasSprite BatchedSprites::*batched;
    bool inAtlas;  // small pictures share the atlas; the field-size ones keep their texture
};
// Build order; organelle comes before cytoplasm.
const Slot slots[] = {
    {&SpriteSet::selector, "images/selector.png", &BatchedSprites::selector, true},
    {&SpriteSet::cellMembrane, "images/cell_membrane.png", &BatchedSprites::cellMembrane, true},
    {&SpriteSet::organelle, "images/organelle.png", &BatchedSprites::organelle, true},
    {&SpriteSet::cytoplasm, "images/cytoplasm.png", &BatchedSprites::cytoplasm, true},
    {&SpriteSet::glass, "images/glass.png", &BatchedSprites::glass, false},
    {&SpriteSet::bubble, "images/bubble.png", &BatchedSprites::bubble, true},
    {&SpriteSet::streak, "images/streak.png", &BatchedSprites::streak, true},
    {&SpriteSet::waterBack, "images/waterback.png", &BatchedSprites::waterBack, false},
    {&SpriteSet::waterFront, "images/waterfront.png", &BatchedSprites::waterFront, false},
    {&SpriteSet::glow, "images/glow.png", &BatchedSprites::glow, true},
};


// Texel rows a band of boxes spans, texels added around what shows (the linear
// filter reaches one texel further, minifying a little more), and the narrowest gap
// worth a box of its own.
constexpr int bandRows = 32;
constexpr int margin = 2;
constexpr int smallestGap = 16;

// Where a field-size picture is not wholly transparent, as world rectangles over the
// field (x -50..50, y 0..75; texel row 0 at the top).
std::vector<WorldRect> boxesWhereOpaque(const PngRawInfo& picture) {
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    std::vector<WorldRect> rects;
    const auto worldX = [&](int column) {
        return Layout::fieldLeft + (Layout::fieldRight - Layout::fieldLeft) * static_cast<float>(std::clamp(column, 0, width)) /
                               static_cast<float>(width);
    };
    const auto worldY = [&](int row) {
        return Layout::fieldTop - (Layout::fieldTop - Layout::fieldBottom) * static_cast<float>(std::clamp(row, 0, height)) /
                              static_cast<float>(height);
    };
    std::vector<bool> shows(static_cast<size_t>(width));
    for (int row0 = 0; row0 < height; row0 += bandRows) {
        const int row1 = std::min(height, row0 + bandRows);
        const int look0 = std::max(0, row0 - margin);
        const int look1 = std::min(height, row1 + margin);
        std::fill(shows.begin(), shows.end(), false);
        for (int row = look0; row < look1; ++row) {
            const unsigned char* line = &picture.data[static_cast<size_t>(row) * width * 4];
            for (int column = 0; column < width; ++column) {
                if (line[column * 4 + 3] != 0) shows[static_cast<size_t>(column)] = true;
            }
        }
        int column = 0;
        while (column < width) {
            if (!shows[static_cast<size_t>(column)]) {
                ++column;
                continue;
            }
            const int start = column;
            int end = column + 1;  // one past the last texel that shows
            for (int gap = 0; column < width && gap < smallestGap; ++column) {
                if (shows[static_cast<size_t>(column)]) {
                    end = column + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            column = end;
            rects.push_back({worldX(start - margin), worldY(row1), worldX(end + margin), worldY(row0)});
        }
    }
    return rects;
}

}  // namespace

SpriteSet::SpriteSet(int scale) : atlas(std::make_unique<SpriteAtlas>()) {
    std::vector<RgbaPicture> small;
    std::vector<const Slot*> smallSlots;
    std::vector<PngRawInfo> decoded;
    decoded.reserve(std::size(slots));
    for (const Slot& slot : slots) {
        int32_t& texture = textures[&slot - slots];  // no sharing: every list loads its own picture
        PngInfo info;
        decoded.emplace_back();
        PngRawInfo& pixels = decoded.back();
        buildSpriteList(this->*slot.list, texture, PictureScale::file(slot.file, scale).c_str(), &info, &pixels);
        builtLists[&slot - slots] = this->*slot.list;
        if (slot.list == &SpriteSet::glass) {
            glassLeftOut = info.width == 0 || !info.alpha;
            if (pixels.data != nullptr) batched.glassBoxes = boxesWhereOpaque(pixels);
        }
        if (slot.inAtlas) {
            small.push_back({static_cast<int>(pixels.width), static_cast<int>(pixels.height), pixels.data});
            smallSlots.push_back(&slot);
        } else {
            batched.*slot.batched = wholeTexture(texture);
        }
    }
    atlas->build(small);
    for (size_t i = 0; i < smallSlots.size(); ++i) batched.*(smallSlots[i]->batched) = atlas->sprite(i);
    batched.white = atlas->white();
    for (PngRawInfo& pixels : decoded) std::free(pixels.data);
}

SpriteSet::~SpriteSet() {
    for (size_t i = 0; i < std::size(slots); ++i) deleteSpriteList(builtLists[i], textures[i]);
}
