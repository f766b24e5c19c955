// Backdrop in a real window: where the pictures land for whole, fractional, reversed
// and empty rectangles, blending of the background against opaque screens, and the
// GL state the draws leave behind.
#include "render/backdrop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/glyph_text.h"
#include "render/shape_batch.h"
#include "render/sprite_batch.h"
#include "support/gl_window.h"
#include "support/plain_drawing.h"
#include "support/png_writer.h"

namespace {

const Rgba clearColour{51, 51, 51, 255};

// The window may or may not keep destination alpha: compare colours only.
bool sameColour(const Rgba& found, const Rgba& expected) {
    return near(Rgba{found.r, found.g, found.b, 0}, Rgba{expected.r, expected.g, expected.b, 0});
}

float depthAt(int x, int y) {
    float depth = 0;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// A 16 x 16 picture in four quadrants, each one RGBA colour.
struct Quadrants {
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

bool writeQuadrants(const std::string& path, const Quadrants& q) {
    const int size = 16;
    std::vector<uint8_t> rows;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const bool top = row < size / 2;
            const bool left = col < size / 2;
            const Rgba& c = top ? (left ? q.topLeft : q.topRight) : (left ? q.bottomLeft : q.bottomRight);
            rows.insert(rows.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                     static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)});
        }
    }
    return writePng(path, size, size, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows);
}

// The background has a half-transparent and a fully transparent quadrant; the screens
// carry the same alphas with colours of their own.
const Quadrants backgroundPicture{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {255, 0, 255, 0}};
const Quadrants titlePicture{{0, 255, 255, 255}, {255, 255, 0, 255}, {0, 0, 255, 128}, {255, 0, 255, 0}};
const Quadrants instructionsPicture{{255, 128, 0, 255}, {128, 0, 255, 255}, {0, 0, 255, 128}, {255, 0, 255, 0}};

// Lists made once per process from pictures written at test time, loaded the way the
// game does: from ./images under the working directory.
const Backdrop& loadedScreens() {
    static Backdrop screens = [] {
        const std::filesystem::path dir = processArtifactPath("backdrop_screens");
        std::filesystem::create_directories(dir / "images");
        EXPECT_TRUE(writeQuadrants((dir / "images/background.png").string(), backgroundPicture));
        EXPECT_TRUE(writeQuadrants((dir / "images/titlescreen.png").string(), titlePicture));
        EXPECT_TRUE(writeQuadrants((dir / "images/instructions.png").string(), instructionsPicture));
        const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        Backdrop b;
        b.loadScreens();
        std::filesystem::current_path(home);
        return b;
    }();
    return screens;
}

class BackdropDraw : public testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        resetDrawingState();
        // One world unit is four pixels.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 256, 0, 192, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        glClearColor(clearColour.r / 255.0f, clearColour.g / 255.0f, clearColour.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        const Backdrop& loaded = loadedScreens();
        ASSERT_GE(loaded.backgroundList, 0);
        ASSERT_GE(loaded.titleList, 0);
        ASSERT_GE(loaded.instructionsList, 0);
        backdrop.backgroundList = loaded.backgroundList;
        backdrop.titleList = loaded.titleList;
        backdrop.instructionsList = loaded.instructionsList;
        glyphs.load();
    }

public:
    // The three pictures as the game draws them, the background as the plain drawing does.
    void drawBackground() { drawBackgroundPlainly(backdrop); }
    void drawTitle() { backdrop.drawTitle(glyphs, batch); }
    void drawInstructions() { backdrop.drawInstructions(glyphs, batch); }

protected:
    ShapeBatch shapes;
    SpriteBatch batch{shapes};
    GlyphText glyphs;

    // Pixel x and y range of the non-clear pixels along the row and column through (x, y).
    struct Extent {
        int left = -1, right = -1, bottom = -1, top = -1;
    };
    static Extent extentThrough(const std::vector<uint8_t>& frame, int x, int y) {
        Extent e;
        for (int i = 0; i < 1024; ++i) {
            if (near(pixelAt(frame, i, y), clearColour, 2)) continue;
            if (e.left < 0) e.left = i;
            e.right = i;
        }
        for (int j = 0; j < 768; ++j) {
            if (near(pixelAt(frame, x, j), clearColour, 2)) continue;
            if (e.bottom < 0) e.bottom = j;
            e.top = j;
        }
        return e;
    }

    Backdrop backdrop;
};

}  // namespace

