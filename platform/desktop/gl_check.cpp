// GlCheck: GL_VERSION and GL_STENCIL_BITS read from the current context and judged.
#include "platform/desktop/gl_check.h"

#include <GL/gl.h>

#include <cstdio>

#include "render/say_line.h"

namespace {
// Ends each of the three messages below, so it brings its own semicolon and space.
constexpr const char* tryInstead = "; try LIBGL_ALWAYS_SOFTWARE=1 plasmoria (Mesa's software renderer)";
}  // namespace

std::string GlCheck::problem(const char* version, int stencilBits) {
    // Null has to be caught first, since sscanf and std::string below both need a real string.
    if (version == nullptr || *version == '\0') {
        return std::string("OpenGL gives no version (GL_VERSION is empty): the context cannot draw") + tryInstead;
    }
    // "major.minor" first, whatever follows (a release number, the vendor's words).
    int major = 0;
    int minor = 0;
    // "1.4 Mesa" gives 1 and 4 and passes; "1.0" fails on its minor, "2.0" passes on its major,
    // and text before the digits, as in "OpenGL ES 2.0", reads no number and is refused.
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2 || major < 1 || (major == 1 && minor < 1)) {
        return "OpenGL '" + std::string(version) + "' is not OpenGL 1.1 or later, which the game needs" + tryInstead;
    }
    if (stencilBits < neededStencilBits) {
        return "the OpenGL window has " + std::to_string(stencilBits) + " stencil bits, and the lens needs " +
               std::to_string(neededStencilBits) + tryInstead;
    }
    return "";
}

bool GlCheck::currentIsUsable() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A failed query leaves this 0, which problem then refuses as too few bits.
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    const std::string found = problem(version, stencilBits);
    if (found.empty()) return true;
    sayLine("%s", found.c_str());
    return false;
}
