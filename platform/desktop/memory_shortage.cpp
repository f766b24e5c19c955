// MemoryShortage: the one line and the immediate exit.
#include "platform/desktop/memory_shortage.h"

#include <cstdio>
#include <cstdlib>

void MemoryShortage::exit(const char* doing) noexcept {
    // stderr is unbuffered: the line needs no allocation.
    std::fputs("plasmoria: out of memory while ", stderr);
    std::fputs(doing != nullptr ? doing : "running", stderr);
    std::fputs("\n", stderr);
    std::fflush(stdout);
    std::_Exit(1);
}
