// WindowIcon: the property holds the four sizes in order whatever the picture's size and
// shape, and the scaling keeps colours and coverage.
#include "platform/desktop/window_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> uniform(uint32_t width, uint32_t height, std::vector<unsigned char> pixel) {
    std::vector<unsigned char> rgba;
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) rgba.insert(rgba.end(), pixel.begin(), pixel.end());
    return rgba;
}

// The images of a property as "WxH" in order; "broken" when the lengths do not add up.
std::string sizesOf(const std::vector<unsigned long>& value) {
    std::string sizes;
    size_t i = 0;
    while (i + 2 <= value.size()) {
        sizes += (sizes.empty() ? "" : " ") + std::to_string(value[i]) + "x" + std::to_string(value[i + 1]);
        i += 2 + value[i] * value[i + 1];
    }
    return i == value.size() ? sizes : "broken";
}

TEST(WindowIcon, HoldsEverySizeThePictureReaches) {
    struct Case {
        uint32_t width, height;
        const char* sizes;
    };
    const Case cases[] = {
        {64, 64, "16x16 32x32 48x48 64x64"},
        {2048, 2048, "16x16 32x32 48x48 64x64"},  // too large for one X request as it is
        {256, 128, "16x8 32x16 48x24 64x32"},
        {1, 2048, "1x16 1x32 1x48 1x64"},          // never narrower than one pixel
        {40, 40, "16x16 32x32"},                   // never enlarged
        {16, 16, "16x16"},
        {3, 2, "3x2"},                             // smaller than every size: as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<unsigned char> picture = uniform(c.width, c.height, {10, 20, 30, 255});
        const std::vector<unsigned long> value = WindowIcon::property(picture.data(), c.width, c.height);
        EXPECT_EQ(sizesOf(value), c.sizes);
        // Every pixel of a uniform picture stays the same, in every image.
        size_t start = 0;
        while (start + 2 <= value.size()) {
            const size_t pixels = value[start] * value[start + 1];
            for (size_t i = start + 2; i < start + 2 + pixels && i < value.size(); ++i) {
                ASSERT_EQ(value[i], 0xFF0A141Eul) << i;
            }
            start += 2 + pixels;
        }
    }
}

TEST(WindowIcon, ImageIsSizeThenArgbRowsFromTheTop) {
    // 2 x 2: red opaque, green half, blue clear, white opaque.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
    std::vector<unsigned long> value = {7};
    WindowIcon::appendImage(value, rgba, 2, 2);
    EXPECT_EQ(value, (std::vector<unsigned long>{7, 2, 2, 0xFFFF0000ul, 0x8000FF00ul, 0x000000FFul, 0xFFFFFFFFul}));
}

TEST(WindowIcon, ScalingAveragesCoveredAreaAndClearPixelsLendNoColour) {
    // Half opaque red, half clear green: the mean is half-covered pure red.
    const unsigned char halfClear[] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    EXPECT_EQ(WindowIcon::scaledDown(halfClear, 2, 2, 1, 1), (std::vector<unsigned char>{255, 0, 0, 128}));

    // 3 -> 2 across: the middle column is shared half and half.
    const unsigned char row[] = {0, 0, 0, 255, 90, 90, 90, 255, 240, 240, 240, 255};
    EXPECT_EQ(WindowIcon::scaledDown(row, 3, 1, 2, 1), (std::vector<unsigned char>{30, 30, 30, 255, 190, 190, 190, 255}));

    // A top-to-bottom ramp keeps its order and ends after scaling 64 -> 48.
    std::vector<unsigned char> ramp;
    for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 64; ++x) ramp.insert(ramp.end(), {static_cast<unsigned char>(y * 4), 0, 0, 255});
    }
    const std::vector<unsigned char> scaled = WindowIcon::scaledDown(ramp.data(), 64, 64, 48, 48);
    ASSERT_EQ(scaled.size(), 48u * 48 * 4);
    EXPECT_LE(scaled[0], 4);
    EXPECT_GE(scaled[(47 * 48) * 4], 248);
    for (uint32_t y = 1; y < 48; ++y) EXPECT_GT(scaled[y * 48 * 4], scaled[(y - 1) * 48 * 4]) << y;
    for (size_t i = 3; i < scaled.size(); i += 4) ASSERT_EQ(scaled[i], 255) << i;
}

}  // namespace
