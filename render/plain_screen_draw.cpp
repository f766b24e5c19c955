// The plain screen: a dark rectangle with two lines of the game's own text, and no
// other picture.
#include "render/plain_screen.h"

#include <GL/gl.h>

#include <algorithm>

#include "render/glyph_text.h"

namespace {

constexpr float darkColour[3] = {0.05f, 0.08f, 0.12f};   // deep blue-grey
constexpr float textColour[3] = {0.85f, 0.92f, 0.95f};   // pale, far from the dark
constexpr const char* title = "Plasmoria";

// Writes text with its left end at x and its baseline at y, sized to the given width
// (world units).
void writeText(const GlyphText& glyphs, SpriteBatch& batch, const char* text, float x, float y, float width) {
    const float perHeight = GlyphText::width(text, 1.0f);
    if (!(perHeight > 0.0f)) return;
    glyphs.draw(batch, text, x, y, width / perHeight, Tint{textColour[0], textColour[1], textColour[2], 1.0f});
}

}  // namespace

void drawPlainScreen(const GlyphText& glyphs, SpriteBatch& batch, double left, double right, double bottom, double top,
                     const char* prompt) {
    const float x0 = static_cast<float>(std::min(left, right));
    const float x1 = static_cast<float>(std::max(left, right));
    const float y0 = static_cast<float>(std::min(bottom, top));
    const float y1 = static_cast<float>(std::max(bottom, top));
    const float width = x1 - x0;
    const float height = y1 - y0;
    if (!(width > 0.0f && height > 0.0f)) return;  // an empty (or NaN) rectangle shows nothing

    // Without depth, so that the text at the same distance always lands on top.
    glDepthMask(GL_FALSE);
    glColor3fv(darkColour);
    glBegin(GL_QUADS);  // counter-clockwise seen from +z, kept by back-face culling
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
    glDepthMask(GL_TRUE);

    const float centreX = x0 + width * 0.5f;
    const float centreY = y0 + height * 0.5f;
    const float titleWidth = width * 0.5f;
    // Every prompt at the size the title's prompt fills 30 % of the width with.
    const float promptWidth = width * 0.3f * GlyphText::width(prompt, 1.0f) / GlyphText::width(plainTitlePrompt, 1.0f);
    writeText(glyphs, batch, title, centreX - titleWidth * 0.5f, centreY + height * 0.04f, titleWidth);
    writeText(glyphs, batch, prompt, centreX - promptWidth * 0.5f, centreY - height * 0.14f, promptWidth);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
