// GlCheck: whether the GL the window got can draw the game at all, asked once the window
// is open and before the title: a context that gives no version (a broken indirect
// context), one older than OpenGL 1.1, or a window without an 8-bit stencil buffer (the
// lens is drawn through the stencil) ends the game with one line naming what to try.
#pragma once

#include <string>

class GlCheck {
public:
    static constexpr int neededStencilBits = 8;  // the view mask's bits

    // What keeps a GL with this GL_VERSION string (null when the GL gives none) and this
    // many stencil bits from drawing the game, and what to try; "" when nothing does.
    static std::string problem(const char* version, int stencilBits);

    // Asks the current context; false after one line "plasmoria: <problem>" on stderr.
    static bool currentIsUsable();
};
