// Finish drawing: the banner over the field and the done plates in the glass case's
// slots. Untextured shapes and banner text, in world units.
#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "sim/finish.h"
#include "render/banner_text.h"
#include "render/shape_batch.h"
#include "render/sprite_drawing.h"

namespace {

// The glass picture's layout in window pixels (x from the left, y from the top), as the
// generators paint it (tools/layout.py); the window shows 10.24 pixels a world unit.
constexpr float pixelsPerUnit = 10.24f;
float worldX(float px) { return px / pixelsPerUnit - 50.0f; }
float worldY(float py) { return 75.0f - py / pixelsPerUnit; }
float units(float px) { return px / pixelsPerUnit; }

constexpr float lensCentreX = 440.0f;  // pixels: the banner stands over the lens's middle
constexpr float bannerBaseline = 300.0f;
constexpr float bannerCapitals = 30.0f;           // pixels, at 1024 x 768
constexpr float slotLeft[2] = {849.6f, 849.6f};  // the slots' inner frames, as in progress_draw.cpp
constexpr float slotRight = 993.6f;
constexpr float slotTop[2] = {24.0f, 496.0f};
constexpr float plateBelowSlotTop = 32.0f;  // pixels: clear of the slot's name label
constexpr float plateHeight = 28.0f;

// Dark plates under light text: over 12:1 in luminance, whatever lies behind, since the
// plate is all but opaque.
constexpr float plate[4] = {0.035f, 0.06f, 0.075f, 0.94f};
constexpr float ink[3] = {0.96f, 0.98f, 0.93f};
constexpr float rim[3] = {0.55f, 0.85f, 0.80f};
constexpr float targetColour[2][3] = {{1.0f, 0.86f, 0.18f}, {1.0f, 0.36f, 0.32f}};

// A bar from (x, y) of the given length and thickness, turned by degrees.
void bar(float x, float y, float length, float thickness, float degrees) {
    ShapeBatch& shapes = ShapeBatch::instance();
    shapes.flush();  // the shapes so far, under the modelview they were given in
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
    fillShapeRect(-thickness * 0.5f, -thickness * 0.5f, length, thickness * 0.5f);
    shapes.flush();
    glPopMatrix();
}

}  // namespace

void Finish::drawBanner() const {
    if (!bannerShowing()) return;
    // In quickly, out slowly; steady for nearly all of its time, so it reads at full contrast.
    const float alpha = std::clamp(std::min(bannerAge / 0.25f, (bannerSeconds - bannerAge) / 0.5f), 0.0f, 1.0f);
    const std::string text = bannerText();
    const float cap = units(bannerCapitals);
    const float width = bannerTextWidth(text, cap) + units(2.0f * 30.0f);
    const float x0 = worldX(lensCentreX) - width * 0.5f, x1 = x0 + width;
    const float baseline = worldY(bannerBaseline);
    const float y0 = baseline - units(22.0f), y1 = baseline + cap + units(20.0f);  // room for descenders

    beginBlendedShapes();
    glColor4f(plate[0], plate[1], plate[2], plate[3] * alpha);
    fillShapeRect(x0, y0, x1, y1);
    glColor4f(rim[0], rim[1], rim[2], alpha);
    outlineShapeRect(x0, y0, x1, y1, units(2.0f));
    glColor4f(ink[0], ink[1], ink[2], alpha);
    drawBannerText(text, worldX(lensCentreX), baseline, cap);
    endBlendedShapes();
}

void Finish::drawDoneSlots() const {
    if (!done()) return;
    beginBlendedShapes();
    for (int t = 0; t < 2; ++t) {
        const float x0 = worldX(slotLeft[t] + 10.0f), x1 = worldX(slotRight - 10.0f);
        const float top = slotTop[t] + plateBelowSlotTop;
        const float y1 = worldY(top), y0 = worldY(top + plateHeight);
        glColor4fv(plate);
        fillShapeRect(x0, y0, x1, y1);
        glColor3fv(targetColour[t]);
        outlineShapeRect(x0, y0, x1, y1, units(2.0f));

        // A check mark in the target's colour, then the word.
        const float cx = worldX(slotLeft[t] + 34.0f), cy = worldY(top + plateHeight * 0.5f);
        const float foot[2] = {cx - units(2.5f), cy - units(6.5f)};
        bar(foot[0], foot[1], units(9.0f), units(3.5f), 132.0f);
        bar(foot[0], foot[1], units(17.0f), units(3.5f), 51.0f);
        glColor3fv(ink);
        drawBannerText("DONE", worldX((slotLeft[t] + slotRight) * 0.5f + 12.0f), worldY(top + 21.0f), units(14.0f));
    }
    endBlendedShapes();
}
