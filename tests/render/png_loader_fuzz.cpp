// Fuzz target for the picture loader: every input goes through both entry points,
// pngLoadRaw and pngLoadRgba, by way of a file in memory. Built by `make fuzz` with
// clang's libFuzzer; not part of the regular build.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/png_loader.h"

namespace {

// One memory-backed file for the whole run, rewritten for every input; its
// /proc/self/fd path opens it afresh from the first byte.
int memoryFile() {
    static const int fd = memfd_create("png_loader_fuzz", 0);
    if (fd < 0) std::abort();
    return fd;
}

// What either entry point promises: on failure nothing, on success a picture within
// the limits whose every byte can be read.
void checkResult(bool loaded, const PngRawInfo& info, bool rgba) {
    if (!loaded) {
        if (info.data != nullptr || info.width != 0 || info.height != 0) std::abort();
        return;
    }
    if (info.data == nullptr || info.width == 0 || info.height == 0) std::abort();
    if (info.width > static_cast<uint32_t>(pngMaxSide) || info.height > static_cast<uint32_t>(pngMaxSide)) {
        std::abort();
    }
    if (info.components < 1 || info.components > 4 || (rgba && info.components != 4)) std::abort();
    const size_t size = static_cast<size_t>(info.width) * info.height * info.components;
    volatile unsigned sum = 0;
    for (size_t i = 0; i < size; i += 61) sum += info.data[i];
    sum += info.data[size - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memoryFile();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    for (bool rgba : {false, true}) {
        PngRawInfo info;
        const bool loaded = rgba ? pngLoadRgba(path.c_str(), &info) : pngLoadRaw(path.c_str(), &info);
        checkResult(loaded, info, rgba);
        std::free(info.data);
    }
    return 0;
}
