// SpriteBatch: corners placed and cut on the CPU, triangles drawn from one array.
#include "render/sprite_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "render/gl_profile.h"
#include "render/shape_batch.h"

namespace {

// Where a segment crosses an axis-parallel line, computed from its endpoints in one
// fixed order, so that two pieces cut along the same line get the very same corner.
template <typename Corner>
Corner crossing(const Corner& p, const Corner& q, bool alongX, float at) {
    const bool swap = alongX ? (q.x < p.x || (q.x == p.x && q.y < p.y)) : (q.y < p.y || (q.y == p.y && q.x < p.x));
    const Corner& from = swap ? q : p;
    const Corner& to = swap ? p : q;
    const float fromValue = alongX ? from.x : from.y;
    const float toValue = alongX ? to.x : to.y;
    const float t = (at - fromValue) / (toValue - fromValue);
    Corner out{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.s + (to.s - from.s) * t,
               from.t + (to.t - from.t) * t};
    if (alongX) {
        out.x = at;
    } else {
        out.y = at;
    }
    return out;
}

// Keeps the part of the polygon on one side of an axis-parallel line: x >= at (keepAbove,
// alongX), x <= at, and the same for y.
template <typename Corner>
void cutAt(const std::vector<Corner>& in, std::vector<Corner>& out, bool alongX, float at, bool keepAbove) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Corner& p = in[i];
        const Corner& q = in[(i + 1) % n];
        const float pv = alongX ? p.x : p.y;
        const float qv = alongX ? q.x : q.y;
        const bool pIn = keepAbove ? pv >= at : pv <= at;
        const bool qIn = keepAbove ? qv >= at : qv <= at;
        if (pIn) out.push_back(p);
        if (pIn != qIn && pv != at && qv != at) out.push_back(crossing(p, q, alongX, at));
    }
}

}  // namespace

void SpriteBatch::begin() {
    // Shapes gathered before these sprites are drawn before them.
    shapesBefore.flush();
    depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    blendWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    textureWasOn = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    alphaTestWasOn = glIsEnabled(GL_ALPHA_TEST) == GL_TRUE;
    colourBefore = GlProfile::currentColour();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glMatrixMode(GL_MODELVIEW);
    texture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SpriteBatch::end() {
    flush();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (!textureWasOn) glDisable(GL_TEXTURE_2D);
    if (!blendWasOn) glDisable(GL_BLEND);
    if (alphaTestWasOn) glEnable(GL_ALPHA_TEST);
    if (depthWasOn) glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4f(colourBefore.r, colourBefore.g, colourBefore.b, colourBefore.a);
}

void SpriteBatch::flush() {
    if (vertices.empty()) return;
    const Vertex* first = vertices.data();
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &first->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &first->s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &first->r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++draws;
    vertices.clear();
}

void SpriteBatch::useTexture(unsigned name) {
    if (name == texture) return;
    flush();
    texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

void SpriteBatch::emitPolygon(const std::vector<Corner>& corners, const Tint& tint) {
    if (corners.size() < 3) return;
    // A fan from the first corner, as separate triangles so that one array holds many.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        for (const Corner* c : {&corners[0], &corners[i], &corners[i + 1]}) {
            vertices.push_back({c->x, c->y, c->s, c->t, tint.r, tint.g, tint.b, tint.a});
        }
    }
}

void SpriteBatch::placeOutline(const AtlasSprite& sprite, const Affine2& place) {
    polygon.clear();
    const float ds = sprite.s1 - sprite.s0;
    const float dt = sprite.t1 - sprite.t0;
    for (const Point2& p : sprite.outline) {
        // The unit quad carries s = 0 .. 1 left to right and t = 0 at its upper edge.
        polygon.push_back({place.x(p.x, p.y), place.y(p.x, p.y), sprite.s0 + (p.x + 0.5f) * ds,
                           sprite.t0 + (0.5f - p.y) * dt});
    }
}

void SpriteBatch::add(const AtlasSprite& sprite, const Affine2& place, const Tint& tint) {
    if (!(place.determinant() > 0.0f) || sprite.outline.empty()) return;
    useTexture(sprite.texture);
    placeOutline(sprite, place);
    emitPolygon(polygon, tint);
}

void SpriteBatch::addWithin(const AtlasSprite& sprite, const Affine2& place, const Tint& tint,
                            const std::vector<WorldRect>& rects) {
    if (!(place.determinant() > 0.0f) || sprite.outline.empty()) return;
    useTexture(sprite.texture);
    placeOutline(sprite, place);
    float left = polygon[0].x, right = left, bottom = polygon[0].y, top = bottom;
    for (const Corner& c : polygon) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    std::vector<Corner> piece;
    for (const WorldRect& rect : rects) {
        if (rect.right <= left || rect.left >= right || rect.top <= bottom || rect.bottom >= top) continue;
        // The same order of cuts for every rectangle keeps shared corners identical.
        cutAt(polygon, scratch, true, rect.left, true);
        cutAt(scratch, piece, true, rect.right, false);
        cutAt(piece, scratch, false, rect.bottom, true);
        cutAt(scratch, piece, false, rect.top, false);
        emitPolygon(piece, tint);
    }
}

void SpriteBatch::addRect(unsigned name, const WorldRect& rect, float s0, float t0, float s1, float t1,
                          const Tint& tint) {
    useTexture(name);
    polygon.clear();
    polygon.push_back({rect.left, rect.bottom, s0, t1});
    polygon.push_back({rect.right, rect.bottom, s1, t1});
    polygon.push_back({rect.right, rect.top, s1, t0});
    polygon.push_back({rect.left, rect.top, s0, t0});
    emitPolygon(polygon, tint);
}
