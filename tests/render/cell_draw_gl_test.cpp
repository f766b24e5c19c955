// Drawing a cell in a real window with stand-in sprites whose shapes are
// known: the glow colours, the layering, the transform, a scale of 0, and the
// state the drawing leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "sim/cell.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "render/sprite_set.h"
#include "support/gl_window.h"
#include "support/plain_drawing.h"

namespace {

// The world rectangle of the play field fills the window: 10.24 pixels a unit.
constexpr double pixelsPerUnit = 10.24;
constexpr float background[3] = {0.2f, 0.3f, 0.4f};

int toPixelX(double worldX) { return static_cast<int>(std::floor((worldX + 50.0) * pixelsPerUnit)); }
int toPixelY(double worldY) { return static_cast<int>(std::floor(worldY * pixelsPerUnit)); }

// What a colour at the given alpha leaves over a pixel, in 0..1 channels.
struct Colour {
    double r, g, b;
};
Colour over(Colour below, double r, double g, double b, double a) {
    return {r * a + below.r * (1 - a), g * a + below.g * (1 - a), b * a + below.b * (1 - a)};
}
Rgba toRgba(Colour c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255)), 255};
}
const Colour backgroundColour{background[0], background[1], background[2]};

GLuint compileQuad(GLuint texture) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glEndList();
    return list;
}

// A frame a tenth of the quad wide along its edges, untextured.
GLuint compileFrame() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    const float in = 0.45f, out = 0.5f;
    const float bands[4][4] = {{-out, -out, out, -in}, {-out, in, out, out}, {-out, -in, -in, in}, {in, -in, out, in}};
    for (const auto& b : bands) {
        glVertex2f(b[0], b[1]);
        glVertex2f(b[2], b[1]);
        glVertex2f(b[2], b[3]);
        glVertex2f(b[0], b[3]);
    }
    glEnd();
    glEndList();
    return list;
}

// Stand-in sprites, made once per process: the glow's picture is clear on its
// left half and opaque white on its right half, so that a glow drawn without
// texturing shows on both sides; organelle and cytoplasm are plain white
// quads; the membrane is a black-able frame.
struct StandInLists {
    int32_t glow, organelle, cytoplasm, membrane;
};

const StandInLists& standIns() {
    static const StandInLists lists = [] {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const unsigned char texels[8] = {255, 255, 255, 0, 255, 255, 255, 255};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glBindTexture(GL_TEXTURE_2D, 0);
        return StandInLists{static_cast<int32_t>(compileQuad(texture)), static_cast<int32_t>(compileQuad(0)),
                            static_cast<int32_t>(compileQuad(0)), static_cast<int32_t>(compileFrame())};
    }();
    return lists;
}

class CellDrawing : public testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-50, 50, 0, 75, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, 1024, 768);
        for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING, GL_CULL_FACE,
                           GL_TEXTURE_2D}) {
            glDisable(cap);
        }
        glClearColor(background[0], background[1], background[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);

        sprites = std::make_unique<SpriteSet>();  // whatever pictures it finds, replaced below
        const StandInLists& lists = standIns();
        sprites->glow = lists.glow;
        sprites->organelle = lists.organelle;
        sprites->cytoplasm = lists.cytoplasm;
        sprites->cellMembrane = lists.membrane;

        seedRandomForTesting(7);
        cell = std::make_unique<Cell>();
        cell->x = 0.0f;
        cell->y = 37.5f;
        cell->scale = 1.0f;
        cell->red = 0.0f;
        cell->green = 1.0f;
        cell->blue = 0.0f;
    }

    void TearDown() override {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopAttrib();
    }

    // The pixel at a point given in the cell's own frame (before heading and
    // scale, which these checks leave at 0 and 1 unless they say otherwise).
    void expectAt(const std::string& what, double worldX, double worldY, Colour expected) {
        const Rgba seen = readPixel(toPixelX(worldX), toPixelY(worldY));
        const Rgba wanted = toRgba(expected);
        if (!near(seen, wanted, 6)) {
            const std::string path = saveFramebuffer(
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + what);
            ADD_FAILURE() << what << " at (" << worldX << ", " << worldY << "): saw " << describe(seen)
                          << ", expected " << describe(wanted) << "; picture in " << path;
        }
    }

    std::unique_ptr<SpriteSet> sprites;  // the stand-ins
    std::unique_ptr<Cell> cell;
};

}  // namespace

