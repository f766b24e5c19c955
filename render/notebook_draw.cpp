// Notebook drawing: the page's plate, the two family trees with their cells at rest on
// pale discs, the closeness plot and the figures. Untextured shapes first, then one
// sprite batch for the cells and the game's glyphs; world units from the page's pixels.
#include "render/notebook_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/cell_draw.h"
#include "render/layout.h"
#include "render/notebook_layout.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"
#include "render/target_marks_draw.h"
#include "sim/breeding_record.h"

namespace {

using Spot = NotebookLayout::Spot;
using Member = BreedingRecord::Member;
using Colour = Layout::Colour;
using Layout::units;
using Layout::worldX;
using Layout::worldY;

constexpr float pi = 3.14159265f;
// A dark plate under light text: over 12:1 for the ink, whatever lies behind the page.
constexpr float plateAlpha = 0.96f;
constexpr Colour plate = {0.035f, 0.06f, 0.075f};
constexpr Colour ink = {0.96f, 0.98f, 0.93f};
constexpr Colour rim = {0.55f, 0.85f, 0.80f};   // the page's edge, the axes, the tree's lines
constexpr Colour rule = {0.20f, 0.30f, 0.32f};  // the plot's grid
constexpr Colour lens = {0.82f, 0.90f, 0.88f};  // the pale water each cell is shown on
// The glows' hues, as the glass case's slots and the marks show them; the lower target's
// text lightened, as on the case's plates.
constexpr const Colour* symbolColour = Layout::targetColour;
static_assert(Layout::targetCount == BreedingRecord::targetCount, "one colour a target");
constexpr Colour textColour[BreedingRecord::targetCount] = {{1.0f, 0.86f, 0.18f}, {1.0f, 0.58f, 0.54f}};
const char* const targetName[BreedingRecord::targetCount] = {"UPPER TARGET", "LOWER TARGET"};
const char* const targetShortName[BreedingRecord::targetCount] = {"UPPER", "LOWER"};

void colour(const Colour& c, float alpha = 1.0f) { glColor4f(c.r, c.g, c.b, alpha); }
Tint tint(const Colour& c) { return {c.r, c.g, c.b, 1.0f}; }

// Shapes in page pixels.
void fillPx(ShapeBatch& shapes, float x0, float y0, float x1, float y1) {
    fillShapeRect(shapes, worldX(x0), worldY(y1), worldX(x1), worldY(y0));
}
void outlinePx(ShapeBatch& shapes, float x0, float y0, float x1, float y1, float t) {
    outlineShapeRect(shapes, worldX(x0), worldY(y1), worldX(x1), worldY(y0), units(t));
}
// A stroke w pixels wide from one point to another, square ends reaching w/2 past them.
void strokePx(ShapeBatch& shapes, float x0, float y0, float x1, float y1, float w) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f) return;
    const float ux = dx / length * w * 0.5f, uy = dy / length * w * 0.5f;  // along, half the width
    const float corners[] = {worldX(x0 - ux + uy), worldY(y0 - uy - ux), worldX(x1 + ux + uy), worldY(y1 + uy - ux),
                             worldX(x1 + ux - uy), worldY(y1 + uy + ux), worldX(x0 - ux - uy), worldY(y0 - uy + ux)};
    shapes.quad(corners);
}
// The same stroke in dashes `dash` pixels long with `gap` between, starting with a dash.
void dashedPx(ShapeBatch& shapes, float x0, float y0, float x1, float y1, float w, float dash, float gap) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A stroke's square ends reach w/2 past its points: each dash is drawn that much short.
    const float end = w * 0.5f;
    for (float from = 0.0f; from < length; from += dash + gap) {
        const float a = std::min(from + end, length), b = std::max(a, std::min(from + dash, length) - end);
        strokePx(shapes, x0 + dx * a / length, y0 + dy * a / length, x0 + dx * b / length, y0 + dy * b / length, w);
    }
}
// A target's line: the upper one whole, the lower one dashed, so that they differ in
// more than colour.
void targetLinePx(ShapeBatch& shapes, int target, float x0, float y0, float x1, float y1) {
    if (target == 0) {
        strokePx(shapes, x0, y0, x1, y1, 3.0f);
    } else {
        dashedPx(shapes, x0, y0, x1, y1, 3.0f, 8.0f, 6.0f);
    }
}
void discPx(ShapeBatch& shapes, float cx, float cy, float radius) {
    constexpr int steps = 32;
    float corners[2 * (steps + 2)] = {worldX(cx), worldY(cy)};
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / steps;
        corners[2 * (i + 1)] = worldX(cx + std::cos(a) * radius);
        corners[2 * (i + 1) + 1] = worldY(cy - std::sin(a) * radius);
    }
    shapes.fan(corners, steps + 2);
}
// A target's symbol with a dark edge, so that it reads over a line of its own colour.
void symbolPx(ShapeBatch& shapes, int target, float cx, float cy, float radius, float stroke) {
    glColor4f(0.0f, 0.0f, 0.0f, 0.8f);
    drawTargetSymbol(shapes, target, worldX(cx), worldY(cy), units(radius + 1.5f), units(stroke + 3.0f));
    colour(symbolColour[target]);
    drawTargetSymbol(shapes, target, worldX(cx), worldY(cy), units(radius), units(stroke));
}

