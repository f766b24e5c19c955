// The bytes of a file in the page's packaged data (images/ and audio/), for code that
// hands them to the browser whole.
#pragma once

#include <cstdio>
#include <vector>

// The whole file; empty when it cannot be read.
inline std::vector<unsigned char> readPackagedFile(const char* path) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return bytes;
    unsigned char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}
