// Progress drawing: sparkles on bred children close to a target, the bred counters
// and first-child pulses of the glass case's slots, and a selected cell's likeness
// on the plaque. Untextured shapes and the game's glyphs, in world units.
#include "render/progress_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/gl_profile.h"
#include "render/layout.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"
#include "render/target_marks_draw.h"
#include "sim/progress.h"

namespace {

using Layout::Box;
using Layout::Colour;
using Layout::pixelsPerUnit;
using Layout::slotBox;
using Layout::targetColour;
using Layout::worldX;
using Layout::worldY;
constexpr float pi = 3.14159265f;
constexpr float pxUnit = Layout::pixel;
constexpr float counterPlateH = 22.0f;  // the dark plate along the foot of each slot, pixels
static_assert(Layout::targetCount == Progress::targetCount, "a slot for every target");

// The counts' colours: the lower target's red lightened to keep 4.5:1 on the dark plate,
// as the glass picture's own labels do.
constexpr Colour textColour[Progress::targetCount] = {{1.0f, 0.86f, 0.18f}, {1.0f, 0.58f, 0.54f}};
constexpr Colour plaqueColour = {0.075f, 0.10f, 0.12f};
constexpr Colour inkColour = {0.86f, 0.92f, 0.92f};

// Text in the current colour with its baseline's left end at (x, y); height is the
// capitals' height.
void caseText(Renderer& renderer, const std::string& text, float x, float y, float height) {
    renderer.glyphs.draw(renderer.batch, text.c_str(), x, y, height, GlProfile::currentColour());
}

float caseTextWidth(const std::string& text, float height) { return GlyphText::width(text.c_str(), height); }

void colour(const Colour& c, float alpha) { glColor4f(c.r, c.g, c.b, alpha); }

// A four-pointed star of the given radius, as a fan around its centre.
void star(ShapeBatch& shapes, float x, float y, float radius) {
    float corners[2 * 10] = {x, y};
    for (int i = 0; i <= 8; ++i) {
        const float a = pi * 0.25f * static_cast<float>(i);
        const float r = (i % 2 == 0) ? radius : radius * 0.28f;
        corners[2 * (i + 1)] = x + std::cos(a) * r;
        corners[2 * (i + 1) + 1] = y + std::sin(a) * r;
    }
    shapes.fan(corners, 10);
}

}  // namespace

void drawSparkles(ShapeBatch& shapes, const Progress& progress, bool calmMotion) {
    if (progress.sparkles.empty()) return;
    beginBlendedShapes(shapes);
    for (const Progress::Sparkle& s : progress.sparkles) {
        const float f = s.age / Progress::sparkleSeconds;                       // 0 .. 1
        // Calm: a slow rise and fall, in place of a flash that pops in and dies away.
        const float alpha = calmMotion ? std::sin(pi * f) : std::fmin(1.0f, s.age * 8.0f) * (1.0f - f * f);
        const float radius = 5.0f + 2.5f * f;                         // world units from the child
        for (int k = 0; k < 4; ++k) {
            const float turned = calmMotion ? 45.0f : s.age * 140.0f;  // degrees
            const float a = (turned + 90.0f * static_cast<float>(k)) * pi / 180.0f;
            const float twinkle = calmMotion ? 1.0f : 0.75f + 0.25f * std::sin(s.age * 18.0f + static_cast<float>(k) * 1.7f);
            const float size = 1.5f * twinkle;
            const float sx = s.x + std::cos(a) * radius;
            const float sy = s.y + std::sin(a) * radius;
            glColor4f(0.0f, 0.12f, 0.2f, 0.55f * alpha);  // a dark edge, so they show on the pale lens
            star(shapes, sx, sy, size * 1.35f);
            glColor4f(0.80f, 1.0f, 1.0f, alpha);
            star(shapes, sx, sy, size);
        }
        // The symbol of each target the child is close to, rising above it.
        float x = s.x - (s.closeTo[0] && s.closeTo[1] ? 1.6f : 0.0f);
        const float y = s.y + 6.5f + 2.0f * f;
        for (int t = 0; t < Progress::targetCount; ++t) {
            if (!s.closeTo[t]) continue;
            glColor4f(0.0f, 0.0f, 0.0f, 0.6f * alpha);
            drawTargetSymbol(shapes, t, x, y, 1.25f, 0.75f);
            colour(targetColour[t], alpha);
            drawTargetSymbol(shapes, t, x, y, 1.0f, 0.4f);
            x += 3.2f;
        }
    }
    endBlendedShapes(shapes);
}

