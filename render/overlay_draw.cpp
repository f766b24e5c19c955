// Overlay drawing: dark plates under light text, as the finish banner has, and a
// speaker drawn from shapes, so that the muted state is a symbol and not a colour.
#include "render/overlay_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/banner_text.h"
#include "render/key_list.h"
#include "render/layout.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"

namespace {

using Layout::ink;
using Layout::lensCentreX;
using Layout::lensCentreY;
using Layout::plate;
using Layout::rim;
using Layout::units;
using Layout::worldX;
using Layout::worldY;

constexpr float dim[4] = {0.0f, 0.02f, 0.03f, 0.55f};  // over the lens while paused
constexpr float margin = 24.0f;  // pixels of plate around its text

// The keys list's first lines, the things done with no key.
constexpr GameKey drag{"Drag", "bring two cells together", {0, 0, 0}};
constexpr GameKey click{"Click", "carry a cell, put it down", {0, 0, 0}};

// A dark plate with its rim, world units; leaves the colour at the rim's.
void drawPlate(ShapeBatch& shapes, float x0, float y0, float x1, float y1) {
    glColor4fv(plate);
    fillShapeRect(shapes, x0, y0, x1, y1);
    glColor3fv(rim);
    outlineShapeRect(shapes, x0, y0, x1, y1, units(2.0f));
}

// A plate centred across the lens from baseline-to-baseline lines of the given capitals,
// the first line's baseline at firstBaseline, each next one step pixels lower. Pixels.
struct Line {
    std::string text;
    float capitals;
};
void plateWithLines(Renderer& renderer, const std::vector<Line>& lines, float firstBaseline, float step) {
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, bannerTextWidth(line.text, units(line.capitals)));
    const float width = widest + units(2.0f * margin);
    const float x0 = worldX(lensCentreX) - width * 0.5f, x1 = x0 + width;
    const float lastBaseline = firstBaseline + step * static_cast<float>(lines.size() - 1);
    const float y1 = worldY(firstBaseline - lines.front().capitals - margin * 0.75f);
    const float y0 = worldY(lastBaseline + margin);
    drawPlate(renderer.shapes, x0, y0, x1, y1);
    glColor3fv(ink);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float baseline = firstBaseline + step * static_cast<float>(i);
        drawBannerText(renderer.glyphs, renderer.batch, lines[i].text, worldX(lensCentreX), worldY(baseline),
                       units(lines[i].capitals));
    }
}

// The lens darkened, so that the stopped stream reads as stopped.
void dimLens(ShapeBatch& shapes) {
    constexpr int segments = 96;
    float fan[2 * (segments + 2)];  // the middle, then the rim all the way round
    const float cx = worldX(lensCentreX), cy = worldY(lensCentreY), radius = units(Layout::lensRadius);
    fan[0] = cx;
    fan[1] = cy;
    for (int i = 0; i <= segments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / segments;
        fan[2 + 2 * i] = cx + radius * std::cos(angle);
        fan[3 + 2 * i] = cy + radius * std::sin(angle);
    }
    glColor4fv(dim);
    shapes.fan(fan, segments + 2);
}

// A speaker with a cross beside it, on a plate in the field's lower left corner.
void mutedSpeaker(ShapeBatch& shapes) {
    const float left = 14.0f, top = 716.0f, right = 74.0f, bottom = 756.0f;  // pixels
    drawPlate(shapes, worldX(left), worldY(bottom), worldX(right), worldY(top));
    glColor3fv(ink);
    const float midY = (top + bottom) * 0.5f;
    fillShapeRect(shapes, worldX(22.0f), worldY(midY + 6.0f), worldX(30.0f), worldY(midY - 6.0f));
    const float cone[8] = {worldX(30.0f), worldY(midY - 6.0f), worldX(30.0f), worldY(midY + 6.0f),
                           worldX(42.0f), worldY(midY + 14.0f), worldX(42.0f), worldY(midY - 14.0f)};
    shapes.quad(cone);
    // The cross: two bars, each a quad from corner to corner of a 14 pixel square.
    const float cx = 57.0f, half = 7.0f, thick = 2.0f;
    const float down[8] = {worldX(cx - half - thick), worldY(midY - half), worldX(cx - half + thick), worldY(midY - half),
                           worldX(cx + half + thick), worldY(midY + half), worldX(cx + half - thick), worldY(midY + half)};
    const float up[8] = {worldX(cx - half - thick), worldY(midY + half), worldX(cx - half + thick), worldY(midY + half),
                         worldX(cx + half + thick), worldY(midY - half), worldX(cx + half - thick), worldY(midY - half)};
    shapes.quad(down);
    shapes.quad(up);
}

