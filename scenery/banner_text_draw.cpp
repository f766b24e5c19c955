// Banner text in the game's own glyphs (GlyphText), in the current colour.
#include "scenery/banner_text.h"

#include "scenery/gl_profile.h"
#include "scenery/glyph_text.h"

float bannerTextWidth(const std::string& text, float capHeight) { return GlyphText::width(text.c_str(), capHeight); }

void drawBannerText(const std::string& text, float centreX, float baselineY, float capHeight) {
    GlyphText::draw(text.c_str(), centreX - bannerTextWidth(text, capHeight) * 0.5f, baselineY, capHeight,
                    GlProfile::currentColour());
}
