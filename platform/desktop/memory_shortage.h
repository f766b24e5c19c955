// MemoryShortage: the desktop game's answer to running out of memory, in set-up or in
// play: one line on stderr and exit status 1, at once, before a library that has
// just been refused memory gets another call (Mesa has crashed in the next one).
#pragma once

#include <new>

#include "render/out_of_memory.h"

class MemoryShortage {
public:
    // Prints "plasmoria: out of memory while <doing>" and ends the process with status 1,
    // running no destructor or exit handler: those would call into the libraries again.
    [[noreturn]] static void exit(const char* doing) noexcept;

    // Runs the step; an allocation failure in it ends the game with its one line, naming
    // what the failure itself names (an OutOfMemory) or else `doing`. Every GLUT handler
    // that can allocate runs its work inside one (the idle, close and ignoring handlers
    // allocate nothing): an exception must never unwind through GLUT's C code.
    template <class Step>
    static void guard(const char* doing, Step&& step) {
        try {
            step();
        } catch (const OutOfMemory& failure) {
            exit(failure.doing());
        } catch (const std::bad_alloc&) {
            exit(doing);
        }
    }
};