// A text and a cell for the sprite pass.
struct Text {
    std::string text;
    float x, baseline, cap;  // pixels: the left end of the baseline, the capitals' height
    Tint tint;
};
struct CellAt {
    const Member* member;
    Spot spot;
};

// What the sprite pass draws after the shapes, gathered while the shapes are drawn.
struct Queue {
    ShapeBatch& shapes;  // the untextured pass, drawn as the queue fills
    std::vector<Text> texts;
    std::vector<CellAt> cells;
    float leastCap = 0.0f;  // pixels: no text smaller (GlyphText::leastHeight), each kept to its alignment
};

void write(Queue& queue, const std::string& text, float x, float baseline, float cap, const Colour& c) {
    queue.texts.push_back({text, x, baseline, std::max(cap, queue.leastCap), tint(c)});
}
void writeRight(Queue& queue, const std::string& text, float right, float baseline, float cap, const Colour& c) {
    write(queue, text, right - GlyphText::width(text.c_str(), std::max(cap, queue.leastCap)), baseline, cap, c);
}
void writeCentred(Queue& queue, const std::string& text, float centre, float baseline, float cap, const Colour& c) {
    write(queue, text, centre - GlyphText::width(text.c_str(), std::max(cap, queue.leastCap)) * 0.5f, baseline, cap, c);
}

// The cell as it was at its birth, upright and grown, shrunk to fit its disc by the
// modelview, so that its colours keep a grown cell's opacity.
void cellAtRest(SpriteBatch& batch, const BatchedSprites& sprites, const Member& member, const Spot& spot) {
    Cell cell = member.look;  // a copy: no draw, no new serial
    cell.x = 0.0f;
    cell.y = 0.0f;
    cell.heading = 0.0f;
    cell.scale = 1.0f;
    cell.matchesTargetA = false;  // the marks tell nearness; no glow
    cell.matchesTargetB = false;
    // The body is bodySize across and bodySize * shape long before the scale.
    const float reach = CellLook::bodySize * 0.5f * std::max(1.0f, std::fabs(cell.shape));
    const float fit = units(NotebookLayout::nodeRadius - 4.0f) / reach;
    batch.flush();
    glPushMatrix();
    glTranslatef(worldX(spot.x), worldY(spot.y), 0.0f);
    glScalef(fit, fit, 1.0f);
    drawCellInto(batch, sprites, cell);
    batch.flush();
    glPopMatrix();
}

// A node: the pale disc (the cell comes in the sprite pass), its five marks and its
// time of birth, or "STREAM" for a parent the player did not breed.
void node(Queue& queue, int target, const Member* member, const Spot& spot) {
    colour(lens);
    discPx(queue.shapes, spot.x, spot.y, NotebookLayout::nodeRadius);
    if (member == nullptr) {
        // Named by its child but no longer kept (past the record's bound).
        writeCentred(queue, "?", spot.x, spot.y + 5.5f, NotebookLayout::smallText, plate);
        return;
    }
    queue.cells.push_back({member, spot});
    const float half = NotebookLayout::markSide * 0.5f;
    for (int i = 0; i < SpeciesGoals::traitCount; ++i) {
        const Spot m = NotebookLayout::markSpot(spot, i);
        if (member->nearMask[target] & (1u << i)) {
            colour(symbolColour[target]);
            fillPx(queue.shapes, m.x - half, m.y - half, m.x + half, m.y + half);
        } else {
            colour(rim);
            outlinePx(queue.shapes, m.x - half, m.y - half, m.x + half, m.y + half, 1.5f);
        }
    }
    const std::string label = member->playersChild ? "BORN " + NotebookLayout::clock(member->bornAt) : "STREAM";
    writeCentred(queue, label, spot.x, NotebookLayout::labelBaseline(spot), NotebookLayout::smallText, ink);
}

