// ShapeBatch: shapes split into separate triangles, so that one array holds any mix.
// A convex shape split along either diagonal covers the same pixels, each once.
#include "render/shape_batch.h"

#include <GL/gl.h>

#include "render/gl_profile.h"

void ShapeBatch::startGathering(bool on) {
    flush();
    gathering_ = on;
}

void ShapeBatch::drawAtOnce(unsigned mode, const float* xy, int corners) {
    glBegin(mode);
    for (int i = 0; i < corners; ++i) glVertex2f(xy[2 * i], xy[2 * i + 1]);
    glEnd();
}

void ShapeBatch::triangle(const float* p, const float* q, const float* r, const Tint& c) {
    for (const float* corner : {p, q, r}) vertices.push_back({corner[0], corner[1], c.r, c.g, c.b, c.a});
}

void ShapeBatch::quad(const float* xy) {
    if (!gathering_) {
        drawAtOnce(GL_QUADS, xy, 4);
        return;
    }
    const Tint colour = GlProfile::currentColour();
    triangle(xy, xy + 2, xy + 4, colour);
    triangle(xy, xy + 4, xy + 6, colour);
}

void ShapeBatch::fan(const float* xy, int corners) {
    if (!gathering_) {
        drawAtOnce(GL_TRIANGLE_FAN, xy, corners);
        return;
    }
    const Tint colour = GlProfile::currentColour();
    for (int i = 1; i + 1 < corners; ++i) triangle(xy, xy + 2 * i, xy + 2 * (i + 1), colour);
}

void ShapeBatch::strip(const float* xy, int corners) {
    if (!gathering_) {
        drawAtOnce(GL_TRIANGLE_STRIP, xy, corners);
        return;
    }
    const Tint colour = GlProfile::currentColour();
    // Every other triangle turned round, as the GL turns a strip's.
    for (int i = 0; i + 2 < corners; ++i) {
        if (i % 2 == 0) {
            triangle(xy + 2 * i, xy + 2 * (i + 1), xy + 2 * (i + 2), colour);
        } else {
            triangle(xy + 2 * (i + 1), xy + 2 * i, xy + 2 * (i + 2), colour);
        }
    }
}

void ShapeBatch::flush() {
    if (vertices.empty()) return;
    // A colour array leaves the current colour undefined; the caller's is put back.
    const Tint colour = GlProfile::currentColour();
    const Vertex* first = vertices.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &first->x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &first->r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    ++draws;
    vertices.clear();
}
