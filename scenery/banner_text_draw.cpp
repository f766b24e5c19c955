// Banner text in GLUT's proportional stroke font, its strokes thickened to the size
// of the letters on screen.
#include "scenery/banner_text.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace {
constexpr float capitalUnits = 119.05f;   // the stroke font's capital height, in its own units
constexpr float fieldHeight = 75.0f;      // world units the viewport spans from bottom to top
constexpr float strokePerCapital = 0.1f;  // stroke width as a share of the capitals' height

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.c_str()); }
}  // namespace

float bannerTextWidth(const std::string& text, float capHeight) {
    return static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, bytes(text))) * capHeight / capitalUnits;
}

void drawBannerText(const std::string& text, float centreX, float baselineY, float capHeight) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float capPixels = capHeight * static_cast<float>(viewport[3]) / fieldHeight;
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(std::max(1.0f, capPixels * strokePerCapital));
    const float scale = capHeight / capitalUnits;
    glPushMatrix();
    glTranslatef(centreX - bannerTextWidth(text, capHeight) * 0.5f, baselineY, 0.0f);
    glScalef(scale, scale, 1.0f);
    glutStrokeString(GLUT_STROKE_ROMAN, bytes(text));
    glPopMatrix();
    glPopAttrib();
}
