// TargetMarks drawing: each glowing cell's symbol, in its target's colour with a dark
// edge so that it reads on the pale lens and on a dark cell alike. Untextured shapes.
#include "render/target_marks_draw.h"

#include <GL/gl.h>

#include <cmath>

#include "render/layout.h"
#include "render/shape_batch.h"
#include "render/sprite_drawing.h"
#include "render/view_region.h"
#include "sim/population.h"
#include "sim/target_marks.h"

namespace {
constexpr float pi = 3.14159265f;
}  // namespace

void drawTargetSymbol(ShapeBatch& shapes, int target, float x, float y, float radius, float stroke) {
    if (target == 0) {
        constexpr int steps = 24;
        // A strip of triangles between the outer and inner circles (WebGL has no quad strips).
        float ring[4 * (steps + 1)];
        for (int i = 0; i <= steps; ++i) {
            const float a = 2.0f * pi * static_cast<float>(i) / steps;
            ring[4 * i] = x + std::cos(a) * radius;
            ring[4 * i + 1] = y + std::sin(a) * radius;
            ring[4 * i + 2] = x + std::cos(a) * (radius - stroke);
            ring[4 * i + 3] = y + std::sin(a) * (radius - stroke);
        }
        shapes.strip(ring, 2 * (steps + 1));
        return;
    }
    // Two bars across the diagonals, each radius long either side and stroke wide.
    const float along = radius * 0.70710678f;        // radius along a diagonal, per axis
    const float across = stroke * 0.5f * 0.70710678f; // half the stroke, per axis
    for (float turn : {1.0f, -1.0f}) {
        const float bar[] = {x - along + turn * across, y - turn * along - across,
                             x + along + turn * across, y + turn * along - across,
                             x + along - turn * across, y + turn * along + across,
                             x - along - turn * across, y - turn * along + across};
        shapes.quad(bar);
    }
}

void drawTargetMarks(ShapeBatch& shapes, const ViewRegion& region, const Population& population) {
    constexpr float outline = TargetMarks::outline;
    const float reach = TargetMarks::symbolRadius + outline;
    bool begun = false;
    for (const auto& cell : population.cells) {
        TargetMarks::Mark mark;
        if (!TargetMarks::markOf(*cell, mark) || mark.alpha <= 0.0f) continue;
        if (!region.mayShow({mark.x - reach, mark.y - reach, mark.x + reach, mark.y + reach})) continue;
        if (!begun) {
            beginBlendedShapes(shapes);
            begun = true;
        }
        glColor4f(0.0f, 0.0f, 0.0f, 0.75f * mark.alpha);
        drawTargetSymbol(shapes, mark.target, mark.x, mark.y, reach, TargetMarks::symbolStroke + 2.0f * outline);
        const Layout::Colour& c = Layout::targetColour[mark.target];
        glColor4f(c.r, c.g, c.b, mark.alpha);
        drawTargetSymbol(shapes, mark.target, mark.x, mark.y, TargetMarks::symbolRadius, TargetMarks::symbolStroke);
    }
    if (begun) endBlendedShapes(shapes);
}
