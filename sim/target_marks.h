// TargetMarks: the symbol a glowing newcomer carries beside its glow, so that the two
// glows never differ by colour alone: a ring for the upper target, a cross for the
// lower. It reads cells and changes nothing.
#pragma once

#include "sim/cell.h"

class TargetMarks {
public:
    static constexpr float symbolRadius = 1.2f;  // world units, the coloured symbol's outer radius
    static constexpr float symbolStroke = 0.45f; // world units
    static constexpr float outline = 0.3f;       // world units of dark edge around it

    struct Mark {
        int target = 0;      // 0: the upper target (ring), 1: the lower one (cross)
        float x = 0.0f;      // world units, the symbol's centre
        float y = 0.0f;
        float alpha = 0.0f;  // 0..1, grows in and fades out with the cell
    };

    // The mark of a glowing cell: upright, just outside its body towards the upper
    // right, whatever its heading and shape. False for a cell without a glow. A cell
    // with both flags shows the red glow, so it carries the lower target's cross.
    static bool markOf(const Cell& cell, Mark& mark);
};
