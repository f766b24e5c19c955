// SpriteAtlas: shelf packing of the sprite pictures into one power-of-two texture,
// and the trimmed outline of each picture.
#include "render/sprite_atlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "render/gl_profile.h"
#include "render/out_of_memory.h"
#include "render/sprite_drawing.h"

namespace {

// Transparent texels around each picture: the filter at a picture's edge reads one
// texel beyond it, and one more keeps rounding of the coordinates clear of the next.
constexpr int padding = 2;
constexpr int whiteSide = 4;  // texels of the white patch

// Through the padding the filter never reaches the atlas's own edge, so any wrap mode
// gives the same picture in exact arithmetic. Mesa's software renderer filters a
// GL_CLAMP texture in floating point but a clamped-to-edge one in 8-bit fixed point, up
// to 4 levels away from the plain drawing's GL_CLAMP sprites; WebGL has no GL_CLAMP.
constexpr GLint atlasWrap = GlProfile::clampWrap;

// Clips a convex polygon to the half-plane nx x + ny y <= limit.
std::vector<Point2> clipHalfPlane(const std::vector<Point2>& polygon, double nx, double ny, double limit) {
    std::vector<Point2> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2& p = polygon[i];
        const Point2& q = polygon[(i + 1) % n];
        const double dp = nx * p.x + ny * p.y - limit;
        const double dq = nx * q.x + ny * q.y - limit;
        if (dp <= 0) out.push_back(p);
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
            const double t = dp / (dp - dq);
            out.push_back({static_cast<float>(p.x + (q.x - p.x) * t), static_cast<float>(p.y + (q.y - p.y) * t)});
        }
    }
    return out;
}

}  // namespace

std::vector<Point2> trimmedOutline(const RgbaPicture& picture) {
    const std::vector<Point2> whole = wholeTexture(0).outline;
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return whole;
    // In texel units, x to the right and y up from the picture's bottom-left corner.
    // A sample reads the texels whose centres lie within one texel of it, so texel
    // (column, y) reaches samples in (column - 0.5, column + 1.5) across and the same
    // upwards; half a texel more on each side keeps the rounding clear.
    constexpr double reach = 1.0;
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    double minSum = 1e30, maxSum = -1e30, minDiff = 1e30, maxDiff = -1e30;
    bool any = false;
    for (int row = 0; row < picture.height; ++row) {
        const double y = picture.height - 1 - row;
        const unsigned char* line = picture.pixels + static_cast<size_t>(row) * picture.width * 4;
        for (int column = 0; column < picture.width; ++column) {
            if (line[column * 4 + 3] == 0) continue;
            any = true;
            const double x0 = column - reach, x1 = column + 1.0 + reach;
            const double y0 = y - reach, y1 = y + 1.0 + reach;
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x1);
            minY = std::min(minY, y0);
            maxY = std::max(maxY, y1);
            minSum = std::min(minSum, x0 + y0);
            maxSum = std::max(maxSum, x1 + y1);
            minDiff = std::min(minDiff, x0 - y1);
            maxDiff = std::max(maxDiff, x1 - y0);
        }
    }
    if (!any) return {};
    // The octagon in unit-quad coordinates: texel x maps to x / width - 0.5.
    const double w = picture.width, h = picture.height;
    std::vector<Point2> polygon = whole;
    polygon = clipHalfPlane(polygon, -1, 0, -(minX / w - 0.5));
    polygon = clipHalfPlane(polygon, 1, 0, maxX / w - 0.5);
    polygon = clipHalfPlane(polygon, 0, -1, -(minY / h - 0.5));
    polygon = clipHalfPlane(polygon, 0, 1, maxY / h - 0.5);
    // x + y and x - y in texels, written in unit coordinates: w u + h v and w u - h v.
    polygon = clipHalfPlane(polygon, -w, -h, -(minSum - 0.5 * w - 0.5 * h));
    polygon = clipHalfPlane(polygon, w, h, maxSum - 0.5 * w - 0.5 * h);
    polygon = clipHalfPlane(polygon, -w, h, -(minDiff - 0.5 * w + 0.5 * h));
    polygon = clipHalfPlane(polygon, w, -h, maxDiff - 0.5 * w + 0.5 * h);
    // Corners that coincide would only add empty triangles.
    std::vector<Point2> out;
    for (const Point2& p : polygon) {
        if (out.empty() || std::fabs(out.back().x - p.x) > 1e-6f || std::fabs(out.back().y - p.y) > 1e-6f) {
            out.push_back(p);
        }
    }
    while (out.size() > 1 && std::fabs(out.back().x - out.front().x) <= 1e-6f &&
           std::fabs(out.back().y - out.front().y) <= 1e-6f) {
        out.pop_back();
    }
    if (out.size() < 3) return {};
    return out;
}

