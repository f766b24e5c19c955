// Banner text in the game's own glyphs (GlyphText), in the current colour.
#include "render/banner_text.h"

#include "render/gl_profile.h"
#include "render/glyph_text.h"

float bannerTextWidth(const std::string& text, float capHeight) { return GlyphText::width(text.c_str(), capHeight); }

void drawBannerText(const GlyphText& glyphs, SpriteBatch& batch, const std::string& text, float centreX,
                    float baselineY, float capHeight) {
    glyphs.draw(batch, text.c_str(), centreX - bannerTextWidth(text, capHeight) * 0.5f, baselineY, capHeight,
                GlProfile::currentColour());
}
