// Population and glass case drawing, read back from a real window.
#include <gtest/gtest.h>

#include <utility>

#include "draw_fixture.h"
#include "sim/glass_case.h"
#include "sim/population.h"
#include "support/plain_drawing.h"

namespace {

// A plain cell: no organelles, no glow, an 8 x 8 square of colour at half opacity.
Cell& addCell(Population& population, float x, float y, float red, float green, float blue) {
    auto cell = std::make_unique<Cell>();
    cell->x = x;
    cell->y = y;
    cell->scale = 1.0f;
    cell->red = red;
    cell->green = green;
    cell->blue = blue;
    population.cells.push_back(std::move(cell));
    // The list holds pointers, so the reference stays good when more cells are added; a test can
    // keep it to set the selection.
    return *population.cells.back();
}

const Rgba black{0, 0, 0, 255};
const Rgba white{255, 255, 255, 255};
const Rgba halfRed{128, 0, 0, 255};
const Rgba halfGreen{0, 128, 0, 255};
// Half of 255 over black gives 128. Covering that by half again leaves 64, so the channel at 128
// tells which cell was drawn last.
const Rgba redOverGreen{128, 64, 0, 255};
const Rgba greenOverRed{64, 128, 0, 255};

TEST_F(PopulationDrawTest, CellsInListOrderWithoutASelection) {
    Population population;
    // The squares span x from -14 to -6 and from -10 to -2, so they overlap between -10 and -6,
    // where -8 is sampled.
    addCell(population, -10.0f, 30.0f, 1, 0, 0);
    addCell(population, -6.0f, 30.0f, 0, 1, 0);

    drawPopulationPlainly(*sprites, population);

    expectColour(-13.0f, 30.0f, halfRed, "first cell alone");
    expectColour(-8.0f, 30.0f, greenOverRed, "the later cell lies on top");
    expectColour(-3.0f, 30.0f, halfGreen, "second cell alone");
    expectColour(-11.0f, 30.0f, halfRed, "no selector without a selection");
    expectColour(-20.0f, 30.0f, black, "nothing else");
    expectStateRestored();
}

TEST_F(PopulationDrawTest, SelectedCellLastWithTheSelectorOverIt) {
    Population population;
    Cell& first = addCell(population, -10.0f, 30.0f, 1, 0, 0);
    addCell(population, -6.0f, 30.0f, 0, 1, 0);
    // The first cell in the list would normally lie underneath; the checks at -7 show that
    // selecting it moves it to the top.
    population.selected = &first;
    population.selectorScale = 14.0f;  // the selector quad is 0.2 x 14 = 2.8 across

    population.selectorAngle = 0.0f;
    drawPopulationPlainly(*sprites, population);
    expectColour(-7.0f, 30.0f, redOverGreen, "the selected cell lies on top");
    expectColour(-10.0f, 30.0f, white, "the selector over the selected cell");
    // Unturned, the selector ends 1.4 from the centre, at x = -8.6, so -8.8 is inside and -8.4
    // outside.
    expectColour(-8.8f, 30.0f, white, "inside the selector");
    expectColour(-8.4f, 30.0f, redOverGreen, "beside the unturned selector");
    expectStateRestored();

    // Cells are half transparent, so without clearing they would blend with the previous drawing.
    glClear(GL_COLOR_BUFFER_BIT);
    population.selectorAngle = 45.0f;
    drawPopulationPlainly(*sprites, population);
    // Turned by 45 degrees, the corner reaches 1.4 * 1.414 = 1.98 along the axis, to about -8.02.
    // The point 1.2 across and 1.2 up, inside before, is now outside.
    expectColour(-8.4f, 30.0f, white, "a corner of the turned selector");
    expectColour(-8.8f, 31.2f, redOverGreen, "beside the turned selector");
    expectStateRestored();
}

TEST_F(PopulationDrawTest, GlassCaseCoversTheFieldAndShowsBothSpecimens) {
    GlassCase glassCase;
    std::unique_ptr<Cell>& specimenA = glassCase.specimenA;
    std::unique_ptr<Cell>& specimenB = glassCase.specimenB;
    specimenA = std::make_unique<Cell>();
    specimenB = std::make_unique<Cell>();
    for (Cell* specimen : {specimenA.get(), specimenB.get()}) {
        specimen->x = 40.0f;
        specimen->scale = 1.2f;  // glow 12 across, body 9.6
        specimen->red = 0.0f;
        specimen->green = 0.0f;
        specimen->blue = 1.0f;
    }
    specimenA->y = 60.0f;
    specimenA->matchesTargetA = true;
    specimenB->y = 15.0f;
    specimenB->matchesTargetB = true;

    drawGlassCasePlainly(*sprites, glassCase);

    // Two points just inside opposite corners and the middle.
    for (const auto& [x, y] : {std::pair{-49.9f, 0.1f}, std::pair{49.9f, 74.9f}, std::pair{0.0f, 37.5f}}) {
        expectColour(x, y, white, "the glass");
    }
    // The glow reaches x = 46 but the body ends at 44.8, so 45.4 shows glow alone.
    expectColour(45.4f, 60.0f, Rgba{255, 255, 77, 255}, "specimen A's yellow glow over the glass");
    expectColour(45.4f, 15.0f, Rgba{255, 130, 130, 255}, "specimen B's red glow over the glass");
    // The values fit a glow covering 0.7 and a body covering 0.6: blue is 0.3 * 255 = 77 in the
    // glow, then 0.4 * 77 + 0.6 * 255 = 184.
    expectColour(40.0f, 60.0f, Rgba{102, 102, 184, 255}, "specimen A's body over its glow");
    expectColour(40.0f, 15.0f, Rgba{102, 52, 205, 255}, "specimen B's body over its glow");
    expectStateRestored();

    // A glass picture that could not be used is left out; the specimens stay.
    glClear(GL_COLOR_BUFFER_BIT);
    sprites->glassLeftOut = true;
    drawGlassCasePlainly(*sprites, glassCase);
    expectColour(0.0f, 37.5f, black, "no glass over the field");
    // The same half-transparent bodies and glows, over black instead of white.
    expectColour(40.0f, 60.0f, Rgba{71, 71, 153, 255}, "specimen A without the glass");
    expectColour(40.0f, 15.0f, Rgba{71, 21, 174, 255}, "specimen B without the glass");
    expectStateRestored();
}

}  // namespace
