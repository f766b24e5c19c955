// OutOfMemory: the failed allocation's description, and the GL's out-of-memory error
// turned into one.
#include "render/out_of_memory.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

OutOfMemory::OutOfMemory(const char* action, const char* object) noexcept {
    if (object == nullptr) {
        std::snprintf(doing_, sizeof doing_, "%s", action != nullptr ? action : "running");
        return;
    }
    // The game names its files from the data folder: "./images/x.png" is "images/x.png".
    if (std::strncmp(object, "./", 2) == 0) object += 2;
    std::snprintf(doing_, sizeof doing_, "%s %s", action != nullptr ? action : "using", object);
}

void OutOfMemory::checkGl(const char* action, const char* object) {
    bool outOfMemory = false;
    // A GL may hold several error flags; each read clears one. The bound keeps a context
    // that is gone (an error on every call) from holding us here.
    for (int i = 0; i < 64; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (error == GL_OUT_OF_MEMORY) outOfMemory = true;
    }
    if (outOfMemory) throw OutOfMemory(action, object);
}
