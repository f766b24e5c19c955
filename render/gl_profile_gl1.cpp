// GlProfile on the desktop: the current colour read back from OpenGL.
#include "render/gl_profile.h"

Tint GlProfile::currentColour() {
    GLfloat c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    return Tint{c[0], c[1], c[2], c[3]};
}
