// Finish drawing: the banner over the field and the done plates in the glass case's
// slots. Untextured shapes and banner text, in world units.
#include "render/finish_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "render/banner_text.h"
#include "render/layout.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"
#include "sim/finish.h"

namespace {

using Layout::ink;
using Layout::lensCentreX;
using Layout::plate;
using Layout::rim;
using Layout::slotBox;
using Layout::units;
using Layout::worldX;
using Layout::worldY;
constexpr float bannerBaseline = 300.0f;  // pixels, from the top
constexpr float bannerCapitals = 30.0f;   // pixels, at 1024 x 768
// The best time under the banner, and under that the line offering the lab notebook and
// a new stream (in the words of the input in use): their baselines below the banner's,
// their capitals.
constexpr float bestBelow = 40.0f;      // pixels from the banner's baseline down to the best's
constexpr float bestCapitals = 18.0f;   // pixels
constexpr float offerBelow = 74.0f;     // pixels from the banner's baseline down to the offer's
constexpr float offerBelowAlone = 40.0f;  // the same without a best line (before the best is known)
constexpr float offerCapitals = 14.0f;  // pixels
constexpr float shareStep = 26.0f;      // pixels from the offer's baseline down to the share line's
constexpr float plateBelowSlotTop = 32.0f;  // pixels: clear of the slot's name label
constexpr float plateHeight = 28.0f;


// A bar from (x, y) of the given length and thickness, turned by degrees.
void bar(ShapeBatch& shapes, float x, float y, float length, float thickness, float degrees) {
    shapes.flush();  // the shapes so far, under the modelview they were given in
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
    fillShapeRect(shapes, -thickness * 0.5f, -thickness * 0.5f, length, thickness * 0.5f);
    shapes.flush();
    glPopMatrix();
}

}  // namespace

void drawFinishBanner(Renderer& renderer, const Finish& finish, const std::string& best, const std::string& offer,
                      const std::string& share) {
    if (!finish.bannerShowing()) return;
    ShapeBatch& shapes = renderer.shapes;
    // In quickly, out slowly; steady for nearly all of its time, so it reads at full contrast.
    const float age = finish.bannerAge;
    const float alpha = std::clamp(std::min(age / 0.25f, (Finish::bannerSeconds - age) / 0.5f), 0.0f, 1.0f);
    const std::string text = finish.bannerText();
    const float cap = units(bannerCapitals);
    // As wide as its widest line: a best not kept says why, at some length.
    const float widest = std::max({bannerTextWidth(text, cap), bannerTextWidth(best, units(bestCapitals)),
                                   bannerTextWidth(offer, units(offerCapitals)),
                                   bannerTextWidth(share, units(offerCapitals))});
    const float width = widest + units(2.0f * 30.0f);
    const float x0 = worldX(lensCentreX) - width * 0.5f, x1 = x0 + width;
    const float baseline = worldY(bannerBaseline);
    // Room for descenders under the banner's line, and for the offer under that.
    const float below = best.empty() ? offerBelowAlone : offerBelow;
    const float shareBelow = below + shareStep;
    const float y0 = baseline - units((share.empty() ? below : shareBelow) + 16.0f), y1 = baseline + cap + units(20.0f);

    beginBlendedShapes(shapes);
    glColor4f(plate[0], plate[1], plate[2], plate[3] * alpha);
    fillShapeRect(shapes, x0, y0, x1, y1);
    glColor4f(rim[0], rim[1], rim[2], alpha);
    outlineShapeRect(shapes, x0, y0, x1, y1, units(2.0f));
    glColor4f(ink[0], ink[1], ink[2], alpha);
    drawBannerText(renderer.glyphs, renderer.batch, text, worldX(lensCentreX), baseline, cap);
    if (!best.empty()) {
        drawBannerText(renderer.glyphs, renderer.batch, best, worldX(lensCentreX), baseline - units(bestBelow),
                       units(bestCapitals));
    }
    drawBannerText(renderer.glyphs, renderer.batch, offer, worldX(lensCentreX), baseline - units(below),
                   units(offerCapitals));
    if (!share.empty()) {
        drawBannerText(renderer.glyphs, renderer.batch, share, worldX(lensCentreX), baseline - units(shareBelow),
                       units(offerCapitals));
    }
    endBlendedShapes(shapes);
}

void drawDoneSlots(Renderer& renderer, const Finish& finish) {
    if (!finish.done()) return;
    ShapeBatch& shapes = renderer.shapes;
    beginBlendedShapes(shapes);
    for (int t = 0; t < Layout::targetCount; ++t) {
        const Layout::Box& slot = slotBox[t];
        const float x0 = worldX(slot.x0 + 10.0f), x1 = worldX(slot.x1 - 10.0f);
        const float top = slot.y0 + plateBelowSlotTop;
        const float y1 = worldY(top), y0 = worldY(top + plateHeight);
        glColor4fv(plate);
        fillShapeRect(shapes, x0, y0, x1, y1);
        const Layout::Colour& hue = Layout::targetColour[t];
        glColor3f(hue.r, hue.g, hue.b);
        outlineShapeRect(shapes, x0, y0, x1, y1, units(2.0f));

        // A check mark in the target's colour, then the word.
        const float cx = worldX(slot.x0 + 34.0f), cy = worldY(top + plateHeight * 0.5f);
        const float foot[2] = {cx - units(2.5f), cy - units(6.5f)};
        bar(shapes, foot[0], foot[1], units(9.0f), units(3.5f), 132.0f);
        bar(shapes, foot[0], foot[1], units(17.0f), units(3.5f), 51.0f);
        glColor3fv(ink);
        drawBannerText(renderer.glyphs, renderer.batch, "DONE", worldX((slot.x0 + slot.x1) * 0.5f + 12.0f),
                       worldY(top + 21.0f), units(14.0f));
    }
    endBlendedShapes(shapes);
}
