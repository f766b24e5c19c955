// GlyphText: a monospaced grid of glyphs, one quad a character.
#include "render/glyph_text.h"

#include <GL/gl.h>

#include <cstring>

#include "render/png_loader.h"
#include "render/sprite_drawing.h"

namespace {

// The picture's layout, as tools/glyphs.py paints it (pixels).
constexpr int columns = 16;
constexpr int first = 32;   // the character in the first cell
constexpr int last = 127;  // the new stream's symbol (GlyphText::newStreamSymbol)
constexpr float cellWidth = 32.0f;
constexpr float cellHeight = 48.0f;
constexpr float baseline = 36.0f;   // rows from a cell's top
constexpr float capHeight = 26.0f;
constexpr float advance = 21.672f;  // DejaVu Sans Mono Bold at 36 px
constexpr float atlasSide = 512.0f;
constexpr size_t maxNoted = 256;  // texts noted between two clears: more than a frame writes

}  // namespace

void GlyphText::load(const char* file) {
    if (tried) return;
    tried = true;
    texture = pngBind(file, PNG_NOMIPMAP, PNG_ALPHA, nullptr, clampToEdge, GL_LINEAR, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlyphText::unload() {
    if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
    texture = 0;
    tried = false;
}

float GlyphText::width(const char* text, float height) {
    return static_cast<float>(std::strlen(text)) * advance * height / capHeight;
}

void GlyphText::drawInto(SpriteBatch& batch, const char* text, float x, float y, float height,
                         const Tint& colour) const {
    if (texture == 0) return;
    if (height < leastHeight) {
        // Grown about the same middle, so that a text placed centred stays centred.
        x -= (width(text, leastHeight) - width(text, height)) * 0.5f;
        height = leastHeight;
    }
    if (drawn.size() < maxNoted) drawn.emplace_back(text, height);
    const float unit = height / capHeight;  // world units a picture pixel
    const float margin = (cellWidth - advance) * 0.5f;
    float pen = x;
    for (const char* c = text; *c != '\0'; ++c, pen += advance * unit) {
        const int code = static_cast<unsigned char>(*c);
        if (code <= first || code > last) continue;
        const int cell = code - first;
        const float s0 = static_cast<float>(cell % columns) * cellWidth / atlasSide;
        const float t0 = static_cast<float>(cell / columns) * cellHeight / atlasSide;
        batch.addRect(texture, {pen - margin * unit, y - (cellHeight - baseline) * unit,
                                pen + (cellWidth - margin) * unit, y + baseline * unit},
                      s0, t0, s0 + cellWidth / atlasSide, t0 + cellHeight / atlasSide, colour);
    }
}

void GlyphText::draw(SpriteBatch& batch, const char* text, float x, float y, float height, const Tint& colour) const {
    batch.begin();
    drawInto(batch, text, x, y, height, colour);
    batch.end();
}
