// Sprites in a real window: what buildSpriteList records, how the quad shows its
// picture, and the ten pictures of the SpriteSet.
#include "render/sprite_set.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/png_fixture.h"
#include "support/gl_window.h"

namespace {

namespace fs = std::filesystem;

const Rgba black{0, 0, 0, 255};
const Rgba red{255, 0, 0, 255};
const Rgba green{0, 255, 0, 255};
const Rgba blue{0, 0, 255, 255};
const Rgba white{255, 255, 255, 255};

// Window pixels of the quad under the orthographic view below: it spans x 256..768
// and y 192..576 (counted from the bottom) of the 1024x768 window.
constexpr int centreX = 512;
// The view maps -1 to 1 onto the window, so a quad reaching from -0.5 to 0.5 is 0.5 x 1024 = 512
// pixels wide and 0.5 x 768 = 384 high around this centre.
constexpr int centreY = 384;

// Draws lists straight on: x and y from -1 to 1 across the window, black
// background, texturing on, everything else that could hide a pixel off.
class SpriteDrawing : public testing::Test {
protected:
    // The window comes first because the GL calls after it need a current context. The attribute
    // stack saves the matrix mode but not the matrices, so each matrix is pushed on its own stack;
    // TearDown has to match every push made here.
    void SetUp() override {
        ensureGlWindow();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, 1024, 768);
        for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING, GL_CULL_FACE}) {
            glDisable(cap);
        }
        glEnable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // White multiplies a texel by one, so pictures show their own colours until a test sets
        // another.
        glColor4f(1, 1, 1, 1);
    }

    void TearDown() override {
        // A pop acts on the stack chosen by the matrix mode, so each mode is selected before its
        // pop. The attribute pops also put back the viewport, capabilities and texture binding
        // that a test changed, but they delete no textures or lists.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopClientAttrib();
        glPopAttrib();
    }

    // Draws one list on a cleared window.
    static void drawAlone(int32_t list) {
        // Clearing first keeps an earlier list's quad from answering for this one. The binding a
        // list makes outlasts the call, which is why callers can ask boundTexture() afterwards.
        // The list must not be negative, so callers assert that before the cast.
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(static_cast<GLuint>(list));
    }

    // Compares a window pixel, saving the window when it differs.
    static void expectPixel(int x, int y, const Rgba& expected, const std::string& what) {
        // The window is saved before the failure is reported, so that the message can name the
        // picture. The failure is not fatal and the remaining pixels are still compared. The text
        // in what also becomes part of the saved picture's name.
        const Rgba seen = readPixel(x, y);
        if (!near(seen, expected)) {
            const std::string saved = saveFramebuffer("sprite_" + what);
            ADD_FAILURE() << what << " at (" << x << ", " << y << ") is " << describe(seen) << ", expected "
                          << describe(expected) << "; window saved to " << saved;
        }
    }

    // A 1x1 texture of one colour, made without the loader.
    static GLuint solidTexture(const Rgba& c) {
        const uint8_t texel[4] = {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                                  static_cast<uint8_t>(c.a)};
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Nearest filtering gives the one texel at every point of the quad, so a test can expect
        // the exact colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Pixel store settings are client state, put back by glPopClientAttrib in TearDown.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // The new texture stays bound, which callers use to have a wrong texture in place before a
        // list is drawn. The caller deletes it.
        return texture;
    }

    static GLint boundTexture() {
        // No texture is named -1, so a query that wrote nothing could not pass for the default
        // texture 0.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }
};

