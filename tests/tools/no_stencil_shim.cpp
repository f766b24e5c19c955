// Preloaded into the game by gl_check_e2e.sh: a GLX that gives windows no stencil buffer,
// as some drivers and remote displays do. glXChooseFBConfig and glXChooseVisual are asked
// for no stencil and answer only configurations without one. With
// PLASMORIA_SHIM_EMPTY_VERSION=1 set, glGetString(GL_VERSION) answers "" as well, as a
// broken indirect context does.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The attribute list (pairs ending in None) with every stencil size asked as 0.
std::vector<int> withoutStencil(const int* attributes) {
    std::vector<int> out;
    for (const int* a = attributes; a != nullptr && *a != None; a += 2) {
        out.push_back(a[0]);
        // GLX_RGBA and GLX_DOUBLEBUFFER stand alone in glXChooseVisual's list.
        if (a[0] == GLX_RGBA || a[0] == GLX_DOUBLEBUFFER || a[0] == GLX_STEREO) {
            --a;
            continue;
        }
        out.push_back(a[0] == GLX_STENCIL_SIZE ? 0 : a[1]);
    }
    out.push_back(None);
    return out;
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes, int* count) {
    using Choose = GLXFBConfig* (*)(Display*, int, const int*, int*);
    using Attribute = int (*)(Display*, GLXFBConfig, int, int*);
    static const auto choose = next<Choose>("glXChooseFBConfig");
    static const auto attribute = next<Attribute>("glXGetFBConfigAttrib");
    if (choose == nullptr || attribute == nullptr) return nullptr;
    // glXChooseVisual's pairs differ only in the lone flags; an FBConfig list has none.
    std::vector<int> asked;
    for (const int* a = attributes; a != nullptr && *a != None; a += 2) {
        asked.push_back(a[0]);
        asked.push_back(a[0] == GLX_STENCIL_SIZE ? 0 : a[1]);
    }
    asked.push_back(None);
    GLXFBConfig* configs = choose(display, screen, asked.data(), count);
    if (configs == nullptr) return nullptr;
    int kept = 0;
    for (int i = 0; i < *count; ++i) {
        int stencil = 0;
        if (attribute(display, configs[i], GLX_STENCIL_SIZE, &stencil) == Success && stencil == 0) {
            configs[kept++] = configs[i];
        }
    }
    *count = kept;
    return configs;  // freed with XFree by the caller, as the library's own answer
}

extern "C" XVisualInfo* glXChooseVisual(Display* display, int screen, int* attributes) {
    using Choose = XVisualInfo* (*)(Display*, int, int*);
    static const auto choose = next<Choose>("glXChooseVisual");
    if (choose == nullptr) return nullptr;
    std::vector<int> asked = withoutStencil(attributes);
    return choose(display, screen, asked.data());
}

extern "C" const GLubyte* glGetString(GLenum name) {
    using Get = const GLubyte* (*)(GLenum);
    static const auto get = next<Get>("glGetString");
    const char* empty = std::getenv("PLASMORIA_SHIM_EMPTY_VERSION");
    if (name == GL_VERSION && empty != nullptr && std::strcmp(empty, "1") == 0) {
        return reinterpret_cast<const GLubyte*>("");
    }
    return get != nullptr ? get(name) : nullptr;
}