TEST_F(BackdropDraw, PlacesWholeUnitsCentredOnTheRectangleUprightWhateverTheEdgeOrder) {
    struct Case {
        const char* name;
        double top, right, bottom, left;  // setBounds order
        int x0, x1, y0, y1;               // pixels covered, inclusive
    };
    const Case cases[] = {
        // 100 x 50 units from (20, 10): pixels 80..479 by 40..239.
        {"whole", 60, 120, 10, 20, 80, 479, 40, 239},
        // 100.9 x 50.7 draws 100 x 50 around the centre (70.45, 35.35): x from 81.8 px, y from 41.4 px.
        {"fractional", 60.7, 120.9, 10, 20, 82, 481, 41, 240},
        {"reversed", 10, 20, 60.7, 120.9, 82, 481, 41, 240},
        {"reversed left and right only", 60.7, 20, 10, 120.9, 82, 481, 41, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        backdrop.setBounds(c.top, c.right, c.bottom, c.left);
        drawTitle();
        const std::vector<uint8_t> frame = readFramebuffer();
        const int cx = (c.x0 + c.x1) / 2;
        const int cy = (c.y0 + c.y1) / 2;
        const Extent e = extentThrough(frame, cx, cy);
        const bool placed = std::abs(e.left - c.x0) <= 1 && std::abs(e.right - c.x1) <= 1 &&
                            std::abs(e.bottom - c.y0) <= 1 && std::abs(e.top - c.y1) <= 1;
        // Quadrant centres: the picture must not be mirrored in either direction.
        const int qx = (c.x1 - c.x0) / 4;
        const int qy = (c.y1 - c.y0) / 4;
        const bool upright = sameColour(pixelAt(frame, cx - qx, cy + qy), titlePicture.topLeft) &&
                             sameColour(pixelAt(frame, cx + qx, cy + qy), titlePicture.topRight) &&
                             sameColour(pixelAt(frame, cx - qx, cy - qy), titlePicture.bottomLeft);
        if (!placed || !upright) {
            ADD_FAILURE() << "drawn over x " << e.left << ".." << e.right << ", y " << e.bottom << ".." << e.top
                          << " (expected x " << c.x0 << ".." << c.x1 << ", y " << c.y0 << ".." << c.y1
                          << "), top left " << describe(pixelAt(frame, cx - qx, cy + qy)) << ", top right "
                          << describe(pixelAt(frame, cx + qx, cy + qy)) << "; picture: "
                          << saveFramebuffer(std::string("backdrop_") + c.name);
        }
    }
}

TEST_F(BackdropDraw, NothingShowsBeforeTheBoundsAreSet) {
    drawBackground();
    drawTitle();
    drawInstructions();
    const std::vector<uint8_t> frame = readFramebuffer();
    int drawn = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) drawn += near(pixelAt(frame, x, y), clearColour, 2) ? 0 : 1;
    }
    EXPECT_EQ(drawn, 0) << "picture: " << saveFramebuffer("backdrop_before_bounds");
}

