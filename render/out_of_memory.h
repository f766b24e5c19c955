// OutOfMemory: an allocation that failed, with what the game was doing when it failed
// ("loading images/titlescreen.png"), so that the one line at the end can say so.
#pragma once

#include <new>

class OutOfMemory : public std::bad_alloc {
public:
    // `action` and, when given, its object: ("loading", "./images/glass.png") reads
    // "loading images/glass.png". Builds no string on the heap, which has just run out.
    explicit OutOfMemory(const char* action, const char* object = nullptr) noexcept;

    const char* what() const noexcept override { return doing_; }
    const char* doing() const noexcept { return doing_; }

    // Reads every error the GL holds and throws OutOfMemory(action, object) when one of
    // them is GL_OUT_OF_MEMORY: after a refused allocation the GL's next calls cannot be
    // trusted (Mesa has crashed in the one after). Other errors are dropped.
    static void checkGl(const char* action, const char* object = nullptr);

private:
    char doing_[256];  // what was going on, NUL-terminated, cut to fit
};
