// Banner text: a line of large text over the play field (the finish, the done plates),
// written in one place so that how letters are drawn can change without its callers.
#pragma once

#include <string>

class GlyphText;
class SpriteBatch;

// World units across text whose capitals are capHeight world units high.
float bannerTextWidth(const std::string& text, float capHeight);
// Draws text in the current colour, centred on centreX with its baseline at baselineY,
// capitals capHeight high (world units; the play field is 75 high). Needs a GL context;
// leaves the GL state as it found it.
void drawBannerText(const GlyphText& glyphs, SpriteBatch& batch, const std::string& text, float centreX,
                    float baselineY, float capHeight);
