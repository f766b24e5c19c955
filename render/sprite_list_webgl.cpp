// Sprite lists on the web: WebGL has no display lists, so a list's number indexes the
// sprites' textures and every sprite draws the one unit quad from a client array.
#include "render/sprite_list.h"

#include <GL/gl.h>

#include <vector>

#include "render/gl_profile.h"
#include "render/png_loader.h"

namespace {
// The GL's own names, as a desktop GL keeps its display lists for the whole context:
// the textures by list number, 0 for a picture that failed.
std::vector<GLuint> listTextures;

// x, y, s, t of the four corners, counter-clockwise seen from +z, as a triangle fan.
constexpr GLfloat unitQuad[] = {-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f,
                                0.5f,  0.5f,  1.0f, 0.0f, -0.5f, 0.5f, 0.0f, 0.0f};
}  // namespace

void buildSpriteList(int32_t& listId, int32_t& textureId, const char* file, PngInfo* info, PngRawInfo* pixels) {
    if (listId >= 0) return;
    if (textureId < 0) {
        textureId = static_cast<int32_t>(
            pngBind(file, PNG_BUILDMIPMAPS, PNG_ALPHA, info, GlProfile::clampWrap, GL_LINEAR, GL_LINEAR, pixels));
    }
    listId = static_cast<int32_t>(listTextures.size());
    listTextures.push_back(textureId > 0 ? static_cast<GLuint>(textureId) : 0);
}

void callSprite(int32_t list) {
    if (list < 0 || static_cast<size_t>(list) >= listTextures.size()) return;
    const GLuint texture = listTextures[static_cast<size_t>(list)];
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), unitQuad);
    // WebGL samples texture 0 as black, where the desktop's GL leaves the quad plain: a
    // picture that failed is drawn without coordinates, in the current colour.
    if (texture != 0) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), unitQuad + 2);
    }
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void deleteSpriteList(int32_t& listId, int32_t& textureId) {
    // The number stays taken, drawing nothing: numbers are never handed out twice.
    if (listId >= 0 && static_cast<size_t>(listId) < listTextures.size()) listTextures[static_cast<size_t>(listId)] = 0;
    const GLuint texture = textureId > 0 ? static_cast<GLuint>(textureId) : 0;
    if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
    listId = textureId = -1;
}
