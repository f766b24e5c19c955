// GlProfile on the web: the current colour from emscripten's fixed-function emulation,
// which keeps it itself (GLImmediate.clientColor) and never hands it to WebGL.
#include "render/gl_profile.h"

#include <emscripten.h>

EM_JS(void, webCurrentColour, (float* out), {
    HEAPF32.set(GLImmediate.clientColor, out >> 2);
});

Tint GlProfile::currentColour() {
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    webCurrentColour(c);
    return Tint{c[0], c[1], c[2], c[3]};
}