// The lines from a node up to its two forebears' labels, as a family tree draws them.
void joins(Queue& queue, const Spot& from, const Spot& left, const Spot& right) {
    const float top = from.y - NotebookLayout::nodeRadius;
    const float under = NotebookLayout::labelBaseline(left) + 5.0f;
    const float middle = (top + under) * 0.5f;
    colour(rim);
    strokePx(queue.shapes, from.x, top, from.x, middle, 2.0f);
    strokePx(queue.shapes, left.x, middle, right.x, middle, 2.0f);
    strokePx(queue.shapes, left.x, middle, left.x, under, 2.0f);
    strokePx(queue.shapes, right.x, middle, right.x, under, 2.0f);
}

void tree(Queue& queue, const BreedingRecord& record, int t) {
    const float left = NotebookLayout::sectionLeft[t], right = left + NotebookLayout::sectionWidth;
    symbolPx(queue.shapes, t, left + 9.0f, NotebookLayout::headerBaseline - NotebookLayout::headingText * 0.5f, 8.0f, 3.0f);
    write(queue, targetName[t], left + 26.0f, NotebookLayout::headerBaseline, NotebookLayout::headingText, textColour[t]);
    const BreedingRecord::FamilyTree family = record.familyTree(t);
    if (family.child == nullptr) {
        writeCentred(queue, "NO CHILD BRED YET", (left + right) * 0.5f, NotebookLayout::nodeSpot(t, 1, 0).y + 5.0f,
                     NotebookLayout::smallText, ink);
        return;
    }
    const std::string closest = "CLOSEST: " + std::to_string(record.best(t).near) + " OF 5 NEAR";
    writeRight(queue, closest, right, NotebookLayout::headerBaseline, NotebookLayout::smallText, ink);

    const Spot child = NotebookLayout::nodeSpot(t, 0, 0);
    const Spot parents[2] = {NotebookLayout::nodeSpot(t, 1, 0), NotebookLayout::nodeSpot(t, 1, 1)};
    joins(queue, child, parents[0], parents[1]);
    const uint64_t parentSerials[2] = {family.child->parent, family.child->partner};
    for (int p = 0; p < 2; ++p) {
        const Member* parent = family.parents[p];
        if (parent == nullptr && parentSerials[p] == 0) continue;
        if (parent != nullptr && parent->playersChild) {
            joins(queue, parents[p], NotebookLayout::nodeSpot(t, 2, 2 * p), NotebookLayout::nodeSpot(t, 2, 2 * p + 1));
            for (int g = 0; g < 2; ++g) {
                const Member* grandparent = family.grandparents[2 * p + g];
                const uint64_t serial = g == 0 ? parent->parent : parent->partner;
                if (grandparent == nullptr && serial == 0) continue;
                node(queue, t, grandparent, NotebookLayout::nodeSpot(t, 2, 2 * p + g));
            }
        }
        node(queue, t, parent, parents[p]);
    }
    node(queue, t, family.child, child);
}

