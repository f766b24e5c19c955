// Backdrop: stretches the background, title or instructions picture over the
// world rectangle.
#include "render/backdrop.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "render/picture_scale.h"
#include "render/plain_screen.h"
#include "render/png_loader.h"
#include "render/sprite_drawing.h"
#include "render/sprite_list.h"
#include "render/sprite_set.h"

namespace {
// The distance between two edges, cut toward zero to whole units. Distances beyond
// the 32-bit range are held at its end, and NaN counts as 0, so the cut stays defined.
int32_t wholeSpan(double from, double to) {
    const double span = from - to;
    if (std::isnan(span)) return 0;
    if (span >= 2147483647.0) return 2147483647;
    if (span <= -2147483647.0) return 2147483647;
    return std::abs(static_cast<int32_t>(span));
}

void drawOpaque(const Backdrop& backdrop, int32_t list) {
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    backdrop.drawSprite(list);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
}  // namespace

void Backdrop::drawSprite(int32_t list) const {
    const Affine2 place = placement();
    glPushMatrix();
    glTranslatef(place.e, place.f, 0.0f);
    glScalef(place.a, place.d, 1.0f);
    callSprite(list);
    glPopMatrix();
}

Affine2 Backdrop::placement() const {
    const double cx = (left + right) * 0.5;
    const double cy = (bottom + top) * 0.5;
    Affine2 place;
    place.translate(static_cast<float>(cx), static_cast<float>(cy))
        .scale(static_cast<float>(wholeSpan(left, right)), static_cast<float>(wholeSpan(top, bottom)));
    return place;
}

namespace {
constexpr const char* backgroundFile = "./images/background.png";
constexpr const char* titleFile = "./images/titlescreen.png";
constexpr const char* instructionsFile = "./images/instructions.png";
// Builds a screen's list when it is missing; a picture that fails marks the screen.
void buildScreen(int32_t& list, int32_t& texture, bool& failed, const std::string& file) {
    if (list >= 0) return;
    PngInfo info;
    buildSpriteList(list, texture, file.c_str(), &info);
    failed = info.width == 0;
}
}  // namespace

void Backdrop::loadScreens() {
    // The background lies under everything in the view: a failed one draws as the
    // plain white quad, the colour the frame is cleared to, and hides nothing.
    buildSpriteList(backgroundList, backgroundTexture, PictureScale::file(backgroundFile, scale).c_str());
    buildScreen(titleList, titleTexture, titleFailed, PictureScale::file(titleFile, scale));
    buildScreen(instructionsList, instructionsTexture, instructionsFailed, PictureScale::file(instructionsFile, scale));
}

// The title first: the set-up shows it before it loads the others.
void Backdrop::loadTitle() { buildScreen(titleList, titleTexture, titleFailed, PictureScale::file(titleFile, scale)); }

void Backdrop::unload() {
    deleteSpriteList(backgroundList, backgroundTexture);
    deleteSpriteList(titleList, titleTexture);
    deleteSpriteList(instructionsList, instructionsTexture);
}

void Backdrop::setBounds(double top, double right, double bottom, double left) {
    this->top = top;
    this->right = right;
    this->bottom = bottom;
    this->left = left;
}

// The screens are opaque: the picture's alpha has no effect on them.
void Backdrop::drawTitle(const GlyphText& glyphs, SpriteBatch& batch) const {
    if (titleFailed) {
        drawPlainScreen(glyphs, batch, left, right, bottom, top, plainTitlePrompt);
    } else {
        drawOpaque(*this, titleList);
    }
}

void Backdrop::drawInstructions(const GlyphText& glyphs, SpriteBatch& batch) const {
    if (instructionsFailed) {
        drawPlainScreen(glyphs, batch, left, right, bottom, top, plainInstructionsPrompt);
    } else {
        drawOpaque(*this, instructionsList);
    }
}
