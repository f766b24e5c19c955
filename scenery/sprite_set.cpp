// Sprites: a PNG picture on a unit quad in a display list, and the set of the ten
// pictures the game draws with.
#include "scenery/sprite_set.h"

#include <GL/gl.h>

#include "scenery/png_loader.h"

std::unique_ptr<SpriteSet> sprites;

void buildSpriteList(int32_t& listId, int32_t& textureId, const char* file, PngInfo* info) {
    if (listId >= 0) return;
    // Loaded before the list opens, so the upload is not recorded in it.
    if (textureId < 0) {
        textureId = static_cast<int32_t>(
            pngBind(file, PNG_BUILDMIPMAPS, PNG_ALPHA, info, GL_CLAMP, GL_LINEAR, GL_LINEAR));
    }
    listId = static_cast<int32_t>(glGenLists(1));
    glNewList(static_cast<GLuint>(listId), GL_COMPILE);
    // A failed load left 0 here: binding the default texture draws a plain quad.
    if (textureId >= 0) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureId));
    // Counter-clockwise seen from +z; t = 0 (the picture's top row) on the upper edge.
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glEndList();
}

namespace {
struct Slot {
    int32_t SpriteSet::*list;
    const char* file;
};
// Build order; organelle comes before cytoplasm.
const Slot slots[] = {
    {&SpriteSet::selector, "images/selector.png"},
    {&SpriteSet::cellMembrane, "images/cell_membrane.png"},
    {&SpriteSet::organelle, "images/organelle.png"},
    {&SpriteSet::cytoplasm, "images/cytoplasm.png"},
    {&SpriteSet::glass, "images/glass.png"},
    {&SpriteSet::bubble, "images/bubble.png"},
    {&SpriteSet::streak, "images/streak.png"},
    {&SpriteSet::waterBack, "images/waterback.png"},
    {&SpriteSet::waterFront, "images/waterfront.png"},
    {&SpriteSet::glow, "images/glow.png"},
};
}  // namespace

namespace {
uint32_t setsMade = 0;
}  // namespace

SpriteSet::SpriteSet() : serial(++setsMade) {
    for (const Slot& slot : slots) {
        int32_t texture = -1;  // no sharing: every list loads its own picture
        PngInfo info;
        buildSpriteList(this->*slot.list, texture, slot.file, &info);
        if (slot.list == &SpriteSet::glass) glassLeftOut = info.width == 0 || !info.alpha;
    }
}
