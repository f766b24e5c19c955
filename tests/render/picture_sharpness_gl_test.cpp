// The 2x set of pictures on a 2048x1536 screen (a picture pixel over four screen
// pixels): the title's name and the play field's texts are measurably sharper than the
// 1x set stretched there. Drawn into an off-screen framebuffer of that size (the test's
// X screen is smaller; the framebuffer objects of GL 3.0, which Mesa offers in the
// window's context), once with the GL's texture side capped below the 2x set's, once not.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/picture_scale.h"
#include "render/renderer.h"
#include "support/gl_limits.h"
#include "support/gl_window.h"
#include "support/play_scene.h"
#include "support/png_writer.h"

namespace {

constexpr int screenWidth = 2048;
constexpr int screenHeight = 1536;

// An off-screen colour, depth and stencil buffer of the screen's size, bound while it lives.
class ScreenBuffer {
public:
    ScreenBuffer() {
        glGenFramebuffers(1, &frame);
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenWidth, screenHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screenWidth, screenHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~ScreenBuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers);
        glDeleteFramebuffers(1, &frame);
    }
    ScreenBuffer(const ScreenBuffer&) = delete;
    ScreenBuffer& operator=(const ScreenBuffer&) = delete;

    bool complete = false;

    // Grey levels (0..255, rows from the top), and the picture kept under the artifact folder.
    std::vector<double> grey(const std::string& name) const {
        std::vector<uint8_t> rgba(static_cast<size_t>(screenWidth) * screenHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<uint8_t> rows(static_cast<size_t>(screenWidth) * screenHeight * 3);
        std::vector<double> out(static_cast<size_t>(screenWidth) * screenHeight);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(screenHeight - 1 - y) * screenWidth + x) * 4];
                const size_t at = static_cast<size_t>(y) * screenWidth + x;
                for (int c = 0; c < 3; ++c) rows[at * 3 + c] = p[c];
                out[at] = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            }
        }
        writePng(artifactPath(name + ".png"), screenWidth, screenHeight, PNG_COLOR_TYPE_RGB, 8, rows);
        return out;
    }

private:
    GLuint frame = 0;
    GLuint buffers[2] = {0, 0};
};

// A rectangle of the 1024x768 picture, in its pixels (y from the top).
struct PictureRect {
    int left, top, right, bottom;
};

// The variance of the 4-neighbour Laplacian over the rectangle, scaled onto the screen:
// the more of the picture's fine detail reaches the screen, the larger it is.
double laplacianVariance(const std::vector<double>& grey, const PictureRect& rect) {
    const int k = screenWidth / 1024;
    double sum = 0;
    double squares = 0;
    long count = 0;
    for (int y = rect.top * k + 1; y < rect.bottom * k - 1; ++y) {
        for (int x = rect.left * k + 1; x < rect.right * k - 1; ++x) {
            const auto at = [&](int u, int v) { return grey[static_cast<size_t>(v) * screenWidth + u]; };
            const double l = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) - 4 * at(x, y);
            sum += l;
            squares += l * l;
            ++count;
        }
    }
    const double mean = sum / static_cast<double>(count);
    return squares / static_cast<double>(count) - mean * mean;
}

// The title's name, "Plasmoria", and the texts of the specimen case on the glass.
constexpr PictureRect titleName{250, 50, 774, 166};
constexpr PictureRect caseTexts{850, 20, 1010, 740};

struct Drawn {
    std::vector<double> title, play;
    int scale = 0;
};

// The title and a frame of play on the screen, with the GL's texture side capped (0: not).
Drawn drawOnScreen(int textureSideCap, const std::string& name) {
    ensureGlWindow();
    capTextureSideForTesting(textureSideCap);
    Drawn drawn;
    {
        ScreenBuffer screen;
        EXPECT_TRUE(screen.complete) << "no off-screen buffer of 2048x1536";
        if (!screen.complete) return drawn;
        PlayScene scene;
        EXPECT_TRUE(scene.prepare());
        Renderer& renderer = scene.renderer();
        renderer.camera.fullScreen = true;  // the window is the screen: no size asked back
        renderer.reshape(screenWidth, screenHeight);
        drawn.scale = renderer.pictureScale();
        renderer.drawTitle();
        drawn.title = screen.grey(name + "_title");
        scene.populate(30, 5);
        scene.drawFrame();
        drawn.play = screen.grey(name + "_play");
    }
    capTextureSideForTesting(0);
    return drawn;
}

TEST(PictureSharpness, TheTwoTimesSetIsSharperOnAScreenOfFourPixelsAPicturePixel) {
    const Drawn stretched = drawOnScreen(PictureScale::sharpTextureSide / 2, "sharpness_1x_stretched");
    const Drawn sharp = drawOnScreen(0, "sharpness_2x");
    ASSERT_EQ(stretched.scale, 1);
    ASSERT_EQ(sharp.scale, 2);
    ASSERT_FALSE(stretched.title.empty());
    ASSERT_FALSE(sharp.title.empty());
    const double titleRatio = laplacianVariance(sharp.title, titleName) / laplacianVariance(stretched.title, titleName);
    const double playRatio = laplacianVariance(sharp.play, caseTexts) / laplacianVariance(stretched.play, caseTexts);
    std::printf("Laplacian variance, 2x set over 1x stretched: title %.2f, specimen case %.2f\n", titleRatio,
                playRatio);
    EXPECT_GE(titleRatio, 1.5);
    EXPECT_GE(playRatio, 1.5);
}

}  // namespace
