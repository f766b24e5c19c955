// GlassCase drawing: the glass over the whole field, then the two specimens.
#include <GL/gl.h>

#include "population/glass_case.h"
#include "population/world.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"
#include "scenery/view_region.h"

#include <algorithm>
#include <vector>

namespace {

// Texel rows a band of rectangles spans, texels added around what shows (the linear
// filter reaches one texel further, minifying a little more), and the narrowest gap
// worth a rectangle of its own.
constexpr int bandRows = 32;
constexpr int margin = 2;
constexpr int smallestGap = 16;

// Where the glass picture is not wholly transparent, as world rectangles: the alpha
// test discards the rest, so the glass is drawn only over these.
struct GlassCover {
    uint32_t set = 0;   // the sprite set (its serial) and glass list it was made for
    int32_t list = -1;
    bool usable = false;
    std::vector<WorldRect> rects;
};

std::vector<WorldRect> rectsWhereOpaque(const std::vector<unsigned char>& alpha, int width, int height) {
    std::vector<WorldRect> rects;
    const auto worldX = [&](int column) {
        return -50.0f + 100.0f * static_cast<float>(std::clamp(column, 0, width)) / static_cast<float>(width);
    };
    // Texel row 0 is the picture's top, at y = 75.
    const auto worldY = [&](int row) { return 75.0f - 75.0f * static_cast<float>(row) / static_cast<float>(height); };
    std::vector<bool> shows(static_cast<size_t>(width));
    for (int row0 = 0; row0 < height; row0 += bandRows) {
        const int row1 = std::min(height, row0 + bandRows);
        const int look0 = std::max(0, row0 - margin);
        const int look1 = std::min(height, row1 + margin);
        std::fill(shows.begin(), shows.end(), false);
        for (int row = look0; row < look1; ++row) {
            const unsigned char* line = &alpha[static_cast<size_t>(row) * width];
            for (int column = 0; column < width; ++column) {
                if (line[column] != 0) shows[static_cast<size_t>(column)] = true;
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

GlassCover glassCover;

// The glass rectangles, worked out once from the texture the glass list binds; null
// when they cannot be (no texture), and the glass is then drawn whole.
const std::vector<WorldRect>* coverOfGlass(uint32_t set, int32_t list) {
    if (!ViewRegion::instance().takesShortCuts()) return nullptr;
    if (glassCover.set == set && glassCover.list == list) return glassCover.usable ? &glassCover.rects : nullptr;
    glassCover = GlassCover{set, list, false, {}};

    // The list binds its texture; run in selection mode, it draws nothing.
    GLint before = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
    GLuint hits[4];
    glSelectBuffer(4, hits);
    glRenderMode(GL_SELECT);
    callSprite(list);
    glRenderMode(GL_RENDER);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    GLint width = 0;
    GLint height = 0;
    if (texture != 0) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    }
    if (width > 0 && height > 0) {
        std::vector<unsigned char> alpha(static_cast<size_t>(width) * height);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        glPopClientAttrib();
        glassCover.rects = rectsWhereOpaque(alpha, width, height);
        glassCover.usable = true;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(before));
    return glassCover.usable ? &glassCover.rects : nullptr;
}

}  // namespace

void GlassCase::draw() const {
    beginBlendedSprites();

    // The unit quad stretched over the field, x -50..50, y 0..75, in the
    // current colour, which every drawing step leaves white.
    if (sprites && !sprites->glassLeftOut) {
        // Only where the picture is not wholly transparent.
        const int32_t glass = sprites->glass;
        drawWithin(coverOfGlass(sprites->serial, glass), [glass] {
            glPushMatrix();
            glTranslatef(0.0f, 37.5f, 0.0f);
            glScalef(100.0f, 75.0f, 1.0f);
            callSprite(glass);
            glPopMatrix();
        });
    }

    if (specimenA) specimenA->draw();
    if (specimenB) specimenB->draw();

    endBlendedSprites();
}
