// Title choices drawing: one plate of light text, as the overlay's, low on the title.
#include "render/title_choices_draw.h"

#include <GL/gl.h>

#include <string>

#include "render/banner_text.h"
#include "render/key_list.h"
#include "render/layout.h"
#include "render/renderer.h"
#include "render/sprite_drawing.h"

namespace {
constexpr float capitals = 14.0f;  // pixels
constexpr float baseline = 757.0f;  // pixels from the picture's top, under its prompt
constexpr float margin = 7.0f;      // pixels of plate around the text
}  // namespace

void drawTitleChoices(Renderer& renderer, int speedPercent, bool calmMotion) {
    using namespace Layout;
    const std::string text = std::string(KeyList::speed.caps) + ": speed " + std::to_string(speedPercent) + " %    " +
                             KeyList::calmMotion.caps + ": calm motion " + (calmMotion ? "on" : "off");
    const float width = bannerTextWidth(text, units(capitals)) + units(2.0f * margin);
    const float middle = worldX(512.0f);
    ShapeBatch& shapes = renderer.shapes;
    beginBlendedShapes(shapes);
    glColor4fv(plate);
    fillShapeRect(shapes, middle - width * 0.5f, worldY(baseline + margin), middle + width * 0.5f,
                  worldY(baseline - capitals - margin));
    glColor3fv(ink);
    drawBannerText(renderer.glyphs, renderer.batch, text, middle, worldY(baseline), units(capitals));
    endBlendedShapes(shapes);
}
