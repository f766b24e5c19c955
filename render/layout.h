// Layout: where things lie on the play field and in the glass case, defined once. The
// field spans x -50..50 and y 0..75 world units; the pictures the generators paint
// (tools/layout.py) place the glass case's slots and plaque in window pixels of the
// 1024x768 picture, x from the left and y from the top.
#pragma once

#include "render/affine2.h"

namespace Layout {

// The play field, world units; the camera shows exactly this rectangle.
constexpr float fieldLeft = -50.0f;
constexpr float fieldRight = 50.0f;
constexpr float fieldBottom = 0.0f;
constexpr float fieldTop = 75.0f;

// The picture's pixels a world unit: 1024 across 100 units, 768 up 75.
constexpr float pixelsPerUnit = 10.24f;
constexpr float pixel = 1.0f / pixelsPerUnit;  // one picture pixel in world units

// A picture pixel (x from the left, y from the top) in world units, and a length.
constexpr float worldX(float px) { return px / pixelsPerUnit - 50.0f; }
constexpr float worldY(float py) { return 75.0f - py / pixelsPerUnit; }
constexpr float units(float px) { return px / pixelsPerUnit; }

struct Box {
    float x0, y0, x1, y1;  // picture pixels, y from the top
};
constexpr int targetCount = 2;  // 0: the upper target (ring), 1: the lower (cross)
// The slots' inner frames in the glass case, the upper target's first.
constexpr Box slotBox[targetCount] = {{849.6f, 24.0f, 993.6f, 262.0f}, {849.6f, 496.0f, 993.6f, 734.0f}};
// The plaque between the slots: covers the glass picture's legend, keeps its title.
constexpr Box plaqueBox = {857.0f, 314.0f, 1001.0f, 471.0f};
// The lens, the circle the view mask leaves open (tools/layout.py paints it): its
// middle, where the banners stand, and its radius, picture pixels.
constexpr float lensCentreX = 440.0f;
constexpr float lensCentreY = 384.0f;
constexpr float lensRadius = 376.0f;

struct Colour {
    float r, g, b;
};
// Each target's hue, as its glow, its symbol and its slot show it.
constexpr Colour targetColour[targetCount] = {{1.0f, 0.86f, 0.18f}, {1.0f, 0.36f, 0.32f}};

// The dark plates the game writes on over the field (the finish, the controls' messages),
// their light text and their rim: over 12:1 in luminance whatever lies behind, since the
// plate is all but opaque. RGBA and RGB, for glColor4fv and glColor3fv.
constexpr float plate[4] = {0.035f, 0.06f, 0.075f, 0.94f};
constexpr float ink[3] = {0.96f, 0.98f, 0.93f};
constexpr float rim[3] = {0.55f, 0.85f, 0.80f};

// The unit quad stretched over the field, as the field-size pictures are placed.
inline Affine2 fieldPlacement() {
    Affine2 place;
    place.translate(0.0f, 0.5f * (fieldBottom + fieldTop)).scale(fieldRight - fieldLeft, fieldTop - fieldBottom);
    return place;
}

}  // namespace Layout