template <typename Action>
std::string stderrOf(Action action) {
    // Googletest allows one stderr capture at a time, so calls must not be nested. Reading the
    // captured text also ends the capture, so later messages reach the real stderr again.
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

using BuildSpriteList = SpriteDrawing;

TEST_F(BuildSpriteList, DoesNothingForAListThatExists) {
    // Lists made on both sides: the second follows the first unless one was made between.
    const GLuint before = glGenLists(1);
    const GLint bound = boundTexture();

    // Any list number from 0 up counts as already made, while -1 stands for none. The texture is
    // left at -1 so that a load would show as a changed value.
    int32_t list = 5;
    int32_t texture = -1;
    // The file does not exist, so an attempt to load it would print a message; empty output
    // therefore proves that none was made.
    const std::string printed = stderrOf([&] { buildSpriteList(list, texture, "images/no_such_picture.png"); });
    EXPECT_EQ(list, 5);
    EXPECT_EQ(texture, -1) << "nothing was loaded";
    EXPECT_EQ(printed, "") << "no load was even tried";
    EXPECT_EQ(boundTexture(), bound);
    const GLuint after = glGenLists(1);
    EXPECT_EQ(after, before + 1) << "no list was made";
    glDeleteLists(before, 1);
    glDeleteLists(after, 1);
}

TEST_F(BuildSpriteList, AGivenTextureIsBoundWithoutLoadingAnything) {
    const GLuint greenTexture = solidTexture(green);
    const GLuint redTexture = solidTexture(red);
    // A texture that is not -1 counts as loaded, so both calls below should share it and ignore
    // the file name.
    int32_t texture = static_cast<int32_t>(greenTexture);
    int32_t first = -1;
    int32_t second = -1;
    const std::string printed = stderrOf([&] {
        buildSpriteList(first, texture, "images/no_such_picture.png");
        buildSpriteList(second, texture, "images/no_such_picture.png");
    });
    EXPECT_EQ(printed, "") << "no load was tried";
    EXPECT_EQ(texture, static_cast<int32_t>(greenTexture));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    // Both lists bind the one texture, whatever was bound before.
    for (int32_t list : {first, second}) {
        // With red bound first, a list that bound nothing would draw red and fail both checks.
        glBindTexture(GL_TEXTURE_2D, redTexture);
        drawAlone(list);
        EXPECT_EQ(boundTexture(), static_cast<GLint>(greenTexture));
        expectPixel(centreX, centreY, green, "shared_texture");
    }
    glDeleteTextures(1, &greenTexture);
    glDeleteTextures(1, &redTexture);
}

TEST_F(BuildSpriteList, AMissingPictureDrawsAPlainQuadInTheCurrentColour) {
    int32_t list = -1;
    int32_t texture = -1;
    const std::string file = "images/no_such_picture.png";
    const std::string printed = stderrOf([&] { buildSpriteList(list, texture, file.c_str()); });
    EXPECT_EQ(texture, 0) << "a failed load leaves the default texture";
    ASSERT_GE(list, 0);
    EXPECT_EQ(printed, "plasmoria: cannot load " + file + ": No such file or directory\n");

    // The list binds texture 0 over whatever was bound, so the colour shows plain.
    const GLuint redTexture = solidTexture(red);
    // In bytes this is 0.2 x 255 = 51, 0.6 x 255 = 153 and 255, the colour expected below. Texture
    // 0 has no image, so GL draws as if texturing were off and the colour arrives unchanged.
    glColor4f(0.2f, 0.6f, 1.0f, 1.0f);
    drawAlone(list);
    EXPECT_EQ(boundTexture(), 0);
    expectPixel(centreX, centreY, Rgba{51, 153, 255, 255}, "plain_quad");
    // This point lies just inside the quad's lower left corner at (256, 192), and the next one
    // just outside it.
    expectPixel(300, 200, Rgba{51, 153, 255, 255}, "plain_quad_corner");
    expectPixel(200, 150, black, "outside_plain_quad");
    glDeleteTextures(1, &redTexture);
}

TEST_F(BuildSpriteList, ShowsThePictureUprightAndUnmirrored) {
    const std::string file = artifactPath("sprite_quadrants.png");
    // The order is top left, top right, bottom left, bottom right. Four different colours make a
    // flip, a mirroring or a quarter turn each show up.
    const uint8_t quadrants[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    ASSERT_TRUE(writeQuadrantPng(file, 16, quadrants));
    int32_t list = -1;
    int32_t texture = -1;
    buildSpriteList(list, texture, file.c_str());
    ASSERT_GT(texture, 0);
    ASSERT_GE(list, 0);

    drawAlone(list);
    // Each sample is the middle of a quadrant. The 16 texels cover 512 pixels across, 32 each, so
    // x = 384 is four texels from the nearest colour border and the linear filter mixes nothing
    // in.
    expectPixel(384, 480, red, "top_left");
    expectPixel(640, 480, green, "top_right");
    expectPixel(384, 288, blue, "bottom_left");
    expectPixel(640, 288, white, "bottom_right");
    expectPixel(240, 384, black, "left_of_quad");
    expectPixel(centreX, 590, black, "above_quad");

    // Loaded clamped, linear both ways; the linear minifying filter reads no mipmap,
    // so the picture is its only level.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 16);
    // GL reports width 0 for a level that was never given an image.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 0) << "no level below the picture";
    GLuint name = static_cast<GLuint>(texture);
    glDeleteTextures(1, &name);
}

TEST_F(BuildSpriteList, FacesTheViewerSoBackFaceCullingKeepsIt) {
    int32_t list = -1;
    int32_t texture = -1;
    // The missing picture is deliberate, as only the quad's corners matter here; the capture keeps
    // its message out of the test output.
    stderrOf([&] { buildSpriteList(list, texture, "images/no_such_picture.png"); });
    ASSERT_GE(list, 0);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // The quad is white because texture 0 leaves SetUp's current colour as it is.
    drawAlone(list);
    expectPixel(centreX, centreY, white, "culling_back");
    // Culling the front faces instead removes it: the corners do run counter-clockwise.
    glCullFace(GL_FRONT);
    drawAlone(list);
    expectPixel(centreX, centreY, black, "culling_front");
}

// Runs the rest of a test in another working directory.
class WorkingDirectory {
public:
    // The old directory is stored before the change, since the initialiser runs ahead of the body.
    // The working directory belongs to the whole process, so the destructor must put it back for
    // later tests.
    explicit WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(previous_); }
    // A copy would restore the directory a second time, at its own end of life.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path previous_;
};

using SpriteSetTest = SpriteDrawing;

TEST_F(SpriteSetTest, BuildsTenListsEachWithItsOwnPicture) {
    struct Slot {
        // A pointer to member lets one table name the fields, so the loop below can check them all
        // alike.
        int32_t SpriteSet::*list;
        const char* file;
        Rgba color;
    };
    // In build order; glass.png is left out.
    const Slot slots[] = {
        {&SpriteSet::selector, "selector.png", {250, 10, 10, 255}},
        {&SpriteSet::cellMembrane, "cell_membrane.png", {10, 250, 10, 255}},
        {&SpriteSet::organelle, "organelle.png", {10, 10, 250, 255}},
        {&SpriteSet::cytoplasm, "cytoplasm.png", {250, 250, 10, 255}},
        {&SpriteSet::glass, nullptr, {}},
        {&SpriteSet::bubble, "bubble.png", {10, 250, 250, 255}},
        {&SpriteSet::streak, "streak.png", {250, 10, 250, 255}},
        {&SpriteSet::waterBack, "waterback.png", {120, 60, 10, 255}},
        {&SpriteSet::waterFront, "waterfront.png", {10, 120, 60, 255}},
        {&SpriteSet::glow, "glow.png", {60, 10, 120, 255}},
    };
    const fs::path root = fs::path(artifactPath("sprite_set"));
    // Leftovers of an earlier run are removed, or an old glass.png could turn the missing picture
    // into a present one.
    fs::remove_all(root);
    fs::create_directories(root / "images");
    for (const Slot& slot : slots) {
        if (slot.file == nullptr) continue;
        ASSERT_TRUE(writeSolidPng((root / "images" / slot.file).string(), 4, 4, static_cast<uint8_t>(slot.color.r),
                                  static_cast<uint8_t>(slot.color.g), static_cast<uint8_t>(slot.color.b)));
    }

    std::unique_ptr<SpriteSet> set;
    const std::string printed = stderrOf([&] {
        // The set looks for its pictures under the relative path images/, so it must be built
        // inside this directory. The guard ends with the lambda, before anything is checked.
        WorkingDirectory inside(root);
        set = std::make_unique<SpriteSet>();
    });
    // The whole output is compared, so this one line also shows that the other nine pictures
    // loaded without complaint.
    EXPECT_EQ(printed, "plasmoria: cannot load images/glass.png: No such file or directory\n");

    std::set<GLint> textures;
    int32_t previous = -1;
    for (const Slot& slot : slots) {
        const std::string name = slot.file != nullptr ? slot.file : "glass.png";
        SCOPED_TRACE(name);
        const int32_t list = (*set).*slot.list;
        ASSERT_GE(list, 0);
        EXPECT_GT(list, previous) << "lists are made in build order";
        previous = list;
        // Grey 0.4 is 102 of 255 and scales each channel by 2/5, so the selector's (250, 10, 10)
        // is expected as (100, 4, 4).
        glColor4f(0.4f, 0.4f, 0.4f, 1.0f);
        drawAlone(list);
        if (slot.file == nullptr) {
            EXPECT_EQ(boundTexture(), 0);
            expectPixel(centreX, centreY, Rgba{102, 102, 102, 255}, "missing_glass");
        } else {
            EXPECT_NE(boundTexture(), 0);
            // The set drops duplicates, so nine entries at the end mean nine different textures,
            // the glass not counted.
            textures.insert(boundTexture());
            // The picture modulated by the current grey.
            const Rgba tinted{slot.color.r * 2 / 5, slot.color.g * 2 / 5, slot.color.b * 2 / 5, 255};
            expectPixel(centreX, centreY, tinted, name);
        }
    }
    EXPECT_EQ(textures.size(), 9u) << "no two lists share a texture";
}

TEST_F(SpriteSetTest, LeavesTheGlassOutWhenItsPictureFailsOrHasNoAlpha) {
    struct Case {
        const char* name;
        int colorType;  // -1: no file, -2: a damaged file
        bool leftOut;
    };
    const Case cases[] = {
        {"missing", -1, true},
        {"damaged", -2, true},
        {"opaque RGB", PNG_COLOR_TYPE_RGB, true},
        {"grey without alpha", PNG_COLOR_TYPE_GRAY, true},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, false},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = fs::path(artifactPath("sprite_set_glass"));
        // Each case starts from an empty directory, so the missing case cannot find a glass.png
        // from another run or case.
        fs::remove_all(root);
        fs::create_directories(root / "images");
        const std::string glass = (root / "images/glass.png").string();
        if (c.colorType == -2) {
            // The file begins with a valid PNG signature, but no readable chunks follow. The
            // temporary stream closes at the end of this statement, so the bytes are on disk
            // before the set is built.
            std::ofstream(glass) << "\x89PNG\r\n\x1a\n and then nothing of use";
        } else if (c.colorType >= 0) {
            // A 4 by 4 picture of 8-bit samples needs 16 bytes per channel: 64 for RGBA, 32 for
            // grey with alpha. Every sample is 200, the alpha included.
            const int channels = c.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : c.colorType == PNG_COLOR_TYPE_RGB ? 3
                                 : c.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
            ASSERT_TRUE(writePng(glass, 4, 4, c.colorType, 8, std::vector<uint8_t>(16 * channels, 200)));
        }
        std::unique_ptr<SpriteSet> set;
        const std::string printed = stderrOf([&] {
            WorkingDirectory inside(root);
            set = std::make_unique<SpriteSet>();
        });
        EXPECT_EQ(set->glassLeftOut, c.leftOut);
        // The other nine pictures are absent here and print messages too, so the glass is searched
        // for by name instead of comparing the whole output.
        const bool named = printed.find("images/glass.png") != std::string::npos;
        // Only a failed load is reported. An opaque picture loads without a message and is still
        // left out, so the flag and the message are checked separately.
        EXPECT_EQ(named, c.colorType < 0) << printed;
    }
}

}  // namespace
