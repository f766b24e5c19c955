// Test support: the contrast and the capitals' height of a line of text read back from
// a frame, by WCAG's relative luminance, for the legibility tests of every page.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/gl_window.h"

inline double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double luminance(const Rgba& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
inline double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct TextBox {
    const char* text;
    int x0, y0, x1, y1;  // window pixels, y from the top, holding the text and its backing only
    bool capitals;       // capitals and digits only: the inked rows give the capitals' height
};

struct Measure {
    double contrast = 0;  // of the text's ink against the backing
    int height = 0;       // rows from the capitals' tops to the baseline
};

// The backing is the box's median luminance (text covers far less than half of it);
// the ink is the eighth most contrasting pixel, so that no stray pixel decides. A row
// belongs to the text where some pixel lies more than half-way from backing to ink in
// gamma-encoded luminance: about half the pixel covered.
inline Measure measure(const std::vector<uint8_t>& frame, const TextBox& box) {
    std::vector<double> lum;
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) lum.push_back(luminance(pixelAt(frame, x, 767 - y)));
    }
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double backing = sorted[sorted.size() / 2];
    std::vector<size_t> order(lum.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return contrast(lum[a], backing) > contrast(lum[b], backing); });
    const double ink = lum[order[7]];
    Measure m;
    m.contrast = contrast(ink, backing);
    const bool lighter = ink > backing;
    const double halfWay = std::pow(0.5 * (std::pow(ink, 1 / 2.2) + std::pow(backing, 1 / 2.2)), 2.2);
    int top = -1, bottom = -1;
    const int width = box.x1 - box.x0 + 1;
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = 0; x < width; ++x) {
            const double l = lum[static_cast<size_t>((y - box.y0) * width + x)];
            if (lighter ? l > halfWay : l < halfWay) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    m.height = top < 0 ? 0 : bottom - top + 1;
    return m;
}
