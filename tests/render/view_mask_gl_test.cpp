// The view mask in the stencil buffer: drawing with the game's stencil functions
// lands inside or outside the lens, with the file lying upside down on screen.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/view_mask.h"
#include "support/gl_window.h"
#include "support/png_writer.h"

namespace {

constexpr int W = viewMaskWidth;
constexpr int H = viewMaskHeight;

// Fills the whole window with one colour where the stencil test passes.
void fillWhereStencil(GLenum func, float r, float g, float b) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(func, 1, 1);
    glColor3f(r, g, b);
    glRecti(0, 0, W, H);
    glDisable(GL_STENCIL_TEST);
    glColor3f(1, 1, 1);
}

class ViewMask : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    Renderer renderer;  // its camera at 1024x768, its mask and region

    // Draws red inside the view and blue outside, as the frame does with its layers.
    std::vector<uint8_t> paintInsideAndOutside() {
        fillWhereStencil(GL_EQUAL, 1, 0, 0);
        fillWhereStencil(GL_NOTEQUAL, 0, 0, 1);
        return readFramebuffer();
    }

    void expectPixel(const std::vector<uint8_t>& frame, int x, int y, Rgba colour, const char* name) {
        const Rgba p = pixelAt(frame, x, y);
        EXPECT_TRUE(near(p, colour)) << "pixel (" << x << ", " << y << ") from the bottom is " << describe(p)
                                     << ", saved " << saveFramebuffer(name);
    }
};

const Rgba red{255, 0, 0, 255};
const Rgba blue{0, 0, 255, 255};

TEST_F(ViewMask, OddPixelsAreInsideAndTheFileLiesUpsideDown) {
    // The file's top 100 rows hold odd values (3: odd, but not 1, so only the low bit counts);
    // its left 200 columns are odd too; the rest is even (2 and 0).
    std::vector<uint8_t> rows(static_cast<size_t>(W) * H);
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) rows[static_cast<size_t>(r) * W + c] = (r < 100 || c < 200) ? 3 : (c % 2) * 2;
    }
    const std::string file = artifactPath("mask_top_band.png");
    ASSERT_TRUE(writePng(file, W, H, PNG_COLOR_TYPE_GRAY, 8, rows));

    EXPECT_TRUE(renderer.loadMask(file.c_str()));
    const std::vector<uint8_t> frame = paintInsideAndOutside();
    expectPixel(frame, 600, 10, red, "mask_upside_down");    // window row r from the bottom is file row r
    expectPixel(frame, 600, 99, red, "mask_upside_down");
    expectPixel(frame, 600, 100, blue, "mask_upside_down");
    expectPixel(frame, 600, 700, blue, "mask_upside_down");  // the file's bottom rows are at the window's top
    expectPixel(frame, 50, 700, red, "mask_upside_down");     // columns are not mirrored
    expectPixel(frame, 199, 400, red, "mask_upside_down");
    expectPixel(frame, 200, 400, blue, "mask_upside_down");
}

TEST_F(ViewMask, IsKeptAndWrittenAgainScaledOntoTheLetterbox) {
    // Odd values in the file's top 100 rows and left 200 columns, as above.
    std::vector<uint8_t> rows(static_cast<size_t>(W) * H);
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) rows[static_cast<size_t>(r) * W + c] = (r < 100 || c < 200) ? 1 : 0;
    }
    const std::string file = artifactPath("mask_corner_bands.png");
    ASSERT_TRUE(writePng(file, W, H, PNG_COLOR_TYPE_GRAY, 8, rows));
    ASSERT_TRUE(renderer.mask.load(file.c_str(), renderer.region));

    // A window kept at 800x300 (the test window's lower-left part): the picture is
    // 400x300 from column 200, so 0.390625 window pixels a picture pixel.
    glClear(GL_STENCIL_BUFFER_BIT);  // as if the window's buffers were lost
    renderer.mask.write(Letterbox(800, 300));
    const std::vector<uint8_t> frame = paintInsideAndOutside();
    expectPixel(frame, 500, 10, red, "mask_letterbox");   // file row 26
    expectPixel(frame, 500, 38, red, "mask_letterbox");   // file row 97
    expectPixel(frame, 500, 41, blue, "mask_letterbox");  // file row 105
    expectPixel(frame, 230, 200, red, "mask_letterbox");  // file column 77
    expectPixel(frame, 280, 200, blue, "mask_letterbox"); // file column 205
    expectPixel(frame, 100, 10, blue, "mask_letterbox");  // the bars are never inside the view
    expectPixel(frame, 700, 10, blue, "mask_letterbox");

    // The same kept pixels at the game's own size are the file itself.
    glClear(GL_STENCIL_BUFFER_BIT);
    renderer.mask.write(Letterbox());
    const std::vector<uint8_t> whole = paintInsideAndOutside();
    expectPixel(whole, 500, 99, red, "mask_rewritten");
    expectPixel(whole, 500, 100, blue, "mask_rewritten");
    expectPixel(whole, 199, 500, red, "mask_rewritten");
    expectPixel(whole, 200, 500, blue, "mask_rewritten");
}