// A small plate in the field's lower left corner, beside the speaker when it shows.
void cornerLine(Renderer& renderer, const std::string& text, bool afterSpeaker) {
    constexpr float capitals = 14.0f, top = 716.0f, bottom = 756.0f;  // pixels
    const float left = afterSpeaker ? 84.0f : 14.0f;
    const float width = bannerTextWidth(text, units(capitals)) + units(24.0f);
    drawPlate(renderer.shapes, worldX(left), worldY(bottom), worldX(left) + width, worldY(top));
    glColor3fv(ink);
    drawBannerText(renderer.glyphs, renderer.batch, text, worldX(left) + width * 0.5f,
                   worldY((top + bottom) * 0.5f + capitals * 0.5f), units(capitals));
}

// A line on its own plate, its left end at left and its baseline at baseline (pixels).
void platedLine(Renderer& renderer, const std::string& text, float left, float baseline, float capitals) {
    const float pad = 8.0f;  // pixels
    const float width = bannerTextWidth(text, units(capitals));
    const float x0 = worldX(left);
    drawPlate(renderer.shapes, x0, worldY(baseline + pad), x0 + width + units(2.0f * pad),
              worldY(baseline - capitals - pad));
    glColor3fv(ink);
    drawBannerText(renderer.glyphs, renderer.batch, text, x0 + units(pad) + width * 0.5f, worldY(baseline),
                   units(capitals));
}

// A pointing hand, its fingertip at (x, y) world units: the replay's player pointing.
void hand(ShapeBatch& shapes, float x, float y) {
    // Pixel boxes from the fingertip: the finger, the palm, the folded fingers and the
    // thumb; x to the right, y down.
    struct Part {
        float x0, y0, x1, y1;
    };
    constexpr Part parts[] = {{-3, 0, 3, 16}, {-6, 12, 12, 30}, {3, 11, 7, 16}, {7, 12, 12, 17}, {-11, 15, -6, 25}};
    const auto box = [&](const Part& p, float grow) {
        fillShapeRect(shapes, x + units(p.x0 - grow), y - units(p.y1 + grow), x + units(p.x1 + grow),
                      y - units(p.y0 - grow));
    };
    glColor4f(plate[0], plate[1], plate[2], 1.0f);
    for (const Part& p : parts) box(p, 2.0f);
    glColor3fv(ink);
    for (const Part& p : parts) box(p, 0.0f);
}