TEST_F(CellDrawing, GlowShowsTheMarkRedWinningOverYellow) {
    struct Case {
        const char* name;
        bool a, b;
        bool glows;
        Colour glow;
    };
    const Case cases[] = {
        {"unmarked", false, false, false, {}},
        {"A", true, false, true, {1, 1, 0}},
        {"B", false, true, true, {1, 0.3, 0.3}},
        {"both", true, true, true, {1, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        cell->matchesTargetA = c.a;
        cell->matchesTargetB = c.b;
        drawCellPlainly(*sprites, *cell);
        const Colour ring = c.glows ? over(backgroundColour, c.glow.r, c.glow.g, c.glow.b, 0.7) : backgroundColour;
        // Between the body (4 units out) and the glow's edge (5 units out).
        expectAt(std::string(c.name) + "_ring", 4.5, 37.5, ring);
        expectAt(std::string(c.name) + "_ring_above", 0.5, 37.5 + 4.6, ring);
        // The glow picture is clear on its left half: a textured glow leaves it alone.
        expectAt(std::string(c.name) + "_clear_half", -4.5, 37.5, backgroundColour);
        expectAt(std::string(c.name) + "_outside", 5.5, 37.5, backgroundColour);
        // Under the cytoplasm (green at half the scale) and on the clear half of the glow.
        expectAt(std::string(c.name) + "_body", -2.0, 37.5 + 2.0, over(backgroundColour, 0, 1, 0, 0.5));
        // The membrane frame is black at the scale's opacity, over everything.
        expectAt(std::string(c.name) + "_membrane_right", 3.8, 37.5, {0, 0, 0});
        expectAt(std::string(c.name) + "_membrane_left", -3.8, 37.5, {0, 0, 0});
    }
}

TEST_F(CellDrawing, OrganellesSitUnderTheCytoplasmAtTheirOffsets) {
    // Offset (0, 0.5) maps to (-2, 2) in the cell's frame; the quad is 2 wide.
    cell->organelleOffsets = {{0.0f, 0.5f}};
    cell->organelleOffsetTargets = {{0.1f, 0.1f}};
    cell->organelleAngles = {30.0f};
    cell->organelleAngleTargets = {0.0f};
    drawCellPlainly(*sprites, *cell);
    const Colour bodyOverWhite = over({1, 1, 1}, 0, 1, 0, 0.5);
    const Colour bodyOverBackground = over(backgroundColour, 0, 1, 0, 0.5);
    expectAt("organelle", -2.0, 37.5 + 2.0, bodyOverWhite);
    expectAt("mirror", 2.0, 37.5 - 2.0, bodyOverBackground);
    expectAt("beside", -2.0, 37.5 - 2.0, bodyOverBackground);
}

TEST_F(CellDrawing, HeadingShapeAndScaleTurnStretchAndShrinkTheCell) {
    cell->heading = 90.0f;
    cell->shape = 2.0f;
    cell->scale = 0.5f;
    cell->red = 1.0f;
    cell->green = 0.0f;
    cell->blue = 1.0f;
    cell->matchesTargetA = true;
    drawCellPlainly(*sprites, *cell);
    // Turned a quarter counter-clockwise, the cell's +x points up and its
    // stretched +y points left: the glow spans 5 units across and 10 along y
    // before the half scale, and only its upper half (the picture's right) shows.
    const Colour glow = over(backgroundColour, 1, 1, 0, 0.7);
    expectAt("glow_right_end", 4.6, 37.5 + 1.25, glow);
    expectAt("glow_left_end", -4.6, 37.5 + 1.25, glow);
    expectAt("glow_clear_half", 4.6, 37.5 - 1.25, backgroundColour);
    expectAt("beyond_the_glow", 5.4, 37.5 + 1.25, backgroundColour);
    // The cytoplasm at a quarter opacity (half the scale of 0.5), and the
    // membrane over it at half opacity where the stretched side ends.
    const Colour body = over(backgroundColour, 1, 0, 1, 0.25);
    expectAt("body", 0.0, 37.5 - 1.0, body);
    expectAt("membrane", -3.8, 37.5 - 1.0, over(body, 0, 0, 0, 0.5));
    expectAt("past_the_membrane", -4.2, 37.5 - 1.0, backgroundColour);
}

TEST_F(CellDrawing, ScaleZeroDrawsNothing) {
    cell->scale = 0.0f;
    cell->matchesTargetA = true;
    cell->addOrganelles(4);
    drawCellPlainly(*sprites, *cell);
    const std::vector<uint8_t> frame = readFramebuffer();
    const Rgba wanted = toRgba(backgroundColour);
    int changed = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (!near(pixelAt(frame, x, y), wanted, 2)) ++changed;
        }
    }
    if (changed != 0) {
        ADD_FAILURE() << changed << " pixels changed; picture in " << saveFramebuffer("cell_scale_zero");
    }
}

TEST_F(CellDrawing, LeavesTexturingBlendingAndAlphaTestOffColourWhiteAndTheMatrixAsItWas) {
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3.0f, -2.0f, 0.0f);
    glRotatef(10.0f, 0, 0, 1);
    glPushMatrix();
    glScalef(1.5f, 1.5f, 1.0f);
    const ModelviewSnapshot before = ModelviewSnapshot::take();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glMatrixMode(GL_PROJECTION);

    cell->matchesTargetB = true;
    cell->addOrganelles(3);
    drawCellPlainly(*sprites, *cell);

    expectDrawingStateRestored(before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glPopMatrix();
}