TEST_F(ViewMask, AReshapeTheWindowShownTheNextFrameAndTheProbeWriteItAgainWhenTheStencilMayBeLost) {
    std::vector<uint8_t> rows(static_cast<size_t>(W) * H);
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) rows[static_cast<size_t>(r) * W + c] = c < 300 ? 1 : 0;
    }
    const std::string file = artifactPath("mask_left_band.png");
    ASSERT_TRUE(writePng(file, W, H, PNG_COLOR_TYPE_GRAY, 8, rows));
    ASSERT_TRUE(renderer.loadMask(file.c_str()));

    // Each event finds the stencil lost, as after a new buffer or a hidden window.
    const auto lost = [] { glClear(GL_STENCIL_BUFFER_BIT); };
    lost();
    renderer.reshape(1024, 768);
    std::vector<uint8_t> frame = paintInsideAndOutside();
    expectPixel(frame, 299, 400, red, "mask_after_reshape");
    expectPixel(frame, 300, 400, blue, "mask_after_reshape");

    lost();
    renderer.windowShown();
    frame = paintInsideAndOutside();
    expectPixel(frame, 299, 400, red, "mask_after_shown");
    expectPixel(frame, 300, 400, blue, "mask_after_shown");

    // Buffers lost after the reshape (the GL reallocates them when it next draws):
    // the first frame writes the mask again, and only the first.
    renderer.reshape(1024, 768);
    lost();
    renderer.mask.writeIfDue(Letterbox());
    frame = paintInsideAndOutside();
    expectPixel(frame, 299, 400, red, "mask_at_next_frame");
    expectPixel(frame, 300, 400, blue, "mask_at_next_frame");
    lost();
    renderer.mask.writeIfDue(Letterbox());
    frame = paintInsideAndOutside();
    expectPixel(frame, 299, 400, blue, "mask_once");

    // Lost with nothing told at all: the probe finds the view empty and writes it again;
    // with the mask in place it leaves the stencil alone.
    renderer.mask.restoreIfLost(Letterbox());
    frame = paintInsideAndOutside();
    expectPixel(frame, 299, 400, red, "mask_restored");
    expectPixel(frame, 300, 400, blue, "mask_restored");
    glClearStencil(3);  // odd outside the band too: a write would turn it back to 0 there
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    renderer.mask.restoreIfLost(Letterbox());
    frame = paintInsideAndOutside();
    expectPixel(frame, 300, 400, red, "mask_left_alone");
}

TEST_F(ViewMask, AnUnusableFileMakesTheWholeWindowTheViewAndIsNamedInOneLine) {
    struct Bad {
        const char* name;
        int width, height, colorType, depth;  // colorType -1: not a picture at all; -2: no file
    };
    const Bad cases[] = {
        {"mask_small.png", 16, 16, PNG_COLOR_TYPE_GRAY, 8},
        {"mask_rgb.png", W, H, PNG_COLOR_TYPE_RGB, 8},
        {"mask_16bit.png", W, H, PNG_COLOR_TYPE_GRAY, 16},
        {"mask_tall.png", W, H + 1, PNG_COLOR_TYPE_GRAY, 8},
        {"mask_damaged.png", 0, 0, -1, 0},
        {"no_such_mask.png", 0, 0, -2, 0},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::string file = artifactPath(bad.name);
        std::remove(file.c_str());
        if (bad.colorType == -1) {
            std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\nnothing after the signature";
        } else if (bad.colorType >= 0) {
            const int channels = bad.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
            std::vector<uint8_t> rows(static_cast<size_t>(bad.width) * bad.height * channels * (bad.depth / 8), 0);
            ASSERT_TRUE(writePng(file, bad.width, bad.height, bad.colorType, bad.depth, rows));
        }
        glClear(GL_STENCIL_BUFFER_BIT);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(renderer.loadMask(file.c_str()));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_EQ(printed.rfind("plasmoria: ", 0), 0u) << printed;
        EXPECT_NE(printed.find(file), std::string::npos) << printed;
        const std::vector<uint8_t> frame = paintInsideAndOutside();
        expectPixel(frame, 0, 0, red, "mask_unusable");
        expectPixel(frame, 512, 384, red, "mask_unusable");
        expectPixel(frame, 1023, 767, red, "mask_unusable");
    }
}

}  // namespace
