// GlyphText: the game's own text, from a glyph atlas picture (images/glyphs.png, made by
// tools/glyphs.py from DejaVu Sans Mono Bold), laid out on one line and drawn through
// the sprite batch in world units; nothing of GLUT's fonts, so it draws on every GL.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "render/sprite_batch.h"

class GlyphText {
public:
    // Loads the atlas once (later calls do nothing); a picture that cannot be loaded is
    // named on stderr and the text is then left out. Needs a GL context.
    void load(const char* file = "images/glyphs.png");
    // Deletes the atlas's texture, so that the next load reads a picture again (the
    // 2x atlas has the same layout over twice the texels). Needs the GL context.
    void unload();

    // Writes text with its baseline's left end at (x, y) and its capitals height world
    // units tall (at least leastHeight), in the colour; characters outside printable ASCII, other than the new
    // stream's symbol (Overlay::newStreamSymbol, in the atlas's cell after them), leave a space.
    // Draws through the batch on its own, saving and restoring the GL state it changes.
    void draw(SpriteBatch& batch, const char* text, float x, float y, float height, const Tint& colour) const;
    // The same into a batch that has begun.
    void drawInto(SpriteBatch& batch, const char* text, float x, float y, float height, const Tint& colour) const;
    // World units from the first character's pen position to the last one's advance.
    static float width(const char* text, float height);

    // The least capitals' height any text is drawn at, world units: on a small picture
    // (a phone) the platform raises it so that every text stays readable. A text asked
    // for smaller is drawn at this height about the same middle.
    float leastHeight = 0.0f;
    // The texts drawn since the last clear and their capitals' height as drawn, world
    // units: what the page's tests read to check that every text is readable.
    mutable std::vector<std::pair<std::string, float>> drawn;

private:
    unsigned texture = 0;
    bool tried = false;
};
