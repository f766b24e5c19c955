// Test pictures for the loader and sprite tests, written at test time through the
// shared PNG writer.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/png_writer.h"

// An 8-bit RGBA picture from samples given row by row from the top.
inline bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    return writePng(path, width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
}

// An RGBA picture of one colour.
inline bool writeSolidPng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b,
                          uint8_t a = 255) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    return writeRgbaPng(path, width, height, rgba);
}

// A square RGBA picture in four quadrants: top-left, top-right, bottom-left, bottom-right.
inline bool writeQuadrantPng(const std::string& path, int side, const uint8_t (&colors)[4][4]) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint8_t* c = colors[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            rgba.insert(rgba.end(), c, c + 4);
        }
    }
    return writeRgbaPng(path, side, side, rgba);
}
