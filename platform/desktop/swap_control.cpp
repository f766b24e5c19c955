// Swap control through the GLX extensions, looked up at run time so that the game
// still starts where none of them exists (a virtual X server, for one).
#include "platform/desktop/swap_control.h"

#include <GL/glx.h>

#include <cstring>

namespace {

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using SwapIntervalSgi = int (*)(int);

// Whole-word search: one extension name may be the start of another.
bool offers(const char* extensions, const char* name) {
    if (extensions == nullptr) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

template <typename Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

bool requestSwapEveryRefresh() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));

    if (offers(extensions, "GLX_EXT_swap_control")) {
        if (auto setInterval = lookUp<SwapIntervalExt>("glXSwapIntervalEXT")) {
            setInterval(display, drawable, 1);
            return true;
        }
    }
    if (offers(extensions, "GLX_MESA_swap_control")) {
        if (auto setInterval = lookUp<SwapIntervalMesa>("glXSwapIntervalMESA")) {
            if (setInterval(1) == 0) return true;
        }
    }
    if (offers(extensions, "GLX_SGI_swap_control")) {
        if (auto setInterval = lookUp<SwapIntervalSgi>("glXSwapIntervalSGI")) {
            if (setInterval(1) == 0) return true;
        }
    }
    return false;
}