AtlasSprite wholeTexture(int32_t texture) {
    AtlasSprite sprite;
    sprite.texture = texture > 0 ? static_cast<unsigned>(texture) : 0;
    sprite.outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    return sprite;
}

SpriteAtlas::~SpriteAtlas() {
    // The texture goes with the context when the window closes first.
    if (texture_ != 0 && glIsTexture(texture_)) glDeleteTextures(1, &texture_);
}

void SpriteAtlas::build(const std::vector<RgbaPicture>& pictures) {
    sprites_.assign(pictures.size(), AtlasSprite{});
    // Shelves, tallest pictures first; the white patch goes in as one more picture.
    struct Place {
        int width, height, x = 0, y = 0;
    };
    std::vector<Place> places;
    for (const RgbaPicture& picture : pictures) {
        const bool loaded = picture.pixels != nullptr && picture.width > 0 && picture.height > 0;
        places.push_back({loaded ? picture.width : 0, loaded ? picture.height : 0});
    }
    places.push_back({whiteSide, whiteSide});
    std::vector<size_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return places[l].height > places[r].height; });
    int side = 64;
    for (;; side *= 2) {
        int x = 0, y = 0, shelf = 0;
        bool fits = true;
        for (size_t i : order) {
            Place& place = places[i];
            if (place.width == 0) continue;
            const int w = place.width + 2 * padding, h = place.height + 2 * padding;
            if (x + w > side) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (w > side || y + h > side) {
                fits = false;
                break;
            }
            place.x = x + padding;
            place.y = y + padding;
            x += w;
            shelf = std::max(shelf, h);
        }
        if (fits || side >= 4096) break;
    }
    side_ = side;
    std::vector<unsigned char> texels(static_cast<size_t>(side) * side * 4, 0);
    const float texel = 1.0f / static_cast<float>(side);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const RgbaPicture& picture = pictures[i];
        const Place& place = places[i];
        AtlasSprite& sprite = sprites_[i];
        sprite.outline = trimmedOutline(picture);
        if (place.width == 0) continue;  // texture 0: a plain quad
        sprite.texture = 1;              // the atlas, named below
        for (int row = 0; row < picture.height; ++row) {
            std::memcpy(&texels[(static_cast<size_t>(place.y + row) * side + place.x) * 4],
                        picture.pixels + static_cast<size_t>(row) * picture.width * 4,
                        static_cast<size_t>(picture.width) * 4);
        }
        sprite.s0 = static_cast<float>(place.x) * texel;
        sprite.t0 = static_cast<float>(place.y) * texel;
        sprite.s1 = static_cast<float>(place.x + place.width) * texel;
        sprite.t1 = static_cast<float>(place.y + place.height) * texel;
    }
    const Place& white = places.back();
    for (int row = 0; row < whiteSide; ++row) {
        std::memset(&texels[(static_cast<size_t>(white.y + row) * side + white.x) * 4], 255, whiteSide * 4);
    }
    // Every sample in the patch's middle reads white only.
    white_.s0 = white_.s1 = (static_cast<float>(white.x) + whiteSide * 0.5f) * texel;
    white_.t0 = white_.t1 = (static_cast<float>(white.y) + whiteSide * 0.5f) * texel;

    bindTextureWith(texture_, GL_LINEAR, atlasWrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    OutOfMemory::checkGl("packing the sprite pictures");
    for (AtlasSprite& sprite : sprites_) {
        if (sprite.texture != 0) sprite.texture = texture_;
    }
    white_.texture = texture_;
    white_.outline = wholeTexture(0).outline;
}
