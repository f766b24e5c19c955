// sayLine: a line the game writes on stderr (a problem, a diagnostic), "plasmoria: "
// and the words, every line break in them turned into a space so that a message always
// takes one line. For every layer (header only, nothing to link); the out-of-memory exits
// write theirs without it, since they may not allocate or format.
#pragma once

#include <cstdarg>
#include <cstdio>

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void sayLine(const char* format, ...) {
    char words[1024];  // longer words are cut: one line is the point
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(words, sizeof words, format, arguments);
    va_end(arguments);
    for (char* c = words; *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r') *c = ' ';
    }
    std::fprintf(stderr, "plasmoria: %s\n", words);
}