void drawCase(Renderer& renderer, const Progress& progress, const Cell* selected, const SpeciesGoals& goals,
              const std::string& prompt, bool calmMotion) {
    ShapeBatch& shapes = renderer.shapes;
    beginBlendedShapes(shapes);
    glLineWidth(2.0f);
    for (int t = 0; t < Progress::targetCount; ++t) {
        const Box& b = slotBox[t];
        // The count, right-aligned on the plate at the slot's foot beside its "BRED" label.
        const std::string count = std::to_string(progress.bred[t]);
        const float height = 12.0f * pxUnit;
        const float baseline = worldY(b.y1 - 3.0f - (counterPlateH - height * pixelsPerUnit) * 0.5f);
        const float right = worldX(b.x1 - 12.0f);
        colour(textColour[t], 1.0f);
        caseText(renderer, count, right - caseTextWidth(count, height), baseline, height);

        if (progress.pulseAge[t] >= 0.0f) {
            // Two beats that die away, over the slot's frame.
            const float f = progress.pulseAge[t] / Progress::pulseSeconds;
            const float beat = calmMotion ? 0.5f * (1.0f - f) : std::fabs(std::sin(2.0f * pi * f)) * (1.0f - f);
            const float grow = 4.0f * beat * pxUnit;
            colour(targetColour[t], 0.35f + 0.65f * beat);
            outlineShapeRect(shapes, worldX(b.x0) - grow, worldY(b.y1) - grow, worldX(b.x1) + grow, worldY(b.y0) + grow,
                  (2.0f + 5.0f * beat) * pxUnit);
        }
    }

    // The picture's own labels are written 10 pixels high; raised for a small picture
    // (GlyphText::leastHeight), they are written again over plates of their own.
    constexpr float paintedCapitals = 10.2f;  // pixels: the glass picture's labels
    const float least = renderer.glyphs.leastHeight;
    if (least > paintedCapitals * pxUnit) {
        const char* const names[Progress::targetCount][2] = {{"UPPER TARGET", "UPPER"}, {"LOWER TARGET", "LOWER"}};
        for (int t = 0; t < Progress::targetCount; ++t) {
            const Box& b = slotBox[t];
            const float plateTop = b.y0 + 3.0f, plateBottom = b.y0 + 26.0f;
            colour(plaqueColour, 1.0f);
            fillShapeRect(shapes, worldX(b.x0 + 2.0f), worldY(plateBottom), worldX(b.x1 - 2.0f), worldY(plateTop));
            const float symbolX = b.x0 + 12.0f, textLeft = b.x0 + 24.0f;
            colour(targetColour[t], 1.0f);
            drawTargetSymbol(shapes, t, worldX(symbolX), worldY((plateTop + plateBottom) * 0.5f), 5.0f * pxUnit,
                             2.0f * pxUnit);
            const char* name = caseTextWidth(names[t][0], least) <= worldX(b.x1 - 4.0f) - worldX(textLeft) ? names[t][0]
                                                                                                         : names[t][1];
            colour(textColour[t], 1.0f);
            caseText(renderer, name, worldX(textLeft), worldY((plateTop + plateBottom) * 0.5f) - least * 0.5f, least);
            // "BRED" on the counter plate along the foot, left of the count.
            const float footTop = b.y1 - 25.0f, footBottom = b.y1 - 3.0f;
            colour(plaqueColour, 1.0f);
            fillShapeRect(shapes, worldX(b.x0 + 4.0f), worldY(footBottom), worldX(b.x0 + 90.0f), worldY(footTop));
            colour(textColour[t], 1.0f);
            caseText(renderer, "BRED", worldX(b.x0 + 10.0f), worldY((footTop + footBottom) * 0.5f) - least * 0.5f, least);
        }
        // The plaque's title.
        const Box& p = Layout::plaqueBox;
        colour(plaqueColour, 1.0f);
        fillShapeRect(shapes, worldX(p.x0), worldY(p.y0 - 4.0f), worldX(p.x1), worldY(p.y0 - 34.0f));
        colour(inkColour, 1.0f);
        const float centre = worldX((p.x0 + p.x1) * 0.5f);
        caseText(renderer, "SPECIMENS", centre - caseTextWidth("SPECIMENS", least) * 0.5f,
                 worldY(p.y0 - 19.0f) - least * 0.5f, least);
    }

    if (selected == nullptr && !prompt.empty()) {
        const Box& p = Layout::plaqueBox;
        colour(plaqueColour, 1.0f);
        fillShapeRect(shapes, worldX(p.x0), worldY(p.y1), worldX(p.x1), worldY(p.y0));
        colour(inkColour, 0.5f);
        outlineShapeRect(shapes, worldX(p.x0), worldY(p.y1), worldX(p.x1), worldY(p.y0), pxUnit);
        // Word by word into lines as wide as the plaque allows, centred in it.
        const float letterH = 11.0f * pxUnit;
        const float lineStep = std::max(22.0f, std::max(letterH, renderer.glyphs.leastHeight) / pxUnit * 1.6f);
        const float room = (p.x1 - p.x0 - 16.0f) * pxUnit;
        std::vector<std::string> lines(1);
        size_t from = 0;
        while (from < prompt.size()) {
            size_t end = prompt.find(' ', from);
            if (end == std::string::npos) end = prompt.size();
            const std::string word = prompt.substr(from, end - from);
            const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
            if (!lines.back().empty() && caseTextWidth(longer, std::max(letterH, renderer.glyphs.leastHeight)) > room) {
                lines.push_back(word);
            } else {
                lines.back() = longer;
            }
            from = end + 1;
        }
        const float middle = (p.y0 + p.y1) * 0.5f;
        const float first = middle - lineStep * static_cast<float>(lines.size() - 1) * 0.5f + 5.5f;
        colour(inkColour, 1.0f);
        for (size_t i = 0; i < lines.size(); ++i) {
            const float centre = (p.x0 + p.x1) * 0.5f;
            caseText(renderer, lines[i], worldX(centre) - caseTextWidth(lines[i], letterH) * 0.5f,
                     worldY(first + lineStep * static_cast<float>(i)), letterH);
        }
    }

    if (selected != nullptr) {
        const Box& p = Layout::plaqueBox;
        colour(plaqueColour, 1.0f);
        fillShapeRect(shapes, worldX(p.x0), worldY(p.y1), worldX(p.x1), worldY(p.y0));
        colour(inkColour, 0.5f);
        outlineShapeRect(shapes, worldX(p.x0), worldY(p.y1), worldX(p.x1), worldY(p.y0), pxUnit);

        // Columns: organelles, red, green, blue, shape; a row for each target.
        constexpr float symbolX = 880.0f, firstColumn = 906.0f, columnStep = 19.0f;
        // Every letter at least 10 pixels high at 1024x768, the smallest the game writes.
        const float letterH = 10.0f * pxUnit;
        const float headerY = 334.0f;
        colour(inkColour, 1.0f);
        caseText(renderer, "LIKENESS", worldX(930.0f) - caseTextWidth("LIKENESS", letterH) * 0.5f, worldY(headerY - 8.0f),
                   letterH);
        // Organelles under a little organelle of their colour; the others by letter.
        const char* heads[SpeciesGoals::traitCount] = {"", "R", "G", "B", "S"};
        for (int i = 0; i < SpeciesGoals::traitCount; ++i) {
            const float cx = worldX(firstColumn + columnStep * static_cast<float>(i));
            caseText(renderer, heads[i], cx - caseTextWidth("R", letterH) * 0.5f, worldY(headerY + 16.0f), letterH);
        }
        shapes.flush();  // the shapes so far, under the modelview they were given in
        glPushMatrix();
        glTranslatef(worldX(firstColumn), worldY(headerY + 11.5f), 0.0f);
        glRotatef(40.0f, 0.0f, 0.0f, 1.0f);
        glColor4f(1.0f, 0.55f, 0.42f, 1.0f);
        fillShapeRect(shapes, -4.5f * pxUnit, -2.2f * pxUnit, 4.5f * pxUnit, 2.2f * pxUnit);
        glColor4f(0.45f, 0.12f, 0.10f, 1.0f);
        fillShapeRect(shapes, -2.5f * pxUnit, -0.5f * pxUnit, 2.5f * pxUnit, 0.5f * pxUnit);
        shapes.flush();
        glPopMatrix();
        for (int t = 0; t < Progress::targetCount; ++t) {
            const float rowY = worldY(378.0f + 34.0f * static_cast<float>(t));
            colour(targetColour[t], 1.0f);
            drawTargetSymbol(shapes, t, worldX(symbolX), rowY, 6.5f * pxUnit, 2.2f * pxUnit);
            const uint32_t mask = Progress::likeness(*selected, goals, t);
            const float half = 6.0f * pxUnit;
            for (int i = 0; i < SpeciesGoals::traitCount; ++i) {
                const float cx = worldX(firstColumn + columnStep * static_cast<float>(i));
                if (mask & (1u << i)) {
                    fillShapeRect(shapes, cx - half, rowY - half, cx + half, rowY + half);
                } else {
                    outlineShapeRect(shapes, cx - half, rowY - half, cx + half, rowY + half, 1.6f * pxUnit);
                }
            }
        }
        // The key to the marks, centred under them; left out when the least height for
        // a small picture would not let it fit the plaque.
        colour(inkColour, 0.85f);
        const float smallH = 10.0f * pxUnit;
        const float shownH = std::max(smallH, renderer.glyphs.leastHeight);
        if (caseTextWidth("3 OF 5 FILLED", shownH) <= (p.x1 - p.x0 - 8.0f) * pxUnit) {
            const float centre = worldX((p.x0 + p.x1) * 0.5f);
            caseText(renderer, "3 OF 5 FILLED", centre - caseTextWidth("3 OF 5 FILLED", smallH) * 0.5f, worldY(448.0f),
                     smallH);
            caseText(renderer, "MEANS NEAR", centre - caseTextWidth("MEANS NEAR", smallH) * 0.5f,
                     worldY(448.0f + std::max(16.0f, shownH / pxUnit + 4.0f)), smallH);
        }
    }
    endBlendedShapes(shapes);
}
