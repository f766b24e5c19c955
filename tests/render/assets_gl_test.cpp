// The shipped pictures under images/: each decodes with our loader, carries alpha and
// has power-of-two sides; the view mask fits the stencil copy and leaves the specimen
// case outside the lens and the middle of the field inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "render/png_loader.h"

namespace {

struct RawPicture {
    PngRawInfo info;
    bool loaded = false;
    explicit RawPicture(const std::string& path) { loaded = pngLoadRaw(path.c_str(), &info); }
    ~RawPicture() { std::free(info.data); }
    RawPicture(const RawPicture&) = delete;
    RawPicture& operator=(const RawPicture&) = delete;

    // Alpha of the texel that a quad stretched over the world rectangle shows at world
    // (wx, wy); row 0 of the picture is the top edge of the quad.
    int alphaAtWorld(double wx, double wy) const {
        const auto col = static_cast<uint32_t>((wx + 50.0) / 100.0 * info.width);
        const auto row = static_cast<uint32_t>((75.0 - wy) / 75.0 * info.height);
        return info.data[(static_cast<size_t>(row) * info.width + col) * info.components + info.components - 1];
    }
};

std::string imagePath(const std::string& name) { return std::string(PLASMORIA_SOURCE_DIR) + "/images/" + name; }

bool isPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

const char* const pictures[] = {
    "selector.png",   "cell_membrane.png", "cytoplasm.png",  "organelle.png", "glass.png",
    "bubble.png",     "streak.png",        "waterback.png",  "waterfront.png", "glow.png",
    "background.png", "titlescreen.png",   "instructions.png",
};

class ShippedPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedPicture, DecodesWithAlphaAndPowerOfTwoSides) {
    const RawPicture picture(imagePath(GetParam()));
    ASSERT_TRUE(picture.loaded) << imagePath(GetParam()) << " does not decode";
    EXPECT_TRUE(picture.info.components == 4 || picture.info.components == 2)
        << GetParam() << " has " << picture.info.components << " samples a pixel, no alpha";
    EXPECT_EQ(picture.info.depth, 8u) << GetParam();
    // A GL without free texture sizes would rescale any other size at every start.
    EXPECT_TRUE(isPowerOfTwo(picture.info.width) && isPowerOfTwo(picture.info.height))
        << GetParam() << " is " << picture.info.width << "x" << picture.info.height;
}

INSTANTIATE_TEST_SUITE_P(Images, ShippedPicture, ::testing::ValuesIn(pictures),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             const std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

// The pictures that lie over the field must leave the play visible where it matters.
TEST(ShippedPictures, OverlaysCoverWhatTheyShouldAndNoMore) {
    const RawPicture background(imagePath("background.png"));
    const RawPicture glass(imagePath("glass.png"));
    const RawPicture waterBack(imagePath("waterback.png"));
    ASSERT_TRUE(background.loaded && glass.loaded && waterBack.loaded);
    ASSERT_EQ(background.info.components, 4u);
    ASSERT_EQ(glass.info.components, 4u);
    ASSERT_EQ(waterBack.info.components, 4u);

    // The backdrop is drawn with an alpha test inside the lens: it must be opaque there,
    // or the white clear colour shows through.
    EXPECT_EQ(background.alphaAtWorld(0, 37.5), 255);
    // The glass is drawn over the cells: clear in the middle of the lens...
    EXPECT_LT(glass.alphaAtWorld(0, 37.5), 40);
    EXPECT_LT(glass.alphaAtWorld(-20, 50), 40);
    // ...and solid over the specimen slots, which light the specimens from behind.
    EXPECT_GT(glass.alphaAtWorld(40, 60), 200);
    EXPECT_GT(glass.alphaAtWorld(40, 15), 200);
    // The back water is all that is drawn outside the lens: it must hide the clear colour.
    size_t translucent = 0;
    const size_t texels = static_cast<size_t>(waterBack.info.width) * waterBack.info.height;
    for (size_t i = 0; i < texels; ++i) translucent += waterBack.info.data[i * 4 + 3] != 255;
    EXPECT_EQ(translucent, 0u) << "texels of waterback.png that let the white clear colour through";
}

class ShippedMask : public ::testing::Test {
protected:
    static constexpr int width = 1024;
    static constexpr int height = 768;

    void SetUp() override {
        mask = std::make_unique<RawPicture>(imagePath("inner_mask.png"));
        ASSERT_TRUE(mask->loaded) << "images/inner_mask.png does not decode";
    }

    // The stencil copy puts file row r into window row r counted from the bottom, so a
    // world point's file row is its window row counted from the bottom.
    bool insideView(double wx, double wy) const {
        const int column = static_cast<int>((wx + 50.0) * width / 100.0);
        const int rowFromTop = static_cast<int>((75.0 - wy) * height / 75.0);
        const int fileRow = height - 1 - rowFromTop;
        return (mask->info.data[static_cast<size_t>(fileRow) * width + column] & 1) != 0;
    }

    std::unique_ptr<RawPicture> mask;
};

TEST_F(ShippedMask, IsOneEightBitGreySampleForEveryWindowPixel) {
    EXPECT_EQ(mask->info.width, static_cast<uint32_t>(width));
    EXPECT_EQ(mask->info.height, static_cast<uint32_t>(height));
    EXPECT_EQ(mask->info.components, 1u);
    EXPECT_EQ(mask->info.depth, 8u);
}

TEST_F(ShippedMask, HoldsBothInsideAndOutsidePixels) {
    ASSERT_EQ(mask->info.components, 1u);
    size_t inside = 0;
    const size_t pixels = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < pixels; ++i) inside += mask->info.data[i] & 1;
    EXPECT_GT(inside, pixels / 4) << "odd (inside) pixels";
    EXPECT_LT(inside, pixels * 3 / 4) << "odd (inside) pixels";
}

TEST_F(ShippedMask, LeavesTheSpecimenCaseOutsideAndTheFieldsMiddleInside) {
    ASSERT_EQ(mask->info.components, 1u);
    ASSERT_EQ(mask->info.width, static_cast<uint32_t>(width));
    ASSERT_EQ(mask->info.height, static_cast<uint32_t>(height));
    EXPECT_TRUE(insideView(0, 37.5)) << "middle of the field";
    EXPECT_TRUE(insideView(-20, 37.5));
    EXPECT_TRUE(insideView(10, 20));
    // The specimens at (40, 60) and (40, 15), with the whole area their glow can cover.
    std::string inView;
    for (double wx = 34; wx <= 46; wx += 0.5) {
        for (double wy : {51.0, 60.0, 69.0, 6.0, 15.0, 24.0}) {
            if (insideView(wx, wy)) inView += " (" + std::to_string(wx) + ", " + std::to_string(wy) + ")";
        }
    }
    EXPECT_EQ(inView, "") << "specimen case points inside the view";
    // Cells are born at x 35 to 55, y 10 to 60: a newborn's body (half-width 4) does not
    // yet reach into the view, so every cell drifts in from behind the rim.
    inView.clear();
    for (double wy = 10; wy <= 60; wy += 0.5) {
        if (insideView(31, wy)) inView += " (31, " + std::to_string(wy) + ")";
    }
    EXPECT_EQ(inView, "") << "newborn cell points inside the view";
}

}  // namespace