void keyList(Renderer& renderer, bool escapePauses) {
    constexpr float capitals = 16.0f, step = 34.0f, titleCapitals = 24.0f;  // pixels
    // The drag and the click, then every key the game answers.
    std::vector<const GameKey*> keys{&drag, &click};
    for (const GameKey* key : KeyList::listed) keys.push_back(key == &KeyList::quit && escapePauses ? &KeyList::closeOrPause : key);
    const int count = static_cast<int>(keys.size());
    // Two columns: the keys right-aligned against a gap, what they do left-aligned after it.
    float keyWidth = 0.0f, doesWidth = 0.0f;
    for (const GameKey* key : keys) {
        keyWidth = std::max(keyWidth, bannerTextWidth(key->caps, units(capitals)));
        doesWidth = std::max(doesWidth, bannerTextWidth(key->does, units(capitals)));
    }
    const float gap = units(24.0f);
    const float width = keyWidth + gap + doesWidth + units(2.0f * margin);
    const float x0 = worldX(lensCentreX) - width * 0.5f, x1 = x0 + width;
    const float titleBaseline = 230.0f;
    const float firstBaseline = titleBaseline + 50.0f;
    const float lastBaseline = firstBaseline + step * (count - 1);
    const float y1 = worldY(titleBaseline - titleCapitals - margin), y0 = worldY(lastBaseline + margin);
    drawPlate(renderer.shapes, x0, y0, x1, y1);
    glColor3fv(ink);
    drawBannerText(renderer.glyphs, renderer.batch, "Keys", worldX(lensCentreX), worldY(titleBaseline),
                   units(titleCapitals));
    const float column = x0 + units(margin) + keyWidth;
    for (int i = 0; i < count; ++i) {
        const float baseline = worldY(firstBaseline + step * static_cast<float>(i));
        const GameKey& key = *keys[static_cast<size_t>(i)];
        const float keyW = bannerTextWidth(key.caps, units(capitals));
        glColor3fv(rim);
        drawBannerText(renderer.glyphs, renderer.batch, key.caps, column - keyW * 0.5f, baseline, units(capitals));
        glColor3fv(ink);
        const float doesW = bannerTextWidth(key.does, units(capitals));
        drawBannerText(renderer.glyphs, renderer.batch, key.does, column + gap + doesW * 0.5f, baseline,
                       units(capitals));
    }
}

}  // namespace

void drawOverlay(Renderer& renderer, const Overlay& overlay) {
    const bool anything = overlay.paused || overlay.muted || overlay.keysShown || !overlay.message.empty() ||
                          !overlay.asking.empty() || !overlay.offer.empty() || !overlay.speed.empty() ||
                          !overlay.stream.empty() || overlay.hand;
    if (!anything) return;
    ShapeBatch& shapes = renderer.shapes;
    beginBlendedShapes(shapes);
    if (overlay.paused) dimLens(shapes);
    if (overlay.hand) hand(shapes, overlay.handX, overlay.handY);
    if (overlay.muted) mutedSpeaker(shapes);
    if (!overlay.speed.empty()) cornerLine(renderer, overlay.speed, overlay.muted);
    if (overlay.keysShown) {
        keyList(renderer, overlay.escapePauses);
    } else if (overlay.paused) {
        plateWithLines(renderer, {{"Paused", 30.0f}, {overlay.playOn, 16.0f}}, 372.0f, 40.0f);
    } else if (!overlay.message.empty()) {
        std::vector<Line> lines{{overlay.message, 26.0f}};
        if (!overlay.hint.empty()) lines.push_back({overlay.hint, 16.0f});
        plateWithLines(renderer, lines, 372.0f, 40.0f);
    }
    // The offer lies low in the lens, out of play's way, and only while nothing else speaks.
    if (!overlay.offer.empty() && !overlay.keysShown && !overlay.paused && overlay.message.empty()) {
        plateWithLines(renderer, {{overlay.offer, 16.0f}}, 672.0f, 0.0f);
    }
    if (!overlay.asking.empty()) plateWithLines(renderer, {{overlay.asking, 18.0f}}, 96.0f, 0.0f);
    if (!overlay.stream.empty()) platedLine(renderer, overlay.stream, 14.0f, 40.0f, 14.0f);
    endBlendedShapes(shapes);
}

void drawTitleLine(Renderer& renderer, const std::string& line) {
    if (line.empty()) return;
    ShapeBatch& shapes = renderer.shapes;
    beginBlendedShapes(shapes);
    // Below the title picture's own prompt, across the middle.
    const float capitals = 12.0f;
    const float width = bannerTextWidth(line, units(capitals)) / Layout::pixel;  // pixels
    platedLine(renderer, line, 512.0f - width * 0.5f - 8.0f, 754.0f, capitals);
    endBlendedShapes(shapes);
}
