// The plain screen: a dark rectangle with two lines of stroke text, no pictures at all.
#include "scenery/plain_screen.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace {

constexpr float darkColour[3] = {0.05f, 0.08f, 0.12f};   // deep blue-grey
constexpr float textColour[3] = {0.85f, 0.92f, 0.95f};   // pale, far from the dark
constexpr const char* title = "Plasmoria";
constexpr const char* prompt = "click to continue";

// Writes text with its left end at x and its baseline at y, stretched to the given
// width (world units); lineWidth in pixels.
void strokeText(const char* text, float x, float y, float width, float lineWidth) {
    const auto* chars = reinterpret_cast<const unsigned char*>(text);
    const float length = static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, chars));  // font units
    if (!(length > 0.0f)) return;
    const float scale = width / length;
    glLineWidth(lineWidth);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, 1.0f);
    glutStrokeString(GLUT_STROKE_ROMAN, chars);
    glPopMatrix();
}

}  // namespace

void drawPlainScreen(double left, double right, double bottom, double top) {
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

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glColor3fv(textColour);
    const float centreX = x0 + width * 0.5f;
    const float centreY = y0 + height * 0.5f;
    const float titleWidth = width * 0.5f;
    const float promptWidth = width * 0.3f;
    strokeText(title, centreX - titleWidth * 0.5f, centreY + height * 0.04f, titleWidth, 4.0f);
    strokeText(prompt, centreX - promptWidth * 0.5f, centreY - height * 0.14f, promptWidth, 2.0f);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
