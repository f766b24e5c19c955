// Pictures decoded ahead of time: the loader uploads the same texels as its own
// decode would, a bad file is still named exactly once, and leftovers are freed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scenery/picture_prefetch.h"
#include "scenery/png_fixture.h"
#include "support/gl_window.h"
#include "support/png_writer.h"

namespace {

std::vector<uint8_t> levelZero(unsigned int texture, int width, int height) {
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST(PicturePrefetch, HandsTheLoaderWhatItWouldHaveDecodedAndNamesABadFileOnce) {
    ensureGlWindow();
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6 * 4; ++i) rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 10), 7, 200, static_cast<uint8_t>(255 - i)});
    const std::string good = artifactPath("prefetch_good.png");
    ASSERT_TRUE(writeRgbaPng(good, 6, 4, rgba));
    const std::string bad = artifactPath("prefetch_bad.png");
    std::ofstream(bad, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    const std::string mask = artifactPath("prefetch_mask.png");
    ASSERT_TRUE(writePng(mask, 3, 2, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4, 5, 6}));
    const std::string neverTaken = artifactPath("prefetch_left_over.png");
    ASSERT_TRUE(writeRgbaPng(neverTaken, 2, 2, std::vector<uint8_t>(16, 9)));

    startPicturePrefetch({{good, true}, {bad, true}, {mask, false}, {neverTaken, true}});
    // Asked in another layout than it was decoded in: not handed over.
    PngRawInfo wrongLayout;
    EXPECT_FALSE(takePrefetchedPicture(good.c_str(), false, &wrongLayout));

    testing::internal::CaptureStderr();
    const unsigned int fromPrefetch = pngBind(good.c_str(), PNG_NOMIPMAP, PNG_ALPHA, nullptr, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    const unsigned int failed = pngBind(bad.c_str(), PNG_NOMIPMAP, PNG_ALPHA, nullptr, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    PngRawInfo raw;
    const bool maskLoaded = pngLoadRaw(mask.c_str(), &raw);
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("plasmoria: cannot load " + bad), std::string::npos) << printed;
    ASSERT_TRUE(maskLoaded);
    EXPECT_EQ(raw.components, 1u);
    EXPECT_EQ(std::vector<uint8_t>(raw.data, raw.data + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    std::free(raw.data);

    ASSERT_NE(fromPrefetch, 0u);
    // Taken once: the second load decodes the file itself, and both agree.
    const unsigned int decodedHere = pngBind(good.c_str(), PNG_NOMIPMAP, PNG_ALPHA, nullptr, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    ASSERT_NE(decodedHere, 0u);
    EXPECT_EQ(levelZero(fromPrefetch, 6, 4), rgba);
    EXPECT_EQ(levelZero(decodedHere, 6, 4), rgba);

    finishPicturePrefetch();  // frees the picture nobody took (the leak checker watches)
    EXPECT_FALSE(takePrefetchedPicture(neverTaken.c_str(), true, &raw));
    const GLuint textures[] = {fromPrefetch, decodedHere};
    glDeleteTextures(2, textures);
}

}  // namespace
