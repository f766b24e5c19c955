// Backdrop: stretches the background, title or instructions picture over the
// world rectangle.
#include "scenery/backdrop.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "scenery/plain_screen.h"
#include "scenery/png_loader.h"
#include "scenery/sprite_drawing.h"
#include "scenery/sprite_set.h"
#include "scenery/view_region.h"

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

// Draws a sprite over the rectangle: whole units, centred on it, upright whatever
// the order of the edges.
void placeAndCall(const Backdrop& backdrop, int32_t list) {
    const double cx = (backdrop.left + backdrop.right) * 0.5;
    const double cy = (backdrop.bottom + backdrop.top) * 0.5;
    const int32_t width = wholeSpan(backdrop.left, backdrop.right);
    const int32_t height = wholeSpan(backdrop.top, backdrop.bottom);
    glPushMatrix();
    glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
    glScalef(static_cast<float>(width), static_cast<float>(height), 1.0f);
    callSprite(list);
    glPopMatrix();
}

void drawOpaque(const Backdrop& backdrop, int32_t list) {
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    placeAndCall(backdrop, list);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
}  // namespace

Backdrop& Backdrop::instance() {
    static Backdrop backdrop;  // lives until the process ends
    return backdrop;
}

namespace {
constexpr const char* backgroundFile = "./images/background.png";
constexpr const char* titleFile = "./images/titlescreen.png";
constexpr const char* instructionsFile = "./images/instructions.png";
// Builds a screen's list when it is missing; a picture that fails marks the screen.
void buildScreen(int32_t& list, bool& failed, const char* file) {
    if (list >= 0) return;
    int32_t texture = -1;
    PngInfo info;
    buildSpriteList(list, texture, file, &info);
    failed = info.width == 0;
}
}  // namespace

void Backdrop::loadScreens() {
    // The background lies under everything in the view: a failed one draws as the
    // plain white quad, the colour the frame is cleared to, and hides nothing.
    int32_t backgroundTexture = -1;
    buildSpriteList(backgroundList, backgroundTexture, backgroundFile);
    buildScreen(titleList, titleFailed, titleFile);
    buildScreen(instructionsList, instructionsFailed, instructionsFile);
}

// The title first: the set-up shows it before it loads the others.
void Backdrop::loadTitle() { buildScreen(titleList, titleFailed, titleFile); }

void Backdrop::setBounds(double top, double right, double bottom, double left) {
    this->top = top;
    this->right = right;
    this->bottom = bottom;
    this->left = left;
}

void Backdrop::drawBackground() const {
    beginBlendedSprites();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Only over the part of the field where the stencil lets it show.
    drawWithin(ViewRegion::instance().coverOfPart(), [this] { placeAndCall(*this, backgroundList); });
    endBlendedSprites();
}

// The screens are opaque: the picture's alpha has no effect on them.
void Backdrop::drawTitle() const {
    if (titleFailed) {
        drawPlainScreen(left, right, bottom, top);
    } else {
        drawOpaque(*this, titleList);
    }
}

void Backdrop::drawInstructions() const {
    if (instructionsFailed) {
        drawPlainScreen(left, right, bottom, top);
    } else {
        drawOpaque(*this, instructionsList);
    }
}
