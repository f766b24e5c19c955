// GlProfile: the GL the drawing runs on, desktop OpenGL 1.1 or WebGL 1 through
// emscripten's fixed-function emulation, and the few things only the desktop's has.
#pragma once

#include <GL/gl.h>

#include "render/sprite_batch.h"

namespace GlProfile {

#ifdef __EMSCRIPTEN__
constexpr bool webGl = true;
#else
constexpr bool webGl = false;
#endif

// WebGL has no GL_CLAMP: pictures there clamp to the edge texel, which differs only
// where the filter reads half a texel beyond the picture.
constexpr GLint clampWrap = webGl ? 0x812F /* GL_CLAMP_TO_EDGE */ : GL_CLAMP;

// WebGL keeps only the unpack alignment, has no client attribute stack and takes
// textures of any size without a mipmap chain; the desktop's GL 1.1 may not.
constexpr bool fullPixelStore = !webGl;
constexpr bool anyTextureSize = webGl;

// State WebGL lacks and its emulation answers with a console warning: the hints and
// shade model of OpenGL 1.1, and the clear depth, which is 1 there already.
constexpr bool fixedFunctionHints = !webGl;

// WebGL runs in another process: reading its state back waits until everything drawn
// before has been drawn, and a query or two a frame halve the frame rate. On the web the
// drawing reads back nothing during a frame and takes the state the game leaves: the
// viewport on the letterbox, no texture bound, lines 1 pixel wide.
constexpr bool cheapReadBack = !webGl;

// The colour the next vertex takes, as glColor4f set it: the emulation keeps it in its
// own state, where glGetFloatv does not look.
Tint currentColour();

}  // namespace GlProfile