void plot(Queue& queue, const BreedingRecord& record, double now) {
    const double span = NotebookLayout::plotSpan(now);
    const float l = NotebookLayout::plotLeft, r = NotebookLayout::plotRight, top = NotebookLayout::plotTop,
                bottom = NotebookLayout::plotBottom;
    write(queue, "NEAR TRAITS", 40.0f, top - 14.0f, NotebookLayout::smallText, ink);
    for (int n = 0; n <= SpeciesGoals::traitCount; ++n) {
        const float y = NotebookLayout::plotSpot(0.0, n, span).y;
        colour(rule);
        if (n > 0) strokePx(queue.shapes, l, y, r, y, 1.0f);
        writeRight(queue, std::to_string(n), l - 12.0f, y + NotebookLayout::smallText * 0.5f, NotebookLayout::smallText, ink);
    }
    const int step = NotebookLayout::minuteStep(span);
    for (int minute = 0; minute * 60.0 <= span + 1e-9; minute += step) {
        const float x = NotebookLayout::plotSpot(minute * 60.0, 0.0, span).x;
        colour(rim);
        strokePx(queue.shapes, x, bottom, x, bottom + 6.0f, 2.0f);
        writeCentred(queue, std::to_string(minute), x, NotebookLayout::tickBaseline, NotebookLayout::smallText, ink);
    }
    writeCentred(queue, "PLAY TIME, MINUTES", (l + r) * 0.5f, NotebookLayout::axisTitleBaseline, NotebookLayout::smallText, ink);
    colour(rim);
    strokePx(queue.shapes, l, top - 4.0f, l, bottom, 2.0f);
    strokePx(queue.shapes, l, bottom, r, bottom, 2.0f);

    // The key: each target's line, symbol and name, over the plot's right end.
    float keyX = r;
    const float keyY = top - 14.0f - NotebookLayout::smallText * 0.5f;
    for (int t = BreedingRecord::targetCount - 1; t >= 0; --t) {
        writeRight(queue, targetShortName[t], keyX, top - 14.0f, NotebookLayout::smallText, textColour[t]);
        keyX -= GlyphText::width(targetShortName[t], NotebookLayout::smallText) + 12.0f;
        colour(symbolColour[t]);
        targetLinePx(queue.shapes, t, keyX - 30.0f, keyY, keyX, keyY);
        symbolPx(queue.shapes, t, keyX - 15.0f, keyY, 5.5f, 2.5f);
        keyX -= 30.0f + 24.0f;
    }

    // Each target's best so far as steps, a little apart so that equal lines both show,
    // then its symbol at each child the target's counter counts (close in three traits).
    const std::vector<BreedingRecord::PlotPoint>& points = record.plot();
    for (int t = 0; t < BreedingRecord::targetCount; ++t) {
        const float apart = t == 0 ? -2.0f : 2.0f;
        colour(symbolColour[t]);
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i].bestNear[t] < 0) continue;
            const Spot from = NotebookLayout::plotSpot(points[i].at, points[i].bestNear[t], span);
            const bool last = i + 1 == points.size();
            const Spot to = NotebookLayout::plotSpot(last ? now : points[i + 1].at, points[i].bestNear[t], span);
            targetLinePx(queue.shapes, t, from.x, from.y + apart, to.x, to.y + apart);
            if (!last) {
                const Spot rise = NotebookLayout::plotSpot(points[i + 1].at, points[i + 1].bestNear[t], span);
                targetLinePx(queue.shapes, t, to.x, to.y + apart, rise.x, rise.y + apart);
            }
        }
    }
    for (int t = 0; t < BreedingRecord::targetCount; ++t) {
        const float apart = t == 0 ? -2.0f : 2.0f;
        for (const BreedingRecord::PlotPoint& p : points) {
            if (p.near[t] < SpeciesGoals::closeTraitsForMatch) continue;
            const Spot at = NotebookLayout::plotSpot(p.at, p.bestNear[t], span);
            symbolPx(queue.shapes, t, at.x, at.y + apart, 5.5f, 2.5f);
        }
    }
}

}  // namespace

void drawNotebook(Renderer& renderer, const BreedingRecord& record, double playSeconds, const char* keysLine) {
    using L = NotebookLayout;
    ShapeBatch& shapes = renderer.shapes;
    Queue queue{shapes, {}, {}, renderer.glyphs.leastHeight * Layout::pixelsPerUnit};
    beginBlendedShapes(shapes);
    colour(plate, plateAlpha);
    fillPx(shapes, L::pageLeft, L::pageTop, L::pageRight, L::pageBottom);
    colour(rim);
    outlinePx(shapes, L::pageLeft, L::pageTop, L::pageRight, L::pageBottom, 2.0f);
    write(queue, "LAB NOTEBOOK", 40.0f, L::titleBaseline, L::titleText, ink);
    writeRight(queue, "PLAY TIME " + L::clock(playSeconds), L::plotRight, L::titleBaseline, L::smallText, rim);
    for (int t = 0; t < BreedingRecord::targetCount; ++t) tree(queue, record, t);
    writeCentred(queue, "MARKS: ORGANELLES, RED, GREEN, BLUE, SHAPE.  FILLED: NEAR THE TARGET", 512.0f,
                 L::legendBaseline, L::smallText, ink);
    plot(queue, record, playSeconds);
    write(queue, L::figures(record), 40.0f, L::figuresBaseline, L::headingText, ink);
    if (keysLine[0] != '\0') writeRight(queue, keysLine, L::plotRight, L::figuresBaseline, L::smallText, rim);
    endBlendedShapes(shapes);

    SpriteBatch& batch = renderer.batch;
    batch.begin();
    if (renderer.sprites) {
        for (const CellAt& c : queue.cells) cellAtRest(batch, renderer.sprites->batched, *c.member, c.spot);
    }
    for (const Text& t : queue.texts) {
        renderer.glyphs.drawInto(batch, t.text.c_str(), worldX(t.x), worldY(t.baseline), units(t.cap), t.tint);
    }
    batch.end();
}
