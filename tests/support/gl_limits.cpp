// The wrapped glGetIntegerv: the GL's own answer, with the texture size capped when asked.
#include "support/gl_limits.h"

#include <GL/gl.h>

namespace {
int textureSideCap = 0;  // texels a side; 0: what the GL says
}  // namespace

extern "C" void __real_glGetIntegerv(GLenum name, GLint* values);

extern "C" void __wrap_glGetIntegerv(GLenum name, GLint* values) {
    __real_glGetIntegerv(name, values);
    if (name == GL_MAX_TEXTURE_SIZE && textureSideCap > 0 && (values[0] <= 0 || textureSideCap < values[0])) {
        values[0] = textureSideCap;
    }
}

void capTextureSideForTesting(int side) { textureSideCap = side; }