TEST_F(BackdropDraw, BackgroundBlendsAndDropsTransparentPixelsWhileTheScreensAreOpaque) {
    backdrop.setBounds(60, 120, 10, 20);
    const int topLeft[2] = {180, 190}, topRight[2] = {380, 190};
    const int bottomLeft[2] = {180, 90}, bottomRight[2] = {380, 90};
    struct Case {
        const char* name;
        void (BackdropDraw::*draw)();
        bool dropsTransparent;  // alpha-0 pixels leave no fragment behind
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        // Half-transparent blue over grey; the fully transparent quadrant leaves the grey.
        {"background", &BackdropDraw::drawBackground, true, {255, 0, 0, 255}, {0, 255, 0, 255}, {25, 25, 153, 191}, clearColour},
        // The same alphas have no effect on the screens: the stored colours show.
        {"title", &BackdropDraw::drawTitle, false, {0, 255, 255, 255}, {255, 255, 0, 255}, {0, 0, 255, 128}, {255, 0, 255, 0}},
        {"instructions", &BackdropDraw::drawInstructions, false, {255, 128, 0, 255}, {128, 0, 255, 255}, {0, 0, 255, 128},
         {255, 0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Depth shows which fragments were kept at all, whatever blending made of them.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        (this->*c.draw)();
        glDisable(GL_DEPTH_TEST);
        const std::vector<uint8_t> frame = readFramebuffer();
        EXPECT_EQ(depthAt(bottomRight[0], bottomRight[1]) == 1.0f, c.dropsTransparent)
            << "fully transparent pixels are dropped from the background only";
        EXPECT_LT(depthAt(bottomLeft[0], bottomLeft[1]), 1.0f) << "half-transparent pixels are drawn";
        const std::pair<const int*, Rgba> probes[] = {
            {topLeft, c.topLeft}, {topRight, c.topRight}, {bottomLeft, c.bottomLeft}, {bottomRight, c.bottomRight}};
        for (const auto& [at, expected] : probes) {
            const Rgba found = pixelAt(frame, at[0], at[1]);
            EXPECT_TRUE(sameColour(found, expected))
                << "at (" << at[0] << ", " << at[1] << ") found " << describe(found) << ", expected "
                << describe(expected) << "; picture: " << saveFramebuffer(std::string("backdrop_alpha_") + c.name);
        }
    }
}

TEST_F(BackdropDraw, EachDrawPaintsInWhiteAndLeavesTheStateAndMatrixAsItFoundThem) {
    backdrop.setBounds(60, 120, 10, 20);
    const std::pair<void (BackdropDraw::*)(), Rgba> cases[] = {
        {&BackdropDraw::drawBackground, backgroundPicture.topRight},
        {&BackdropDraw::drawTitle, titlePicture.topRight},
        {&BackdropDraw::drawInstructions, instructionsPicture.topRight},
    };
    for (const auto& [draw, topRightColour] : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(8, 4, 0);  // a matrix the draw must build on and give back
        const ModelviewSnapshot before = ModelviewSnapshot::take();
        glColor4f(0, 0, 1, 1);  // a tint left by an earlier step must not reach the picture

        (this->*draw)();

        expectDrawingStateRestored(before);

        // The opaque top-right quadrant shows untinted, moved by the matrix found:
        // 8 units (32 px) right and 4 units (16 px) up.
        const Rgba topRight = readPixel(380 + 32, 190 + 16);
        EXPECT_TRUE(sameColour(topRight, topRightColour))
            << "found " << describe(topRight) << ", expected " << describe(topRightColour)
            << "; picture: " << saveFramebuffer("backdrop_state");
    }
}

// A title or instructions picture that cannot be loaded gives way to a plain dark
// screen with two lines of pale text across its middle, drawn by the game itself.
TEST_F(BackdropDraw, AScreenWhosePictureFailsGivesWayToAPlainScreenWithText) {
    const std::filesystem::path dir = std::filesystem::path(PLASMORIA_ARTIFACT_DIR) / "backdrop_failed_screens";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "images");
    ASSERT_TRUE(writeQuadrants((dir / "images/background.png").string(), backgroundPicture));
    { std::ofstream(dir / "images/titlescreen.png") << "not a picture"; }  // instructions.png is missing
    Backdrop failed;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    testing::internal::CaptureStderr();
    failed.loadScreens();
    const std::string printed = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(home);

    EXPECT_EQ(printed,
              "plasmoria: cannot load ./images/titlescreen.png: not a PNG file\n"
              "plasmoria: cannot load ./images/instructions.png: No such file or directory\n");
    EXPECT_TRUE(failed.titleFailed);
    EXPECT_TRUE(failed.instructionsFailed);
    EXPECT_FALSE(loadedScreens().titleFailed);
    EXPECT_FALSE(loadedScreens().instructionsFailed);

    // 100 x 50 units from (20, 10): pixels 80..479 by 40..239.
    failed.setBounds(60, 120, 10, 20);
    std::vector<std::vector<uint8_t>> screens;
    for (const bool title : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);  // as on the game's screens
        glDepthFunc(GL_LEQUAL);
        const ModelviewSnapshot before = ModelviewSnapshot::take();
        if (title) {
            failed.drawTitle(glyphs, batch);
        } else {
            failed.drawInstructions(glyphs, batch);
        }
        glDisable(GL_DEPTH_TEST);
        expectDrawingStateRestored(before);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_EQ(lineWidth, 1.0f);

        const std::vector<uint8_t> frame = readFramebuffer();
        const auto brightness = [](const Rgba& c) { return (c.r + c.g + c.b) / 3; };
        // Dark over the rectangle and nowhere else.
        const bool dark = brightness(pixelAt(frame, 82, 42)) < 50 && brightness(pixelAt(frame, 477, 237)) < 50 &&
                          brightness(pixelAt(frame, 82, 237)) < 50;
        const bool outside = near(pixelAt(frame, 78, 140), clearColour, 2) &&
                             near(pixelAt(frame, 481, 140), clearColour, 2) &&
                             near(pixelAt(frame, 280, 242), clearColour, 2);
        // Pale strokes in the band of the name (above the middle) and of the prompt (below it).
        int nameStrokes = 0;
        int promptStrokes = 0;
        for (int y = 40; y < 240; ++y) {
            for (int x = 80; x < 480; ++x) {
                if (brightness(pixelAt(frame, x, y)) < 150) continue;
                if (y >= 142 && y < 190) ++nameStrokes;
                if (y >= 100 && y < 125) ++promptStrokes;
            }
        }
        if (!dark || !outside || nameStrokes < 100 || promptStrokes < 40) {
            ADD_FAILURE() << "dark " << dark << ", clear outside " << outside << ", pale pixels in the name "
                          << nameStrokes << " and the prompt " << promptStrokes
                          << "; picture: " << saveFramebuffer("backdrop_plain_screen");
        }
        screens.push_back(frame);
    }
    // A press must visibly move on even when both pictures failed: the prompts differ.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_NE(screens[0], screens[1]) << "the plain title and instructions screens look the same";
}
