// WindowIcon: area-mean scaling of the icon picture and the layout of _NET_WM_ICON.
#include "platform/desktop/window_icon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Share {
    uint32_t source;  // the source pixel
    double weight;    // the part of the target pixel it covers, 0 to 1
};

// For every target pixel along one axis, the source pixels under it and their shares.
std::vector<std::vector<Share>> sharesAlong(uint32_t from, uint32_t to) {
    std::vector<std::vector<Share>> shares(to);
    const double scale = static_cast<double>(from) / to;
    for (uint32_t t = 0; t < to; ++t) {
        const double begin = t * scale, end = (t + 1) * scale;
        // Starts at the source pixel that holds `begin`; the test against `from` stops a
        // rounded-up `end` from reaching past the last one.
        for (auto s = static_cast<uint32_t>(begin); s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            // Dividing by the scale makes a target pixel's weights add up to 1. From 48 to 32 the
            // scale is 1.5: target 1 spans 1.5 to 3, taking 1/3 of source 1 and 2/3 of source 2.
            if (covered > 0) shares[t].push_back({s, covered / scale});
        }
    }
    return shares;
}

}  // namespace

void WindowIcon::appendImage(std::vector<unsigned long>& value, const unsigned char* rgba, uint32_t width,
                             uint32_t height) {
    value.reserve(value.size() + 2 + static_cast<size_t>(width) * height);
    value.push_back(width);
    value.push_back(height);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const unsigned char* p = rgba + i * 4;
        // Widened before shifting, since an alpha of 128 or more shifted by 24 would overflow an
        // int.
        value.push_back((static_cast<unsigned long>(p[3]) << 24) | (static_cast<unsigned long>(p[0]) << 16) |
                        (static_cast<unsigned long>(p[1]) << 8) | p[2]);
    }
}

std::vector<unsigned char> WindowIcon::scaledDown(const unsigned char* rgba, uint32_t width, uint32_t height,
                                                  uint32_t toWidth, uint32_t toHeight) {
    // The weight of a source pixel is its row share times its column share, so each axis is worked
    // out once, not once per pixel.
    const std::vector<std::vector<Share>> across = sharesAlong(width, toWidth);
    const std::vector<std::vector<Share>> down = sharesAlong(height, toHeight);
    std::vector<unsigned char> out(static_cast<size_t>(toWidth) * toHeight * 4);
    for (uint32_t y = 0; y < toHeight; ++y) {
        for (uint32_t x = 0; x < toWidth; ++x) {
            double sum[4] = {0, 0, 0, 0};  // alpha-weighted red, green, blue; alpha
            for (const Share& row : down[y]) {
                for (const Share& column : across[x]) {
                    const unsigned char* p = rgba + (static_cast<size_t>(row.source) * width + column.source) * 4;
                    const double weight = row.weight * column.weight;
                    const double alpha = p[3] * weight;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha;
                    sum[3] += alpha;
                }
            }
            unsigned char* q = &out[(static_cast<size_t>(y) * toWidth + x) * 4];
            // Dividing by the summed alpha undoes the weighting; where that is 0 the colour is set
            // to 0 instead of dividing by it. Half opaque red and half clear green gives red 255,
            // green 0, alpha 128.
            for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? static_cast<unsigned char>(std::lround(sum[c] / sum[3])) : 0;
            // The cap absorbs rounding in the weights, keeping the value within a byte.
            q[3] = static_cast<unsigned char>(std::lround(std::min(sum[3], 255.0)));
        }
    }
    return out;
}

std::vector<unsigned long> WindowIcon::property(const unsigned char* rgba, uint32_t width, uint32_t height) {
    std::vector<unsigned long> value;
    const uint32_t longer = std::max(width, height);
    if (longer < sides[0]) {
        appendImage(value, rgba, width, height);
        return value;
    }
    for (const uint32_t side : sides) {
        // Stopping at the first side too large relies on `sides` ascending. A longer side of 40
        // yields the 16 and 32 images.
        if (side > longer) break;
        // The shorter side in proportion, at least one pixel.
        const auto shorter = [&](uint32_t own) {
            // For 100x30 at side 16, 4.8 rounds to 5; for 200x2, 0.16 rounds to 0 and is raised to
            // 1.
            return std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(static_cast<double>(own) * side / longer)));
        };
        const uint32_t toWidth = width == longer ? side : shorter(width);
        const uint32_t toHeight = height == longer ? side : shorter(height);
        if (toWidth == width && toHeight == height) {
            appendImage(value, rgba, width, height);
        } else {
            // The temporary vector lives until the call ends, so its data() stays valid while
            // appendImage copies the pixels.
            appendImage(value, scaledDown(rgba, width, height, toWidth, toHeight).data(), toWidth, toHeight);
        }
    }
    return value;
}
