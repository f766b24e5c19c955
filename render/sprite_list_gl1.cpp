// Sprite lists on the desktop: one display list a sprite, binding its texture and
// drawing its quad.
#include "render/sprite_list.h"

#include <GL/gl.h>

#include "render/gl_profile.h"
#include "render/out_of_memory.h"
#include "render/png_loader.h"

void buildSpriteList(int32_t& listId, int32_t& textureId, const char* file, PngInfo* info, PngRawInfo* pixels) {
    if (listId >= 0) return;
    // Loaded before the list opens, so the upload is not recorded in it.
    if (textureId < 0) {
        textureId = static_cast<int32_t>(
            pngBind(file, PNG_BUILDMIPMAPS, PNG_ALPHA, info, GlProfile::clampWrap, GL_LINEAR, GL_LINEAR, pixels));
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
    OutOfMemory::checkGl("loading", file);  // the list is the picture's last allocation
}

void callSprite(int32_t list) { glCallList(static_cast<GLuint>(list)); }

void deleteSpriteList(int32_t& listId, int32_t& textureId) {
    // Both go with the context when the window closed first.
    if (listId >= 0 && glIsList(static_cast<GLuint>(listId))) glDeleteLists(static_cast<GLuint>(listId), 1);
    const GLuint texture = textureId > 0 ? static_cast<GLuint>(textureId) : 0;
    if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
    listId = textureId = -1;
}
